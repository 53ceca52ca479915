// A day panel's widgets, which arrive one by one, and its three looks.
#include "liveops/daily/DailyRewardPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace bw {

// Fills one calendar day with reward widgets that load asynchronously and gives the day its look.
// Setup starts a load per reward; a widget is stored once its own set-up has finished, and the
// last one to finish runs whatever look was queued. SetLook changes the day's own parts at once
// and passes the taken state on through SetPanelsTaken, which waits for the widgets if need be. A
// day being refilled goes through Dispose first, as Setup itself does not dispose of old widgets.
BW_COMPONENT(DailyRewardPanel, "DailyRewardPanel");

void DailyRewardPanel::Describe(Fields& f) {
  f("_rewardViewModelStylesheet", _rewardViewModelStylesheet);
  f("_rewardPanelSlots", _rewardPanelSlots);
  f("_backGlow", _backGlow);
  f("_readyToObtainBackground", _readyToObtainBackground);
  f("_regularBackground", _regularBackground);
  f("_takenOverlay", _takenOverlay);
  f("_dayParams", _dayParams);
  f("_background", _background);
  f("_takenMaterial", _takenMaterial);
  f("_notTakenMaterial", _notTakenMaterial);
  f("_text", _text);
  f("_takenColor", _takenColor);
  f("_notTakenColor", _notTakenColor);
  f("_glowActiveColor", _glowActiveColor);
}

void DailyRewardPanel::Awake() {
  _glowBaseColor.clear();
  // A missing glow still gets an entry, so the indexes match _backGlow in SetLook.
  for (auto& glow : _backGlow) _glowBaseColor.push_back(glow ? glow->GetColor() : Color{});
}

void DailyRewardPanel::Setup(const std::vector<IRewardController*>& rewards, int day) {
  _panelsSetup = 0;
  // Sized to the rewards before a load starts, so PanelsSetup cannot turn true early if a widget
  // arrives at once.
  _rewardPanels.assign(rewards.size(), {});
  _operations.assign(rewards.size(), {});
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (size_t i = 0; i < rewards.size(); ++i) {
    IRewardController* reward = rewards[i];
    auto* sheet = _rewardViewModelStylesheet.Get();
    if (!reward || !sheet || !sheet->HasViewModel(*reward) || i >= _rewardPanelSlots.size()) {
      Log::Error("DailyRewardPanel", "a reward of day " + std::to_string(day) + " has no widget or slot");
      continue;
    }
    IRewardViewModel* viewModel = &sheet->GetViewModel(*reward);
    Object* slot = _rewardPanelSlots[i].Get();
    _operations[i] = helper.Instantiate<RewardPanel>(*this, viewModel->GetPanelKey(*reward), slot,
                                                     [this, i, reward, viewModel, slot](RewardPanel* panel) {
                                                       if (!panel) return;
                                                       panel->Setup(*reward, *viewModel, slot, [this, i, panel] {
                                                         // After a Dispose the list is empty, and a filled
                                                         // entry means this widget was already counted; both
                                                         // cases are ignored.
                                                         if (i >= _rewardPanels.size() || _rewardPanels[i]) return;
                                                         _rewardPanels[i].Reset(panel);
                                                         ++_panelsSetup;
                                                         if (!PanelsSetup()) return;
                                                         // Moved out first, so a callback that queues another
                                                         // does not change the list being walked.
                                                         auto waiting = std::move(_onPanelsSetup);
                                                         _onPanelsSetup.clear();
                                                         for (auto& callback : waiting) callback();
                                                       });
                                                     });
  }
  if (_dayParams) _dayParams->SetParameter("DAY", std::to_string(day));
}

void DailyRewardPanel::SetPanelsTaken(bool taken) {
  // Captures the flag by value, since it may run long after this call has returned.
  auto apply = [this, taken] {
    for (auto& panel : _rewardPanels) {
      if (!panel) continue;
      if (taken) {
        panel->SetDisabled();
      } else {
        panel->SetEnabled();
      }
    }
  };
  if (PanelsSetup()) {
    apply();
  } else {
    // Only the last wish counts once the widgets are in.
    _onPanelsSetup.clear();
    _onPanelsSetup.push_back(apply);
  }
}

void DailyRewardPanel::SetLook(bool taken, bool ready) {
  for (size_t i = 0; i < _backGlow.size(); ++i) {
    if (!_backGlow[i]) continue;
    // Falls back to a default colour if Awake has recorded none for this index.
    _backGlow[i]->SetColor(ready ? _glowActiveColor : (i < _glowBaseColor.size() ? _glowBaseColor[i] : Color{}));
  }
  if (_background) {
    // A missing sprite keeps the present one, whereas the material below is set even when null.
    if (Sprite* sprite = ready ? _readyToObtainBackground.Get() : _regularBackground.Get())
      _background->SetSprite(sprite);
    _background->SetMaterial(taken ? _takenMaterial.Get() : _notTakenMaterial.Get());
  }
  if (_text) _text->SetColor(taken ? _takenColor : _notTakenColor);
  if (_takenOverlay) _takenOverlay->SetActive(taken);
  SetPanelsTaken(taken);
}

void DailyRewardPanel::SetTaken() { SetLook(true, false); }
void DailyRewardPanel::SetReadyToTake() { SetLook(false, true); }
void DailyRewardPanel::SetEnable() { SetLook(false, false); }

void DailyRewardPanel::Dispose() {
  // Unfinished loads are cancelled before the lists they report into are cleared.
  for (auto& operation : _operations)
    if (operation && !operation->Completed()) operation->Cancel();
  _operations.clear();
  for (auto& panel : _rewardPanels) {
    if (RewardPanel* widget = panel.Get()) {
      widget->Dispose();
      GetEngine().Service<AssetsHelper>().ReleaseInstance(&widget->GetObject());
    }
  }
  _rewardPanels.clear();
  // With the list empty and the count 0, PanelsSetup is true until the next Setup.
  _panelsSetup = 0;
  _onPanelsSetup.clear();
}

}  // namespace bw
