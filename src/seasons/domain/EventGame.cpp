// An event game's window, its energy and refill, and its playing flag; every change raises its event, which the
// season module saves on.
#include "seasons/domain/EventGame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace bw {

// Keeps an event game's dates, energy, playing flag and in-game record, and raises events as they
// change. Initialize sets the date flags from the clock without an event, and UpdateState then
// turns a date passed later into a start or an end. GenerateEnergy turns the time since the last
// refill into a bounded gain. GetStateData packs what a save needs; the constructor takes the
// time, key and record back from it, while the energy comes in as its own gauge.
BW_REGISTER_TYPE(EndlessRunnerGameStateData, EndlessRunnerGameStateData, "EndlessRunnerGameStateData");

EventGame::EventGame(std::unique_ptr<IGenerator> energyGenerator, GaugeDouble energy, DateRange dateRange,
                     SceneInfo sceneInfo, std::string key, const EventGameStateData& eventGameStateData)
    : _energy(energy) {
  // Checked before anything is taken from the record, so the data of another game is refused
  // whole.
  if (key != eventGameStateData.key) throw std::invalid_argument("Data key is different to event game key");
  _energyGenerator = std::move(energyGenerator);
  _dateRange = dateRange;
  _sceneInfo = std::move(sceneInfo);
  _key = std::move(key);
  if (eventGameStateData.inGameStateData)
    _cachedInGameStateData = std::make_unique<EndlessRunnerGameStateData>(*eventGameStateData.inGameStateData);
  _previousGenerationTime = DateTicks{eventGameStateData.previousGenerationTime};
}

EventGame::~EventGame() = default;

void EventGame::Initialize(DateTicks now) {
  // Dates already behind are only noted: a game opened inside its window raises no start, and one
  // opened after it raises neither event.
  _started = now >= _dateRange.BeginDate();
  _ended = now >= _dateRange.EndDate();
  UpdateState(now);
}

void EventGame::UpdateState(DateTicks now) {
  if (_started && _ended) return;
  if (_started) {
    // The ticks are subtracted as whole numbers first, because a float keeps only about seven
    // digits and would lose the difference between two large dates.
    _remainingTime = static_cast<float>(static_cast<double>(_dateRange.EndDate().ticks - now.ticks)) /
                     static_cast<float>(DateTicks::kPerSecond);
    if (now >= _dateRange.EndDate()) End();
    return;
  }
  _remainingTime = static_cast<float>(static_cast<double>(_dateRange.BeginDate().ticks - now.ticks)) /
                   static_cast<float>(DateTicks::kPerSecond);
  // A clock that has passed both dates raises only the start here; the next call raises the end.
  if (now >= _dateRange.BeginDate()) Start();
}

void EventGame::Start() {
  _started = true;
  OnStart.Raise(*this);
}

void EventGame::End() {
  _ended = true;
  OnEnd.Raise(*this);
}

void EventGame::GenerateEnergy(DateTicks now, bool offline) {
  if (!_energyGenerator) return;
  // A damaged record can hold any time: the wait saturates instead of overflowing.
  int64_t elapsed = 0;
  if (__builtin_sub_overflow(now.ticks, _previousGenerationTime.ticks, &elapsed))
    elapsed = now.ticks < _previousGenerationTime.ticks ? std::numeric_limits<int64_t>::min()
                                                        : std::numeric_limits<int64_t>::max();
  // The integer division drops part of a second, so 2.9 seconds count as 2.
  const auto seconds = static_cast<float>(elapsed / DateTicks::kPerSecond);
  const double amount = _energyGenerator->GetGeneration(seconds, offline);
  // Written as a negated test so that a NaN stops here too. The time stays as it was, so short
  // waits add up until they yield something.
  if (!(amount > 0)) return;
  // The time moves first, so a save raised by the gain already holds it.
  _previousGenerationTime = now;
  GainEnergy(amount, false);
}

std::optional<double> EventGame::SecondsUntilEnergy(double amount) const {
  const double missing = amount - _energy.CurrentValue();
  if (missing <= 0) return 0.0;
  // No wait can bring more than the gauge holds, or anything without a generator, so the answer is
  // empty instead of a number.
  if (amount > _energy.MaxValue() || !_energyGenerator) return std::nullopt;
  // The refill comes in whole seconds, each at the rate of one second.
  const double perSecond = _energyGenerator->GetGeneration(1, false);
  if (!(perSecond > 0)) return std::nullopt;
  // A rate like 1/1200 is inexact: a hair over a whole second is rounding, not a second more.
  return std::ceil(missing / perSecond - 1e-6);
}

void EventGame::GainEnergy(double amount, bool ignoreBounds) {
  // The gain is cut to the free room, so listeners hear what was really added: at 4 of 5, a gain
  // of 3 becomes 1. The inner maximum matters for an overfilled gauge, as std::clamp needs an
  // upper bound not below the lower one.
  if (!ignoreBounds) amount = std::clamp(amount, 0.0, std::max(0.0, _energy.MaxValue() - _energy.CurrentValue()));
  _energy = _energy.AddValue(amount, ignoreBounds);
  OnGainEnergy.Raise(amount);
}

void EventGame::SpendEnergy(double amount, bool ignoreBounds) {
  // This holds even when bounds are ignored, and it throws before the gauge changes or the event
  // is raised.
  if (_energy.CurrentValue() < amount) throw std::invalid_argument("Tried to spend more energy than there is");
  _energy = _energy.SubtractValue(amount, ignoreBounds);
  OnSpendEnergy.Raise(amount);
}

void EventGame::StartPlaying() {
  // A repeated start throws before the event, as a repeated stop does below, so listeners hear the
  // two in turn.
  if (_isPlaying) throw std::invalid_argument("Tried to start playing while it is playing.");
  _isPlaying = true;
  OnStartPlaying.Raise();
}

void EventGame::StopPlaying() {
  if (!_isPlaying) throw std::invalid_argument("Tried to stop playing while it is not playing.");
  _isPlaying = false;
  OnStopPlaying.Raise();
}

void EventGame::UpdateCachedInGameStateData() {
  // Replaced before the event, so a listener that calls GetStateData gets the new record.
  _cachedInGameStateData = CreateInGameStateData();
  OnInGameStateChange.Raise();
}

// The record is copied, so the returned data does not change with later updates.
EventGameStateData EventGame::GetStateData() const {
  return EventGameStateData(
      _previousGenerationTime.ticks, _energy.CurrentValue(), _key,
      _cachedInGameStateData ? std::make_unique<EndlessRunnerGameStateData>(*_cachedInGameStateData) : nullptr);
}

void EventGame::Dispose() {
  if (_energyGenerator) _energyGenerator->Dispose();
  // From here GenerateEnergy does nothing, and SecondsUntilEnergy gives 0 for energy already held
  // and no value otherwise.
  _energyGenerator.reset();
  _started = false;
  _ended = false;
}

void EventGameModel::Describe(Fields& f) {
  f.Required("generator", generator);
  f("maxEnergy", maxEnergy);
  f("dateRange", dateRange);
  f.Required("key", key);
  f("sceneInfo", sceneInfo);
}

}  // namespace bw
