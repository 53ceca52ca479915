// A condition that completes once the running season has an event game open: it waits for the season module,
// then for a season, then for one of its event games' windows to begin.
#pragma once
#include <vector>

#include "primitives/holders/ConfigHolder.h"

namespace bw {

class EventGame;
class SeasonEvent;
class SeasonEventsModule;

class EventGameEnabledCondition : public ICondition {
 public:
  EventGameEnabledCondition() = default;
  explicit EventGameEnabledCondition(SeasonEventsModule* module);
  void Describe(Fields& fields) override;
  SeasonEventsModule* GetSeasonEventsModule() const;
  bool IgnoreRemoteConfig() const { return _ignoreRemoteConfig; }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;

 private:
  AssetRef<SeasonEventsModule> _seasonEventsModule;
  bool _ignoreRemoteConfig = false;
};

class EventGameEnabledConditionController : public ConditionControllerBase {
 public:
  explicit EventGameEnabledConditionController(EventGameEnabledCondition& condition);
  ~EventGameEnabledConditionController() override;
  double Progress() const override;
  double CompleteValue() const override { return 1; }
  bool Check() override { return Progress() == 1; }
  bool Start() override;
  void Stop() override { UnsubscribeEvents(); }
  void Reset() override {}
  void Dispose() override;

 private:
  bool TrySubscribeEvents();
  // Waits on the season's games and, should the season end first, on the next season.
  bool SubscribeEvents();
  void OnEventGameActive();
  void UnsubscribeEvents();

  Handle<SeasonEventsModule> _module;
  std::vector<Subscription> _subscriptions;
};

}  // namespace bw
