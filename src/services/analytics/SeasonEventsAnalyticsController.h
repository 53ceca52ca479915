// SeasonEventsAnalyticsController: the running season's reward claims, event-game entries and skip-tier purchases,
// following whichever season starts or ends so it only ever hears the current one.
#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "services/analytics/AnalyticsManager.h"

namespace bw {

// Follows the season in progress and reports what the player does in it. Controller handles and
// season handles are kept apart because a season can end and another start under the same
// controller, which replaces only the season list. The private methods come in attach and detach
// pairs, plus the senders that the attached handlers call.
class SeasonEventsAnalyticsController : public Component {
 public:
  static constexpr const char* SEASON_EVENT = "season_event";
  static constexpr const char* TIER = "tier";
  static constexpr const char* PREMIUM = "premium";
  static constexpr const char* GAME_TYPE = "game_type";
  static constexpr const char* GAME_KEY = "game_key";
  static constexpr const char* EVENT_GAME_ENTER = "event_game_enter";
  static constexpr const char* SEASON_EVENT_REWARD = "season_event_reward";
  static constexpr const char* kSkipTierItem = "SkipTier";

  void Describe(Fields& f) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SubscribeToControllerEvents();
  void UnsubscribeFromControllerEvents();
  void SubscribeToSeasonEventEvents(SeasonEvent& season);
  void UnsubscribeFromSeasonEventEvents();
  int CurrentSeasonNumber() const;
  void SendReward(SeasonRewardTier& tier, bool premium);
  void SendEventGameEnter(EventGame& game);
  void SendSkipTierSpend(SkipTier& skipTier);

  Ref<AnalyticsManager> _analyticsManager;
  AssetRef<SeasonEventsModule> _seasonEventsModule;
  Subscription _moduleInitialize, _startEvent, _endEvent;
  // Rebuilt for each season, since its length depends on the number of reward tiers.
  std::vector<Subscription> _seasonSubscriptions;
};

}  // namespace bw
