// RequestPacer: the requests of a long list (a shop's panels, a season's tiers) made a few a frame, in the order
// they were added, so that an opening popup builds its first rows at once and the rest over the next frames
// instead of all of them in one. The share is a count, not a time, so a run plays the same on any machine.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/routines/Routine.h"

namespace bw {

class RequestPacer {
 public:
  static constexpr int kDefaultPerFrame = 4;
  explicit RequestPacer(int perFrame = kDefaultPerFrame) : _perFrame(perFrame < 1 ? 1 : perFrame) {}

  // Makes the request now while this frame's share lasts, otherwise in a later frame, after every one added before
  // it. The waiting requests end with owner.
  void Add(const Owner& owner, Engine& engine, std::function<void()> request);
  // Forgets the requests not made yet.
  void Clear();
  size_t Waiting() const { return _waiting.size(); }

 private:
  void MakeDue(Engine& engine);
  Routine Drain(Engine& engine);

  int _perFrame;
  uint64_t _frame = UINT64_MAX;
  int _madeThisFrame = 0;
  std::deque<std::function<void()>> _waiting;
  RoutineHandle _drain;
};

}  // namespace bw
