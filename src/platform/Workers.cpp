// The worker pool.
#include "platform/Workers.h"

#include <exception>

#include "engine/core/Log.h"

namespace bw {

// Starts threads that share one queue under _mutex and sleep on _wake until there is a job or the
// pool is stopping. A job with a completion goes through Deliver, which runs the work on the
// worker and posts the rest to the engine.
Workers::Workers(Engine& engine, unsigned threads) : _engine(engine) {
  if (threads == 0) threads = 1;
  for (unsigned i = 0; i < threads; ++i) _threads.emplace_back([this] { Loop(); });
}

Workers::~Workers() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_all();
  // A worker leaves Loop only once the queue is empty, so this blocks until the remaining jobs
  // have run, while the members they use still exist.
  for (auto& t : _threads) t.join();
  *_alive = false;
}

void Workers::Run(std::function<void()> work) {
  Enqueue([work = std::move(work)] { Guarded("Workers job", work); });
}

void Workers::Enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(job));
  }
  _wake.notify_one();
}

void Workers::Deliver(const LifeWatch& watch, const std::function<void()>& work, std::function<void()> done) {
  std::string failure;
  try {
    work();
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown exception";
  }
  std::weak_ptr<bool> alive = _alive;
  _engine.Post([alive, watch, failure, done = std::move(done)]() mutable {
    auto pool = alive.lock();
    // Checked before the failure, so a job whose owner has died is dropped without a log line.
    if (!pool || !*pool || !WatchAlive(watch)) return;
    if (!failure.empty()) {
      Log::Error("Workers", "a job failed: " + failure);
      return;
    }
    done();
  });
}

void Workers::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
      if (_queue.empty()) return;  // stopping, and everything queued has run
      job = std::move(_queue.front());
      _queue.pop_front();
      // Counted under the same lock as the pop; otherwise WaitIdle could see an empty queue and
      // zero running while this job had yet to start.
      ++_running;
    }
    job();
    {
      std::lock_guard lock(_mutex);
      --_running;
    }
    _idle.notify_all();
  }
}

void Workers::WaitIdle() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _queue.empty() && _running == 0; });
}

size_t Workers::Pending() const {
  std::lock_guard lock(_mutex);
  return _queue.size() + _running;
}

}  // namespace bw
