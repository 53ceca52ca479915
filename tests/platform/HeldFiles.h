// Files whose writes wait while held, as on a slow disk: a test sees what is asked for before it lands. A write
// waits a few seconds at most, so that a fault fails instead of hanging.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "ForwardingFiles.h"

namespace bw::test {

struct HeldFiles final : ForwardingFiles {
  using ForwardingFiles::ForwardingFiles;
  std::mutex mutex;
  std::condition_variable opened;
  bool held = false;
  std::atomic<int> landed = 0;
  bool Write(const std::string& path, std::string_view data) override {
    {
      std::unique_lock lock(mutex);
      opened.wait_for(lock, std::chrono::seconds(3), [this] { return !held; });
    }
    const bool ok = ForwardingFiles::Write(path, data);
    ++landed;
    return ok;
  }
  void Hold() {
    std::lock_guard lock(mutex);
    held = true;
  }
  void Release() {
    {
      std::lock_guard lock(mutex);
      held = false;
    }
    opened.notify_all();
  }
};

}  // namespace bw::test
