// The single-instance lock on a data folder: a second game on the same folder is refused.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace bw {

class InstanceLock {
 public:
  // Holds the lock, or gives a message for the player in error and returns null.
  static std::unique_ptr<InstanceLock> Acquire(const std::filesystem::path& dataFolder, std::string& error);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  explicit InstanceLock(int fd) : _fd(fd) {}
  int _fd;
};

}  // namespace bw
