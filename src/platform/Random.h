// The game's random source: uniform integers and floats, seedable so that a run repeats.
#pragma once
#include <cstdint>

namespace bw {

class Random {
 public:
  virtual ~Random() = default;
  // Uniform in [min, max); returns min when the range is empty.
  virtual int Range(int min, int max) = 0;
  // Uniform in [min, max] with both ends reachable.
  virtual float Range(float min, float max) = 0;
  virtual void Seed(uint64_t seed) = 0;
};

// A small permuted congruential generator: the same seed gives the same sequence on every device and compiler,
// which the standard library's distributions do not promise.
class PcgRandom final : public Random {
 public:
  explicit PcgRandom(uint64_t seed = 0) { Seed(seed); }
  int Range(int min, int max) override;
  float Range(float min, float max) override;
  void Seed(uint64_t seed) override;
  uint32_t Next();

 private:
  uint64_t _state = 0;
};

}  // namespace bw
