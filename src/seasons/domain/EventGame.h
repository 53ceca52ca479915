// An event game of a season: a mini-game with its own yearly window, played in its own scene for energy that
// refills over time. EventGame is the running object and EventGameModel its authored description; a concrete
// game supplies one of each.
//
// A concrete game registers its model for content and derives its running object:
//   class MyEventGameModel : public EventGameModel {
//     std::unique_ptr<EventGame> Create(std::unique_ptr<IGenerator> generator, GaugeDouble energy, DateRange window,
//                                       const EventGameStateData& state) const override {
//       return std::make_unique<MyEventGame>(std::move(generator), energy, window, SceneInfoOf(), key, state);
//     }
//   };
//   BW_REGISTER_TYPE(EventGameModel, MyEventGameModel, "MyEventGameModel");
// and a season's content lists it under `_eventGames` with `type: MyEventGameModel`. MyEventGame overrides
// TypeKey and CreateInGameStateData, and calls UpdateCachedInGameStateData whenever its in-game state changes,
// so the season module saves it.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "framework/generators/SimpleGenerator.h"
#include "framework/scenes/ScenesManager.h"
#include "framework/time/DateRange.h"
#include "primitives/gauges/Gauges.h"
#include "seasons/domain/SeasonEventStateData.h"

namespace bw {

class EventGame : public Owner {
 public:
  // Throws std::invalid_argument when the state belongs to another game.
  EventGame(std::unique_ptr<IGenerator> energyGenerator, GaugeDouble energy, DateRange dateRange, SceneInfo sceneInfo,
            std::string key, const EventGameStateData& eventGameStateData);
  ~EventGame() override;

  Event<> OnInGameStateChange;
  Event<EventGame&> OnStart;
  Event<EventGame&> OnEnd;
  Event<double> OnGainEnergy;
  Event<double> OnSpendEnergy;
  Event<> OnStartPlaying;
  Event<> OnStopPlaying;

  // The kind of game ("EndlessRunner"); texts and notices are keyed by it.
  virtual std::string TypeKey() const = 0;
  // A snapshot of the game's in-game state, for the save.
  virtual std::unique_ptr<EndlessRunnerGameStateData> CreateInGameStateData() = 0;

  const EndlessRunnerGameStateData* InGameStateData() const { return _cachedInGameStateData.get(); }
  const GaugeDouble& Energy() const { return _energy; }
  const DateRange& GetDateRange() const { return _dateRange; }
  IGenerator* EnergyGenerator() const { return _energyGenerator.get(); }
  bool Started() const { return _started; }
  bool Ended() const { return _ended; }
  bool Active() const { return _started && !_ended; }
  DateTicks PreviousGenerationTime() const { return _previousGenerationTime; }
  float RemainingTime() const { return _remainingTime; }
  bool IsPlaying() const { return _isPlaying; }
  const SceneInfo& GetSceneInfo() const { return _sceneInfo; }
  const std::string& Key() const { return _key; }

  void Initialize(DateTicks now);
  void UpdateState(DateTicks now);
  void GenerateEnergy(DateTicks now, bool offline);
  void GainEnergy(double amount, bool ignoreBounds);
  bool CanPay(double amount) const { return _energy.CurrentValue() >= amount; }
  // Seconds of play until the energy refills to amount: 0 when it is there, none when it never gets there.
  std::optional<double> SecondsUntilEnergy(double amount) const;
  // Throws std::invalid_argument, changing nothing, when there is less energy than the amount.
  void SpendEnergy(double amount, bool ignoreBounds);
  void StartPlaying();
  void StopPlaying();
  void UpdateCachedInGameStateData();
  EventGameStateData GetStateData() const;
  void Dispose();

 private:
  void Start();
  void End();

  DateTicks _previousGenerationTime;
  GaugeDouble _energy;
  std::string _key;
  std::unique_ptr<IGenerator> _energyGenerator;
  bool _isPlaying = false;
  DateRange _dateRange;
  bool _started = false;
  bool _ended = false;
  float _remainingTime = 0;
  std::unique_ptr<EndlessRunnerGameStateData> _cachedInGameStateData;
  SceneInfo _sceneInfo;
};

// Authored fields carry no leading underscore.
class EventGameModel : public Describable {
 public:
  void Describe(Fields& f) override;
  const IGeneratorModel* Generator() const { return generator.get(); }
  double MaxEnergy() const { return maxEnergy; }
  const std::string& Key() const { return key; }
  AnnualDateRange GetDateRange() const { return dateRange.Get(); }
  // The scene the game is played in; empty when none is authored.
  SceneInfo SceneInfoOf() const { return sceneInfo.Get() ? sceneInfo.Get()->Get() : SceneInfo{}; }
  virtual std::unique_ptr<EventGame> Create(std::unique_ptr<IGenerator> energyGenerator, GaugeDouble energy,
                                            DateRange dateRange,
                                            const EventGameStateData& eventGameStateData) const = 0;

  std::unique_ptr<IGeneratorModel> generator;
  double maxEnergy = 0;
  AnnualDateRangeModel dateRange;
  std::string key;
  AssetRef<SceneInfoModel> sceneInfo;
};

}  // namespace bw
