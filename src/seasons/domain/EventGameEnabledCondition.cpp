// The event-game-enabled condition and its controller's waits.
#include "seasons/domain/EventGameEnabledCondition.h"

#include "seasons/domain/SeasonEvent.h"
#include "seasons/domain/SeasonEventsModule.h"

namespace bw {

// Reports whether the running season has an event game open, as a progress of 0 or 1, and waits
// for that moment through events. Start returns true when a game is already active; otherwise it
// leaves one stage of waiting subscribed: the module's initialization, then a season's start, then
// a game's start. A stage drops its subscriptions before the next is armed, and the last one leads
// to OnEventGameActive, which raises OnProgress and then OnComplete.
BW_REGISTER_BLOCK(ICondition, EventGameEnabledCondition, BW_GAME_NS);

EventGameEnabledCondition::EventGameEnabledCondition(SeasonEventsModule* module) { _seasonEventsModule.Set(module); }

void EventGameEnabledCondition::Describe(Fields& fields) {
  BlockFields f(fields);
  f.Required("_seasonEventsModule", "seasonEventsModule", _seasonEventsModule);
  f("IgnoreRemoteConfig", _ignoreRemoteConfig);
}

SeasonEventsModule* EventGameEnabledCondition::GetSeasonEventsModule() const { return _seasonEventsModule.Get(); }

std::unique_ptr<IConditionController> EventGameEnabledCondition::GetController() {
  return std::make_unique<EventGameEnabledConditionController>(*this);
}

std::unique_ptr<IConditionController> EventGameEnabledCondition::GetController(double, double) {
  throw NotImplemented(kNoProgress);
}

EventGameEnabledConditionController::EventGameEnabledConditionController(EventGameEnabledCondition& condition)
    : _module(condition.GetSeasonEventsModule()) {}

EventGameEnabledConditionController::~EventGameEnabledConditionController() { UnsubscribeEvents(); }

double EventGameEnabledConditionController::Progress() const {
  auto* season = _module ? _module->CurrentEvent() : nullptr;
  return season && season->IsEventGameActive() ? 1 : 0;
}

bool EventGameEnabledConditionController::Start() {
  // A repeated Start replaces the earlier wait, so a game's opening is not reported twice.
  UnsubscribeEvents();
  auto* module = _module.Get();
  if (!module) return false;
  if (!module->IsInitialized()) {
    _subscriptions.push_back(module->OnInitialize.Subscribe(*this, [this] {
      UnsubscribeEvents();
      // Start has already returned false by now, so a game found active here is reported through
      // the events instead.
      if (TrySubscribeEvents()) OnEventGameActive();
    }));
    return false;
  }
  return TrySubscribeEvents();
}

bool EventGameEnabledConditionController::TrySubscribeEvents() {
  auto* controller = _module ? _module->Controller() : nullptr;
  if (!controller) return false;
  if (!controller->CurrentEvent()) {
    _subscriptions.push_back(controller->OnStartEvent.Subscribe(*this, [this](SeasonEvent&) {
      UnsubscribeEvents();
      if (SubscribeEvents()) OnEventGameActive();
    }));
    return false;
  }
  if (SubscribeEvents()) {
    UnsubscribeEvents();
    return true;
  }
  return false;
}

bool EventGameEnabledConditionController::SubscribeEvents() {
  auto* controller = _module ? _module->Controller() : nullptr;
  auto* season = controller ? controller->CurrentEvent() : nullptr;
  if (!season) return false;
  if (season->IsEventGameActive()) return true;
  for (auto& game : season->EventGames())
    if (!game->Ended())
      _subscriptions.push_back(game->OnStart.Subscribe(*this, [this](EventGame&) { OnEventGameActive(); }));
  // A season whose games never open ends; the next season's may.
  _subscriptions.push_back(controller->OnStartEvent.Subscribe(*this, [this](SeasonEvent&) {
    // The old season's games are let go before the new season's are waited on; if none is active
    // yet, SubscribeEvents arms this same wait again for the season after.
    UnsubscribeEvents();
    if (SubscribeEvents()) OnEventGameActive();
  }));
  return false;
}

void EventGameEnabledConditionController::OnEventGameActive() {
  // Dropping the waits first means a second game's opening cannot complete the condition again.
  UnsubscribeEvents();
  if (!RaiseAndSurvive(OnProgress)) return;
  // Listeners of OnProgress may have changed things, so the state is read again before completing.
  if (Check()) (void)RaiseAndSurvive(OnComplete);
}

void EventGameEnabledConditionController::UnsubscribeEvents() {
  for (auto& subscription : _subscriptions) subscription.Remove();
  _subscriptions.clear();
}

void EventGameEnabledConditionController::Dispose() {
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  UnsubscribeEvents();
}

}  // namespace bw
