// The runner as one of a season's event games: the game object the season holds, its authored entry, and the
// host through which a runner visit reads and changes that game and its season.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "runner/EndlessRunnerHost.h"
#include "seasons/domain/EventGame.h"

namespace bw {

class EndlessRunnerSettings;
class SeasonEvent;

class EndlessRunnerEventGame : public EventGame {
 public:
  EndlessRunnerEventGame(std::unique_ptr<IGenerator> energyGenerator, GaugeDouble energy, DateRange dateRange,
                         SceneInfo sceneInfo, std::string key, const EventGameStateData& eventGameStateData,
                         EndlessRunnerSettings* endlessRunnerSettings);
  EndlessRunnerSettings* Settings() const { return _endlessRunnerSettings; }
  std::string TypeKey() const override { return "EndlessRunner"; }
  // The level and missions of the visit's controller; the last record when no visit is running.
  std::unique_ptr<EndlessRunnerGameStateData> CreateInGameStateData() override;

 private:
  EndlessRunnerSettings* _endlessRunnerSettings;
};

class EndlessRunnerEventGameModel : public EventGameModel {
 public:
  void Describe(Fields& f) override;
  std::unique_ptr<EventGame> Create(std::unique_ptr<IGenerator> energyGenerator, GaugeDouble energy,
                                    DateRange dateRange, const EventGameStateData& eventGameStateData) const override;
  AssetRef<EndlessRunnerSettings> _endlessRunnerSettings;
};

// A runner visit played for a season's event game. The season is held, so one that ends during the visit stays
// readable: claims then add nothing and leaving still returns to the restaurant.
class EndlessRunnerSeasonHost : public IEndlessRunnerHost {
 public:
  EndlessRunnerSeasonHost(std::shared_ptr<SeasonEvent> season, EndlessRunnerEventGame& game,
                          std::function<void()> returnToRestaurant);
  ~EndlessRunnerSeasonHost() override;
  int64_t SeedBaseSeconds() const override;
  double Energy() const override;
  double MaxEnergy() const override;
  bool SpendEnergy(double amount) override;
  std::optional<double> SecondsUntilEnergy(double amount) const override { return _game.SecondsUntilEnergy(amount); }
  double RemainingTime() const override;
  bool SeasonEnded() const override;
  int SeasonLevel() const override;
  double NotUsedExperience() const override;
  double NextLevelCost() const override;
  bool SeasonMaxLevel() const override;
  void AddSeasonProgress(double amount) override;
  const EndlessRunnerGameStateData* CachedState() const override;
  void UpdateCachedState(const EndlessRunnerGameStateData& state) override;
  void Leave() override;
  std::string TitleTerm() const override;
  std::string EnergyIconKey() const override { return "RunnerGameEnergy"; }

 private:
  std::shared_ptr<SeasonEvent> _season;
  EndlessRunnerEventGame& _game;
  std::function<void()> _returnToRestaurant;
  bool _left = false;
};

}  // namespace bw
