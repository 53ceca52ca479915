// The random source of the bound engine, and the seeded draw.
#include "primitives/random/RandomHelper.h"

#include <bit>
#include <stdexcept>
#include <utility>

#include "primitives/timers/TimerClock.h"

namespace bw {
namespace {
Random* gSource = nullptr;
}  // namespace

Random* RandomHelper::SetSource(Random* source) { return std::exchange(gSource, source); }
Random& RandomHelper::Source() {
  if (gSource) return *gSource;
  if (!TimerClock::Bound()) throw std::logic_error("random picks used before an engine was bound");
  return TimerClock::GetEngine().Service<RandomSource>().Get();
}

float RandomWithSeed::Draw() {
  const uint32_t s = _random;
  Step();
  return std::bit_cast<float>(0x3F800000u | (s >> 9)) - 1.0f;
}

}  // namespace bw
