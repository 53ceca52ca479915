// The calendar's entry at the HUD's side: it opens the calendar, appears once the ladder has begun (its module's
// start condition met), and keeps the icon bouncing while a reward waits.
#pragma once
#include "engine/assets/Asset.h"
#include "framework/modules/ModulesManager.h"
#include "liveops/daily/DailyRewardIcon.h"
#include "liveops/daily/DailyRewardView.h"

namespace bw {

class DailyRewardSidePanelLink : public SerializedUiBehaviour {
 public:
  void Describe(Fields& f) override;
  // Heard by analytics only.
  static Event<>& OnInteract(Engine& engine);
  void ShowDailyReward();
  void Init();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Watch();
  void Refresh();
  AssetRef<ModulesManager> _modulesManager;
  AssetRef<TimerActionProgresiveRewardModule> _dailyRewardModule;
  Ref<DailyRewardView> _dailyRewardView;
  Ref<Object> _sidePanel;
  Ref<DailyRewardIcon> _dailyRewardIcon;
  // The button itself, hidden until the ladder has begun.
  Ref<Object> _entry;
  Subscription _loaded, _initialized, _canTake;
};

}  // namespace bw
