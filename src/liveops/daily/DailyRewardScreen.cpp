// The calendar's days, the take and its reward popup, the countdown to the next day, and the fade to a new cycle.
#include "liveops/daily/DailyRewardScreen.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/format/BigNumbersHelper.h"
#include "liveops/daily/DailyRewardPanel.h"
#include "liveops/daily/DailyRewardView.h"
#include "primitives/rewards/MultipleRewards.h"
#include "primitives/timers/TimerClock.h"

namespace bw {

// Runs the daily-reward popup from the ladder of rewards it reaches through its context. Setup
// builds a day panel per reward, follows the ladder's take signal and starts the countdown; the
// panels load asynchronously and are laid out when the last one arrives. TakeReward grants the
// current day and opens the reward popup, whose hiding leads to OnRewardHidden, which either hands
// the calendar back or starts a new cycle behind a fade. _takingReward blocks a second take
// meanwhile, and the ladder's current and unlocked indexes decide how a day looks.
BW_COMPONENT(DailyRewardScreen, "DailyRewardScreen");

void DailyRewardScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_closeButton", _closeButton);
  f("_takeButton", _takeButton);
  f("_stroke", _stroke);
  f("_rewardPanelsArea", _rewardPanelsArea);
  f("_dailyRewardPanelKeys", _dailyRewardPanelKeys);
  f("_panelSpacing", _panelSpacing);
  f("_panelSizeY", _panelSizeY);
  f("_fade", _fade);
  f("_remainingTimeTextParams", _remainingTimeTextParams);
  f("_takeRewardText", _takeRewardText);
  f.Action("TakeReward", [this] { TakeReward(); });
  f.Action("ShowCannotTakeTooltip", [this] { ShowCannotTakeTooltip(); });
}

void DailyRewardScreen::Awake() {
  PopupScreen::Awake();
  // The tap area beside the window lives on the dim, so it is there only while the dim is, and under the window.
  if (_closeTrigger && _overlayImage) _closeTrigger->SetParent(&_overlayImage->GetObject(), false);
}

TimerActionProgresiveRewardController* DailyRewardScreen::Ladder() const {
  // Looked up afresh on each call and null without a context or module, so callers test it.
  auto* module = _context ? _context->DailyRewardModule() : nullptr;
  return module ? module->Controller() : nullptr;
}

void DailyRewardScreen::Setup(DailyRewardView& context) {
  _context.Reset(&context);
  RefreshTakeButton();
  BuildPanels();
  if (_fade) _fade->GetObject().SetActive(false);
  // A second Setup drops the old subscription and countdown first, so neither runs twice.
  _canTake.Remove();
  if (auto* ladder = Ladder())
    _canTake = ladder->OnCanTakeRewardChange.Subscribe(*this, [this] { OnCanTakeRewardChange(); });
  _countdown.Stop();
  _countdown = GetEngine().Service<Routines>().Every(
      *this, 0.1,
      [this] {
        // Text on a hidden label is left alone; RefreshTakeButton brings it up to date before
        // showing it.
        if (_remainingTimeTextParams && _remainingTimeTextParams->GetObject().ActiveInHierarchy())
          _remainingTimeTextParams->SetParameter("TIME", GetRemainingTimeText());
      },
      TimeKind::Real);
}

bool DailyRewardScreen::GetCanTake() const {
  auto* ladder = Ladder();
  return ladder && ladder->CanTakeReward();
}

std::string DailyRewardScreen::GetRemainingTimeText() const {
  auto* ladder = Ladder();
  const double left = ladder ? ladder->RefreshTime() - TimerClock::RealNow() : 0;
  // Held at 0 once the refresh time has passed or when there is no ladder.
  return BigNumbersHelper::FormatAsTime(left > 0 ? left : 0, false, "{0:0.#}", "s", "m", "h", "d");
}

void DailyRewardScreen::RefreshTakeButton() {
  const bool canTake = GetCanTake();
  if (_takeButton) _takeButton->SetInteractable(canTake && !_takingReward);
  if (!canTake && _remainingTimeTextParams) _remainingTimeTextParams->SetParameter("TIME", GetRemainingTimeText());
  if (_takeRewardText) _takeRewardText->SetActive(canTake);
  if (_remainingTimeTextParams) _remainingTimeTextParams->GetObject().SetActive(!canTake);
}

std::vector<IRewardController*> DailyRewardScreen::GetRewardPanelRewards(IRewardController* reward) {
  // A bundle is split so that its parts get a slot each. The pointers are borrowed, and the load
  // callbacks keep copies of them, so the controllers must outlive the loads.
  if (auto* multiple = dynamic_cast<MultipleRewardsController*>(reward)) {
    std::vector<IRewardController*> parts;
    for (auto& part : multiple->RewardControllers()) parts.push_back(part.get());
    return parts;
  }
  return {reward};
}

void DailyRewardScreen::BuildPanels() {
  HideStroke();
  auto* ladder = Ladder();
  const int count = ladder ? ladder->RewardCount() : 0;
  _dailyRewardPanels.assign(count, {});
  _dailyRewardPanelOperations.assign(count, {});
  _panelsArrived = 0;
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (int i = 0; i < count; ++i) {
    auto rewards = GetRewardPanelRewards(ladder->GetReward(i));
    // One reward picks key 0, three pick key 2. An empty bundle wraps to the largest size_t and
    // fails the range test below.
    const size_t key = rewards.size() - 1;
    if (key >= _dailyRewardPanelKeys.size()) {
      Log::Error("DailyRewardScreen", "no day panel for " + std::to_string(rewards.size()) + " rewards");
      continue;
    }
    _dailyRewardPanelOperations[i] = helper.Instantiate<DailyRewardPanel>(
        *this, _dailyRewardPanelKeys[key], _rewardPanelsArea.Get(), [this, i, rewards](DailyRewardPanel* panel) {
          if (!panel) return;
          // Each day answers to its own name.
          panel->GetObject().SetName("Day" + std::to_string(i + 1));
          panel->Setup(rewards, i + 1);
          _dailyRewardPanels[i].Reset(panel);
          // A day's place depends on the widths of those before it, so the layout waits until the
          // last one is in.
          if (++_panelsArrived == static_cast<int>(_dailyRewardPanels.size())) LayoutPanels();
        });
  }
}

void DailyRewardScreen::LayoutPanels() {
  const float width = _rewardPanelsArea ? _rewardPanelsArea->Size().x : 0;
  float x = 0, y = 0;
  for (int i = 0; i < static_cast<int>(_dailyRewardPanels.size()); ++i) {
    DailyRewardPanel* panel = _dailyRewardPanels[i].Get();
    if (!panel) continue;
    Object& object = panel->GetObject();
    const float w = object.Size().x;
    // With an area 600 wide, days 200 wide and spacing 10, x runs 0, 210, 420; at 630 the test
    // sees 730, and the fourth day opens the next row at 0, leaving x at 210.
    if (x + w / 2 > width) {
      y -= _panelSizeY + _panelSpacing;
      object.SetAnchoredPosition({0, y});
      x = w + _panelSpacing;
    } else {
      object.SetAnchoredPosition({x, y});
      x += w + _panelSpacing;
    }
    // Comes after the position is set, because SetStroke copies it for the frame.
    SetPanelState(i);
  }
}

void DailyRewardScreen::SetPanelState(int index) {
  auto* ladder = Ladder();
  DailyRewardPanel* panel =
      index < static_cast<int>(_dailyRewardPanels.size()) ? _dailyRewardPanels[index].Get() : nullptr;
  if (!ladder || !panel) return;
  // With current 2 and unlocked 3, days 0 and 1 are taken, 2 and 3 are ready with the frame on 2,
  // and later ones wait. An unlocked index of -1 with current 0 leaves them all waiting.
  if (index < ladder->CurrentRewardIndex()) {
    panel->SetTaken();
  } else if (index <= ladder->UnlockedRewardIndex()) {
    panel->SetReadyToTake();
    if (index == ladder->CurrentRewardIndex()) SetStroke(*panel);
  } else {
    panel->SetEnable();
  }
}

void DailyRewardScreen::SetStroke(DailyRewardPanel& dailyRewardPanel) {
  if (!_stroke) return;
  _stroke->SetActive(true);
  _stroke->SetAnchoredPosition(dailyRewardPanel.GetObject().AnchoredPosition());
  _stroke->SetSizeDelta(dailyRewardPanel.GetObject().Size());
  // Drawn over the day it frames.
  if (Object* parent = _stroke->Parent()) _stroke->SetSiblingIndex(parent->ChildCount() - 1);
}

void DailyRewardScreen::HideStroke() {
  if (_stroke) _stroke->SetActive(false);
}

void DailyRewardScreen::OnCanTakeRewardChange() {
  RefreshTakeButton();
  auto* ladder = Ladder();
  if (!ladder || !ladder->CanTakeReward()) {
    HideStroke();
    return;
  }
  if (ladder->UnlockedRewardIndex() < 0) return;
  // Gives null for a day out of range or not yet arrived; LayoutPanels sets the look of late ones.
  const auto at = [this](int index) -> DailyRewardPanel* {
    return index >= 0 && index < static_cast<int>(_dailyRewardPanels.size()) ? _dailyRewardPanels[index].Get()
                                                                             : nullptr;
  };
  if (auto* current = at(ladder->CurrentRewardIndex())) SetStroke(*current);
  if (auto* unlocked = at(ladder->UnlockedRewardIndex())) unlocked->SetReadyToTake();
}

void DailyRewardScreen::SetClosable(bool closable) {
  if (_closeButton) _closeButton->SetActive(closable);
  if (_closeTrigger) _closeTrigger->SetInteractable(closable);
}

void DailyRewardScreen::TakeReward() {
  auto* ladder = Ladder();
  if (!ladder || _takingReward || !IsFullyVisible()) return;
  if (!ladder->CanTakeReward()) return ShowCannotTakeTooltip();
  // Read before the take, so the day greyed below is the one granted even if the take moves the
  // index on.
  const int index = ladder->CurrentRewardIndex();
  auto reward = ladder->TakeReward();
  if (index < static_cast<int>(_dailyRewardPanels.size()))
    if (auto* panel = _dailyRewardPanels[index].Get()) panel->SetTaken();
  // Stays up until OnRewardHidden, keeping the button off even if RefreshTakeButton runs
  // meanwhile.
  _takingReward = true;
  SetClosable(false);
  if (_takeButton) _takeButton->SetInteractable(false);
  RewardView* rewardView = _context ? _context->GetRewardView() : nullptr;
  _rewardHidden.Remove();
  // Subscribed before Show, so a popup that hides at once is still heard.
  if (rewardView) _rewardHidden = rewardView->OnHide.Subscribe(*this, [this] { OnRewardHidden(); });
  // A reward the popup cannot present was still granted: the calendar goes on as if the popup had come and gone.
  if (!rewardView || !rewardView->Show(reward, true)) OnRewardHidden();
}

void DailyRewardScreen::OnRewardHidden() {
  // The subscription serves one take, so a later showing of the same popup does not end up here.
  _rewardHidden.Remove();
  _takingReward = false;
  auto* ladder = Ladder();
  if (!ladder) return;
  // An unlocked index of -1 at this point leads to a new cycle; otherwise the screen can be closed
  // again at once.
  if (ladder->UnlockedRewardIndex() != -1) {
    if (ladder->CurrentRewardIndex() < ladder->UnlockedRewardIndex()) {
      const int current = ladder->CurrentRewardIndex();
      if (current < static_cast<int>(_dailyRewardPanels.size()))
        if (auto* panel = _dailyRewardPanels[current].Get()) SetStroke(*panel);
    }
    SetClosable(true);
    RefreshTakeButton();
    return;
  }
  StartNewCycle();
}

void DailyRewardScreen::StartNewCycle() {
  HideStroke();
  if (Header* header = _context ? _context->GetHeader() : nullptr) {
    // Saved before the links are switched off, since these states are what gets restored.
    _previousLinksToStoreStates = header->GetLinksToStoreCurrentStates();
    header->DisableAllLinksToStore();
    // Whichever comes first, the middle of the fade or Dispose, restores the links and clears
    // this, so it happens once.
    _holdsStoreLinks = true;
  }
  SetClosable(false);
  if (_takeButton) _takeButton->GetObject().SetActive(false);
  if (!_fade) {
    SetClosable(true);
    return;
  }
  auto& tweens = GetEngine().Service<Tweens>();
  _fade->GetObject().SetActive(true);
  _fade->SetAlpha(0);
  // A fade still running on the same object would compete with the new one for its alpha.
  tweens.Kill(_fade.Get());
  // One second to cover, one to uncover: the days are refilled in between, while the fade is fully
  // up, and the closing controls and take button return after the second.
  tweens.Fade(*_fade, 1.f, 1.f).OnComplete([this] {
    auto* ladder = Ladder();
    for (int i = 0; i < static_cast<int>(_dailyRewardPanels.size()); ++i) {
      DailyRewardPanel* panel = _dailyRewardPanels[i].Get();
      if (!panel || !ladder) continue;
      // Disposes of the finished cycle's widgets before Setup replaces the lists that hold them.
      panel->Dispose();
      panel->Setup(GetRewardPanelRewards(ladder->GetReward(i)), i + 1);
      // After the set-up, so the new widgets arrive in the waiting look rather than greyed.
      panel->SetEnable();
    }
    if (_holdsStoreLinks) {
      if (Header* header = _context ? _context->GetHeader() : nullptr)
        header->EnableLinksToStore(_previousLinksToStoreStates);
      _holdsStoreLinks = false;
    }
    GetEngine().Service<Tweens>().Fade(*_fade, 0.f, 1.f).OnComplete([this] {
      _fade->GetObject().SetActive(false);
      SetClosable(true);
      if (_takeButton) _takeButton->GetObject().SetActive(true);
      RefreshTakeButton();
    });
  });
}

void DailyRewardScreen::ShowCannotTakeTooltip() {
  if (GetCanTake()) return;
  if (auto* tooltip = _context ? _context->GetActionFailedTooltip() : nullptr)
    tooltip->ShowComeBackInTime(GetRemainingTimeText());
}

bool DailyRewardScreen::Show() {
  if (IsVisible() || !_context) return false;
  for (auto& object : _context->ObjectsToHide())
    if (object) object->SetActive(false);
  if (!PopupScreen::Show()) return false;
  if (_closeTrigger) _closeTrigger->SetInteractable(false);
  return true;
}

void DailyRewardScreen::OnShowAnimationEnd() {
  if (_takingReward) SetClosable(false);
  RefreshTakeButton();
}

void DailyRewardScreen::Hide() {
  if (!IsVisible()) return;
  if (_context) {
    const auto& objects = _context->ObjectsToHide();
    const auto& previous = _context->PreviousObjectsToDisableActive();
    // Objects that something else has shown again are left as they are; the others get the state
    // the context kept for them. The shorter list sets the limit.
    for (size_t i = 0; i < objects.size() && i < previous.size(); ++i)
      if (objects[i] && !objects[i]->ActiveSelf()) objects[i]->SetActive(previous[i]);
  }
  PopupScreen::Hide();
}

void DailyRewardScreen::Dispose() {
  auto& helper = GetEngine().Service<AssetsHelper>();
  for (auto& panel : _dailyRewardPanels) {
    if (DailyRewardPanel* day = panel.Get()) {
      // The day lets go of its own widgets before its object is released.
      day->Dispose();
      helper.ReleaseInstance(&day->GetObject());
    }
  }
  _dailyRewardPanels.clear();
  // An arriving day writes to its index in the list just cleared, so unfinished loads are
  // cancelled here.
  for (auto& operation : _dailyRewardPanelOperations)
    if (operation && !operation->Completed()) operation->Cancel();
  _dailyRewardPanelOperations.clear();
  _rewardHidden.Remove();
  _canTake.Remove();
  // A close during the new-cycle fade must not leave the store links switched off.
  if (_holdsStoreLinks) {
    if (Header* header = _context ? _context->GetHeader() : nullptr)
      header->EnableLinksToStore(_previousLinksToStoreStates);
    _holdsStoreLinks = false;
  }
}

}  // namespace bw
