// The developer's practice run: the runner opened as the first scene, without a season behind it. Energy never
// runs out, claims fill a season bar of its own, nothing is saved, and leaving opens the game's start.
#pragma once
#include <optional>
#include <string>

#include "runner/EndlessRunnerHost.h"

namespace bw {

class Engine;

class RunnerPracticeHost : public IEndlessRunnerHost {
 public:
  explicit RunnerPracticeHost(Engine* engine, int64_t seedBaseSeconds = 1767225600)
      : _engine(engine), _seed(seedBaseSeconds) {}
  int64_t SeedBaseSeconds() const override { return _seed; }
  double Energy() const override { return kEnergy; }
  double MaxEnergy() const override { return kEnergy; }
  bool SpendEnergy(double) override { return true; }
  std::optional<double> SecondsUntilEnergy(double) const override { return 0.0; }
  double RemainingTime() const override { return 7 * 24 * 3600.0; }
  bool SeasonEnded() const override { return false; }
  int SeasonLevel() const override { return 1 + static_cast<int>(_experience / kLevelCost); }
  double NotUsedExperience() const override { return _experience - kLevelCost * (SeasonLevel() - 1); }
  double NextLevelCost() const override { return kLevelCost; }
  bool SeasonMaxLevel() const override { return false; }
  void AddSeasonProgress(double amount) override {
    _experience += amount;
    OnSeasonProgressChange.Raise();
  }
  const EndlessRunnerGameStateData* CachedState() const override { return _saved ? &_state : nullptr; }
  // Copied over the record kept from the start, which has room for it.
  void UpdateCachedState(const EndlessRunnerGameStateData& state) override {
    _state = state;
    _saved = true;
  }
  void Leave() override;
  std::string TitleTerm() const override { return "Runner_Practice_Title"; }
  std::string EnergyIconKey() const override { return "RunnerGameEnergy"; }

 private:
  static constexpr double kEnergy = 5;
  static constexpr double kLevelCost = 100;
  Engine* _engine;
  int64_t _seed;
  double _experience = 0;
  EndlessRunnerGameStateData _state;
  bool _saved = false;
};

}  // namespace bw
