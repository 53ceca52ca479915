// The pacer's share of each frame and the routine that hands out what waits.
#include "framework/assets/RequestPacer.h"

#include <utility>

namespace bw {

void RequestPacer::Add(const Owner& owner, Engine& engine, std::function<void()> request) {
  _waiting.push_back(std::move(request));
  MakeDue(engine);
  if (!_waiting.empty() && !_drain.Running()) _drain = engine.Service<Routines>().Start(owner, Drain(engine));
}

void RequestPacer::Clear() { _waiting.clear(); }

void RequestPacer::MakeDue(Engine& engine) {
  const uint64_t frame = engine.GetTime().frameCount;
  if (frame != _frame) {
    _frame = frame;
    _madeThisFrame = 0;
  }
  // A request may add further ones; they queue behind those already waiting.
  while (_madeThisFrame < _perFrame && !_waiting.empty()) {
    std::function<void()> request = std::move(_waiting.front());
    _waiting.pop_front();
    ++_madeThisFrame;
    request();
  }
}

Routine RequestPacer::Drain(Engine& engine) {
  while (!_waiting.empty()) {
    co_await NextFrame();
    MakeDue(engine);
  }
}

}  // namespace bw
