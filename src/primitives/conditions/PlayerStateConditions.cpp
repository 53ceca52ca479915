// Player-state and current-scene conditions.
#include "primitives/conditions/PlayerStateConditions.h"

#include "framework/modules/ModulesManager.h"
#include "primitives/timers/TimerClock.h"

namespace bw {
// Decides whether conditions on days played, payments, sessions and the current scene are met.
// GetController builds a controller; its Start checks at once and, for the counter conditions, may
// then subscribe to a counter event whose handler runs Check again and raises OnProgress and
// OnComplete. The numbers come from GameStateCounters, a service shared through the engine. Scene
// conditions subscribe to nothing and are evaluated when asked.
std::unique_ptr<IConditionController> GameStateCondition::GetController() {
  return std::make_unique<GameStateConditionController>(Module(), GetKind(), Days(), IsAPayer());
}

GameStateConditionController::GameStateConditionController(GameStateModule* module, GameStateCondition::Kind kind,
                                                           int days, bool isAPayer)
    : _gameStateModule(module), _kind(kind), _days(days), _isAPayer(isAPayer) {}

// The module's own engine comes first, then the engine bound to TimerClock; with neither the
// result is null, and callers have to handle that.
GameStateCounters* GameStateConditionController::Counters() const {
  Engine* engine = _gameStateModule && _gameStateModule->GetEngine() ? _gameStateModule->GetEngine()
                   : TimerClock::Bound()                             ? &TimerClock::GetEngine()
                                                                     : nullptr;
  return engine ? &engine->Service<GameStateCounters>() : nullptr;
}

bool GameStateConditionController::Check() {
  GameStateCounters* counters = Counters();
  if (_disposed || !counters) return _completed;
  if (_kind == GameStateCondition::Kind::IsAPayer) {
    // With _isAPayer false the condition is met while timesPaid is 0. The first payment turns it
    // unmet, which raises OnProgress but not OnComplete.
    const bool met = (counters->timesPaid > 0) == _isAPayer;
    if (met != _completed) {
      _completed = met;
      // A false result ends the call without touching a member again; the local met is still
      // valid.
      if (!RaiseAndSurvive(OnProgress)) return met;
      if (met) RaiseAndSurvive(OnComplete);
    }
    return met;
  }
  if (_completed) return true;  // once met, day conditions stay met
  const bool met =
      _kind == GameStateCondition::Kind::DaysPlayed ? counters->daysPlayed >= _days : counters->daysPlayed == _days;
  if (!met) return false;
  // Latched before raising, so a Check called from a handler returns true without raising again.
  _completed = true;
  if (!RaiseAndSurvive(OnProgress)) return true;
  RaiseAndSurvive(OnComplete);
  return true;
}

void GameStateConditionController::WatchCounter() {
  GameStateCounters* counters = Counters();
  if (!counters) return;
  // Replaces an earlier subscription, so a repeated Start does not watch twice.
  _counter.Remove();
  // Both day conditions watch the day count: the session event comes before the day count rises.
  if (_kind == GameStateCondition::Kind::IsAPayer) {
    _counter = counters->OnTimesPaidChange.Subscribe(*this, [this](int) { Check(); });
  } else {
    _counter = counters->OnDayChange.Subscribe(*this, [this] { Check(); });
  }
}

bool GameStateConditionController::Start() {
  if (_disposed) return false;
  GameStateModule* module = _gameStateModule.Get();
  if (module && module->IsInitialized()) {
    if (Check()) return true;
    WatchCounter();
    return false;
  }
  // Not WhenInitialized: a state already met answers by Start's result, not by raising its events.
  if (module) {
    _initialize.Remove();
    _initialize = module->OnInitialize.Subscribe(*this, [this] {
      // One-shot: the counter watch takes over from here if the condition is still unmet.
      _initialize.Remove();
      if (!Check()) WatchCounter();
    });
  }
  // The module is not initialised yet, or there is none to wait for: the answer is what an earlier
  // Check left.
  return _completed;
}

void GameStateConditionController::Stop() {
  _counter.Remove();
  _initialize.Remove();
}

void GameStateConditionController::Dispose() {
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  Stop();
}

std::unique_ptr<IConditionController> SessionsCountCondition::GetController() {
  return std::make_unique<SessionsConditionController>(_sessionsNeeded, false);
}
std::unique_ptr<IConditionController> SessionsIntervalCondition::GetController() {
  // Passes the clamped interval, since Measure takes a remainder by it and 0 must not get there.
  return std::make_unique<SessionsConditionController>(SessionsInterval(), true);
}
void SessionsConditionController::Measure() {
  const int sessions = TimerClock::Bound() ? TimerClock::GetEngine().Service<GameStateCounters>().sessionsCount : 0;
  // With an interval of 3, 6 sessions give 3 - 0 = 3, which is met, and 7 give 3 - 1 = 2, which is
  // not.
  _progress = _interval ? _target - (sessions % _target) : sessions;
}

bool SessionsConditionController::Check() {
  if (_disposed) return false;
  if (_interval) {
    if (_progress < _target) return false;
    RaiseAndSurvive(OnComplete);
    return true;
  }
  if (_progress < _target) return false;
  // A plain count stops watching once it is met; the interval branch above leaves the watch in
  // place for the next multiple.
  _watch.Remove();
  RaiseAndSurvive(OnComplete);
  return true;
}

bool SessionsConditionController::Start() {
  if (_disposed) return false;
  if (Check()) return true;
  _watch.Remove();
  if (TimerClock::Bound())
    _watch = TimerClock::GetEngine().Service<GameStateCounters>().OnSessionChange.Subscribe(*this, [this] {
      // Measured before raising, so OnProgress handlers read the new Progress().
      Measure();
      if (!RaiseAndSurvive(OnProgress)) return;
      Check();
    });
  return false;
}

void SessionsConditionController::Dispose() {
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  _watch.Remove();
}

bool CurrentSceneCondition::Met() const {
  if (!TimerClock::Bound() || !_scene) return false;
  auto& scenes = TimerClock::GetEngine().Service<ScenesManager>();
  const std::string& current = scenes.CurrentScene().SceneName;
  // Takes precedence over _useFromScene: when both flags are set, the previous scene is not looked
  // at.
  if (_isAnySceneButThis) return current != _scene->SceneName();
  if (_useFromScene)
    return current == _scene->SceneName() && _fromScene && scenes.PreviousScene().SceneName == _fromScene->SceneName();
  return current == _scene->SceneName();
}

std::unique_ptr<IConditionController> CurrentSceneCondition::GetController() {
  return std::make_unique<CurrentSceneConditionController>(*this);
}

BW_REGISTER_BLOCK(ICondition, DaysPlayedCondition, BW_GAME_NS);
BW_REGISTER_BLOCK(ICondition, ExactDaysPlayedCondition, BW_GAME_NS);
BW_REGISTER_BLOCK(ICondition, IsAPayerCondition, BW_GAME_NS);
BW_REGISTER_BLOCK(ICondition, SessionsCountCondition, BW_GAME_NS);
BW_REGISTER_BLOCK(ICondition, SessionsIntervalCondition, BW_GAME_NS);
BW_REGISTER_TYPE(ICondition, CurrentSceneCondition, "CurrentSceneCondition");

}  // namespace bw
