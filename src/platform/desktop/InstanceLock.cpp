// The instance lock, an advisory lock on a file in the data folder; the system drops it when the process dies.
#include "platform/desktop/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace bw {

std::unique_ptr<InstanceLock> InstanceLock::Acquire(const std::filesystem::path& dataFolder, std::string& error) {
  const std::filesystem::path file = dataFolder / ".instance-lock";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot lock the data folder " + dataFolder.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // flock belongs to the open file, so a second lock fails even inside one process.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    char pid[32] = {};
    const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
    ::close(fd);
    error = busy ? "another Brasswick is already running on the data folder " + dataFolder.string() +
                       (n > 0 ? " (process " + std::string(pid, static_cast<size_t>(n)) + ")" : std::string())
                 : "cannot lock the data folder " + dataFolder.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  const std::string self = std::to_string(::getpid());
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, self.data(), self.size(), 0);
  return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { ::close(_fd); }

}  // namespace bw
