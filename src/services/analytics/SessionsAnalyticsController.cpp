// Days played.
#include "services/analytics/SessionsAnalyticsController.h"

#include <algorithm>

#include "framework/gamestate/GameStateCounters.h"
#include "framework/gamestate/GameStateModule.h"

namespace bw {

// Sends an event when the count of days played reaches one of the listed milestones, at most once
// per run for each.
BW_COMPONENT(SessionsAnalyticsController, "SessionsAnalyticsController");

void SessionsAnalyticsController::Start() {
  _dayChange = GetEngine().Service<GameStateCounters>().OnDayChange.Subscribe(*this, [this] { OnDayChange(); });
}

void SessionsAnalyticsController::OnDayChange() {
  const int days = GameStateManager::DaysPlayed(GetEngine());
  if (std::find(DaysPlayedEvents.begin(), DaysPlayedEvents.end(), days) == DaysPlayedEvents.end()) return;
  const std::string event = DAYSPLAYED_EVENT + std::to_string(days);
  // Day 7 builds "days_played_7" and sends it once; day 8 has already returned at the lookup.
  // First records the name as it answers, so ask it only when about to send.
  if (GetEngine().Service<AnalyticsMilestonesSent>().First(event)) _analyticsManager->SendEvent(event);
}

}  // namespace bw
