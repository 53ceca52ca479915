// A pool of worker threads for slow work (file writes, encoding). Each job's completion runs on the main thread
// in a later frame, through Engine::Post, and is dropped when the job's owner has died by then.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/scene/Engine.h"

namespace bw {

class Workers : public EngineService {
 public:
  explicit Workers(Engine& engine, unsigned threads = 2);
  // Finishes every job already queued, so nothing handed over (a save on quit) is lost; their completions
  // are not delivered.
  ~Workers() override;

  // Runs work on a worker; done(result) follows on the main thread. An exception from work is logged there
  // and done is not called.
  template <class F, class D>
  void Run(const Owner& owner, F work, D done) {
    using R = std::invoke_result_t<F>;
    LifeWatch watch = owner.Watch();
    Enqueue([this, watch, work = std::move(work), done = std::move(done)]() mutable {
      if constexpr (std::is_void_v<R>) {
        Deliver(
            watch, [&] { work(); }, [done = std::move(done)]() mutable { done(); });
      } else {
        auto result = std::make_shared<std::optional<R>>();
        Deliver(
            watch, [&] { result->emplace(work()); },
            [done = std::move(done), result]() mutable { done(std::move(**result)); });
      }
    });
  }
  // Runs work on a worker with nothing to report back.
  void Run(std::function<void()> work);

  // Blocks until every queued and running job has finished (their completions are still posted).
  void WaitIdle();
  size_t Pending() const;

 private:
  void Enqueue(std::function<void()> job);
  void Deliver(const LifeWatch& watch, const std::function<void()>& work, std::function<void()> done);
  void Loop();

  Engine& _engine;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::function<void()>> _queue;
  size_t _running = 0;
  bool _stopping = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // guards completions posted after the pool died
  std::vector<std::thread> _threads;
};

}  // namespace bw
