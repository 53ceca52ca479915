// The bound random source and the seeded draw.
#include "primitives/random/RandomHelper.h"

#include <bit>

namespace bw {
namespace {
Random* gSource = nullptr;
}  // namespace

void RandomHelper::SetSource(Random* source) { gSource = source; }
Random& RandomHelper::Source() {
  static PcgRandom fallback(1);
  return gSource ? *gSource : fallback;
}

float RandomWithSeed::Draw() {
  const uint32_t s = _random;
  Step();
  return std::bit_cast<float>(0x3F800000u | (s >> 9)) - 1.0f;
}

}  // namespace bw
