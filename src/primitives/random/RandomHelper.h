// Uniform and weighted random picks from the game's random source; the weighted walk is shared with seeded picks.
#pragma once
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/scene/Engine.h"
#include "platform/Random.h"

namespace bw {

// An entry of a weighted pick: what it stands for and its weight (not negative).
template <class T>
class IPickChances {
 public:
  virtual ~IPickChances() = default;
  virtual T Pick() = 0;
  virtual float Chances() const = 0;
};

// The run's random source, kept by its engine so that a new engine (a restarted game) draws afresh: the
// platform's when the application hands it over, else a fixed-seed source of the engine's own.
class RandomSource : public EngineService {
 public:
  static constexpr bool kMadeOnFirstUse = true;
  void Use(Random* source) { _source = source; }
  Random& Get() { return _source ? *_source : _fallback; }

 private:
  Random* _source = nullptr;
  PcgRandom _fallback{1};
};

class RandomHelper {
 public:
  // Authored blocks have no engine of their own: they draw from the engine bound for them (TimerClock), unless a
  // test sets a source of its own. Neither is a logic error.
  // Returns the source it replaces (none when draws went to the bound engine), for a scope to put back.
  static Random* SetSource(Random* source);
  static Random& Source();
  // What has an engine of its own draws from that engine's source.
  static Random& Source(Engine& engine) { return engine.Service<RandomSource>().Get(); }

  template <class T>
  static const T& Pick(const std::vector<T>& list) {
    return list.at(static_cast<size_t>(Source().Range(0, static_cast<int>(list.size()))));
  }

  template <class E>
  static float GetTotalChances(const std::vector<E*>& entries) {
    float total = 0;
    for (auto* e : entries) total += e->Chances();
    return total;
  }
  // The array form: the walk's entry, or the last one when float residue leaves the walk unfinished.
  template <class E>
  static E* PickWithChances(const std::vector<E*>& entries) {
    return PickWithChances(entries, GetTotalChances(entries));
  }
  template <class E>
  static E* PickWithChances(const std::vector<E*>& entries, float total) {
    return WalkEntries(entries, total, Source().Range(0.f, total));
  }
  // The map and sequence forms: the key picked, or T{} for an empty set.
  template <class T>
  static T PickWithChances(const std::vector<std::pair<T, float>>& chances) {
    return PickWithChances(chances, TotalOf(chances));
  }
  template <class T>
  static T PickWithChances(const std::vector<std::pair<T, float>>& chances, float total) {
    return WalkPairs(chances, total, Source().Range(0.f, total));
  }

  template <class E>
  static E* WalkEntries(const std::vector<E*>& entries, float total, float r) {
    float remaining = total;
    for (auto* e : entries) {
      remaining -= e->Chances();
      if (r >= remaining) return e;
    }
    return entries.empty() ? nullptr : entries.back();
  }
  template <class T>
  static T WalkPairs(const std::vector<std::pair<T, float>>& chances, float total, float r) {
    float remaining = total;
    for (auto& [item, weight] : chances) {
      remaining -= weight;
      if (r >= remaining) return item;
    }
    // Float residue can leave a sliver at the bottom: it belongs to the last entry that can be picked at all.
    for (auto it = chances.rbegin(); it != chances.rend(); ++it)
      if (it->second > 0) return it->first;
    return T{};
  }
  template <class T>
  static float TotalOf(const std::vector<std::pair<T, float>>& chances) {
    float total = 0;
    for (auto& pair : chances) total += pair.second;
    return total;
  }
};

// Picks repeatable from a seed: a xorshift32 generator, one draw per pick.
class RandomWithSeed {
 public:
  explicit RandomWithSeed(uint32_t seed) : _random(seed) { Step(); }
  template <class T>
  T PickWithChances(const std::vector<std::pair<T, float>>& chances) {
    return PickWithChances(chances, RandomHelper::TotalOf(chances));
  }
  template <class T>
  T PickWithChances(const std::vector<std::pair<T, float>>& chances, float total) {
    const float r = Draw() * total;
    return RandomHelper::WalkPairs(chances, total, r);
  }
  uint32_t State() const { return _random; }
  // A value in [0, 1) from the top 23 bits of the state before the step.
  float Draw();

 private:
  void Step() {
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
  }
  uint32_t _random;
};

}  // namespace bw
