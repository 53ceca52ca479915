// A mission's panel and its claim.
#include "runner/EndlessRunnerGameMissionPanel.h"

#include <charconv>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/text/Localization.h"
#include "framework/assets/AssetsHelper.h"
#include "presentation/flying/CurrencyExplossionEffect.h"
#include "runner/EndlessRunnerAudioController.h"
#include "runner/EndlessRunnerMission.h"

namespace bw {

// Shows one mission and carries its reward from the tap to the season's progress. Setup stores the
// mission, fills the texts and picks the button. A tap marks the claim pending and starts the
// flying effect, and the mission itself is claimed when the effect lands or when FlushClaim is
// called earlier. Both ways meet in FlushClaim, whose pending flag lets a tap count once.
BW_COMPONENT(EndlessRunnerGameMissionPanel, "EndlessRunnerGameMissionPanel");

namespace {
// The shortest text that reads back as the value: 12.5, 40.
std::string PlainNumber(double value) {
  char buffer[32];
  // The shortest form of a double takes at most 24 characters, so 32 are enough. No terminator is
  // written, which is why the string is built from the two ends.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}
}  // namespace

void EndlessRunnerGameMissionPanel::Describe(Fields& fields) {
  fields.Required("_missionIcon", _missionIcon);
  fields.Required("_missionTitle", _missionTitle);
  fields.Required("_missionObjective", _missionObjective);
  fields.Required("_missionReward", _missionReward);
  fields.Required("_claimButton", _claimButton);
  fields.Required("_claimedButton", _claimedButton);
  fields.Required("_disabledButton", _disabledButton);
  fields("_flyTo", _flyTo);
  fields.Action("ClaimMissionReward", [this] { ClaimMissionReward(); });
}

void EndlessRunnerGameMissionPanel::Setup(EndlessRunnerMission& mission) {
  // The mission is borrowed, not owned. A later Setup points the same panel at another mission.
  _endlessRunnerMission = &mission;
  Fill();
  SetButtons();
}

void EndlessRunnerGameMissionPanel::Fill() {
  EndlessRunnerMission& mission = *_endlessRunnerMission;
  GetEngine().Service<AssetsHelper>().SetSprite(*this, mission.GetIconKey(), _missionIcon.Get());
  _missionTitle->SetParameter("OBJECTIVE_VALUE", PlainNumber(mission.ConditionValue()));
  const std::string item = mission.GetItemKey();
  _missionTitle->SetParameter("ITEM", item, !item.empty());
  // Progress is cut, not rounded: 39.9 of 40 reads 39, so an unfinished mission does not look
  // finished.
  _missionObjective->SetParameter("CURRENT_VALUE",
                                  std::to_string(static_cast<long long>(std::trunc(mission.CurrentValue()))));
  _missionObjective->SetParameter("OBJECTIVE_VALUE",
                                  std::to_string(static_cast<long long>(std::trunc(mission.ConditionValue()))));
  _missionReward->SetText("+<sprite name=SeasonProgress>" + PlainNumber(mission.RewardAmountValue()));
}

void EndlessRunnerGameMissionPanel::SetButtons() {
  const EndlessRunnerMission& mission = *_endlessRunnerMission;
  // A pending claim already counts as claimed here, so the button changes at the tap and not at
  // the landing. Exactly one of the three button objects is active for any combination.
  const bool claimed = mission.IsClaimed() || _claimPending;
  const bool complete = mission.IsComplete();
  _missionReward->GetObject().SetActive(!claimed);
  _claimButton->SetActive(!claimed && complete);
  _claimedButton->SetActive(claimed);
  _disabledButton->SetActive(!claimed && !complete);
}

void EndlessRunnerGameMissionPanel::ClaimMissionReward() {
  EndlessRunnerMission* mission = _endlessRunnerMission;
  if (!mission || _claimPending || mission->IsClaimed() || !mission->IsComplete()) return;
  _claimPending = true;
  SetButtons();
  if (auto* audio = EndlessRunnerAudioController::Instance(GetEngine())) audio->PlayMissionCompleteSfx();
  // The effect may land after the panel has gone, so the watch is tested before this panel is
  // touched.
  auto land = [watch = Watch(), this] {
    if (!watch.Alive()) return;
    FlushClaim();
  };
  CurrencyExplossionEffectPool* pool = _currencyExplossionEffectPool.Get();
  Camera* camera = Camera::Main(GetEngine());
  // Without an effect pool or a main camera nothing can fly, so the reward is added at once.
  if (!pool || !camera) {
    land();
    return;
  }
  if (_flyTo) pool->SetDestiny(_flyTo.Get());
  pool->Activate(mission->RewardAmountValue(), &camera->GetObject(), _claimButton->Position(), land);
}

void EndlessRunnerGameMissionPanel::FlushClaim() {
  if (!_claimPending || !_endlessRunnerMission) return;
  // Cleared before Claim, so an effect that lands after an early flush, or a call made from within
  // Claim, finds nothing pending.
  _claimPending = false;
  _endlessRunnerMission->Claim();
  // During destruction the button objects may already be gone, so they are left alone.
  if (!_destroying) SetButtons();
}

}  // namespace bw
