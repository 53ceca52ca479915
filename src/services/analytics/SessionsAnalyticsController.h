// SessionsAnalyticsController: "days_played_N" at the milestones of days played, each count once per run
// however often scene loads repeat the day's notice before the game state is saved again.
#pragma once
#include <array>
#include <set>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "services/analytics/AnalyticsManager.h"

namespace bw {

// The milestone events this run has already sent; they outlive every scene.
class AnalyticsMilestonesSent : public EngineService {
 public:
  static constexpr bool kMadeOnFirstUse = true;
  explicit AnalyticsMilestonesSent(Engine&) {}
  // True the first time the event is named.
  bool First(const std::string& event) { return _sent.insert(event).second; }

 private:
  std::set<std::string> _sent;
};

class SessionsAnalyticsController : public Component {
 public:
  static constexpr const char* DAYSPLAYED_EVENT = "days_played_";
  static constexpr std::array<int, 13> DaysPlayedEvents = {1, 2, 3, 4, 5, 6, 7, 10, 14, 21, 30, 60, 90};

  void Describe(Fields& f) override { f.Required("_analyticsManager", _analyticsManager); }

 protected:
  void Start() override;
  void OnDestroy() override { _dayChange.Remove(); }

 private:
  void OnDayChange();
  Ref<AnalyticsManager> _analyticsManager;
  Subscription _dayChange;
};

}  // namespace bw
