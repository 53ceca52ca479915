// One mission on the title screen: its icon, goal and progress, its reward, and a claim that flies the season
// progress to the bar before it is added.
#pragma once
#include "engine/assets/Asset.h"
#include "engine/render/Image.h"
#include "engine/text/LocalizedText.h"
#include "engine/text/Text.h"
#include "framework/behaviours/Behaviours.h"
#include "presentation/flying/CurrencyExplossionEffect.h"

namespace bw {

class EndlessRunnerMission;

class EndlessRunnerGameMissionPanel : public UiBehaviour {
 public:
  void Describe(Fields& fields) override;
  void Setup(EndlessRunnerMission& mission);
  void SetEffectPool(CurrencyExplossionEffectPool* pool) { _currencyExplossionEffectPool.Reset(pool); }
  void ClaimMissionReward();
  // A claim still in flight lands now: the panel is about to go.
  void FlushClaim();
  bool ClaimPending() const { return _claimPending; }

 protected:
  void OnDestroy() override {
    _destroying = true;
    FlushClaim();
  }

 private:
  void Fill();
  void SetButtons();
  Ref<Image> _missionIcon;
  Ref<LocalizedText> _missionTitle;
  Ref<LocalizedText> _missionObjective;
  Ref<Text> _missionReward;
  Ref<Object> _claimButton, _claimedButton, _disabledButton;
  Handle<CurrencyExplossionEffectPool> _currencyExplossionEffectPool;
  // Where the flying reward lands: the season's bar.
  Ref<Object> _flyTo;
  EndlessRunnerMission* _endlessRunnerMission = nullptr;
  bool _claimPending = false;
  bool _destroying = false;
};

}  // namespace bw
