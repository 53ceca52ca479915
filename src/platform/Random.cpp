// The seeded random source.
#include "platform/Random.h"

#include <algorithm>

namespace bw {

void PcgRandom::Seed(uint64_t seed) {
  _state = 0;
  Next();
  _state += seed;
  Next();
}

uint32_t PcgRandom::Next() {
  const uint64_t old = _state;
  _state = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int PcgRandom::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely even when span does not divide 2^32.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float PcgRandom::Range(float min, float max) {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both ends reachable.
  const float unit = static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
  const float value = min + (max - min) * unit;
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

}  // namespace bw
