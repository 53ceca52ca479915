// The question's wait for a free stack, its reward texts, its single answer and the follow-up after its hide.
#include "monetisation/rateus/RateUsView.h"

#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "presentation/counters/CurrencyView.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/rewards/MultipleRewards.h"

namespace bw {

// Brings the rating question up at a quiet moment and sees its answer through. The view hears
// OnCanShow, waits briefly, and opens on gameplay or remembers the request until a screen's hide
// leads back there. The screen takes one answer, lets the controller count it, shows a first
// reward if there is one and only then hides. That hide starts the like or dislike popup chosen by
// the button. The header is stripped while the question is up and put back when its hide animation
// ends.
BW_COMPONENT(RateUsScreen, "RateUsScreen");
BW_COMPONENT(RateUsView, "RateUsView");

void RateUsScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_rewardTexts", _rewardTexts);
  f.Action("ShowLikeScreen", [this] { ShowLikeScreen(); });
  f.Action("ShowDislikeScreen", [this] { ShowDislikeScreen(); });
}

void RateUsScreen::Setup(RateUsView& context) {
  _context.Reset(&context);
  RateUsModule* module = context.GetRateUsModule();
  auto* settings = module ? module->Settings() : nullptr;
  auto* controller = module ? module->Controller() : nullptr;
  if (!settings || !settings->_reward || !controller) return;
  auto* rewards = dynamic_cast<MultipleRewards*>(settings->_reward.get());
  // This check comes before the state check, so a reward of the wrong kind fails even for players
  // who have answered before.
  if (!rewards) throw std::invalid_argument("the rate-us reward must be a MultipleRewards");
  // Past the first answer there is no reward to promise: the texts stay untouched and the screen
  // counts as unrewarded.
  if (controller->RateState() != RateUsController::ERateState::New) return;
  // Stops at the shorter list: with three rewards and two texts, two are written, though the
  // answer still grants the whole reward.
  for (size_t i = 0; i < rewards->Rewards().size() && i < _rewardTexts.size(); ++i) {
    auto* currency = dynamic_cast<CurrencyReward*>(rewards->Rewards()[i].get());
    if (!currency) throw NotImplemented("a rate-us reward that is not a currency");
    if (_rewardTexts[i] && currency->Currency())
      _rewardTexts[i]->SetText(
          CurrencyView::FormatCurrency(*currency->Currency(), currency->CurrencyValue(), false, {}, {}));
  }
  _rewarded = true;
}

bool RateUsScreen::Show() {
  // The header is touched only if the popup really opens; a refused call would otherwise save the
  // already stripped header as the state to restore.
  if (!PopupScreen::Show()) return false;
  if (Header* header = _context ? _context->GetHeader() : nullptr) {
    // Both states are read before the two calls that change them, or there would be nothing to go
    // back to.
    _previousLinksToStoreStates = header->GetLinksToStoreCurrentStates();
    _previousShowingElements = header->ChildrenAddedActive();
    header->HideAllElementsAdded();
    header->DisableAllLinksToStore();
  }
  return true;
}

bool RateUsScreen::Back() {
  // Going back counts as an answer: the display is counted and a first reward granted, but no
  // follow-up is subscribed.
  TryShowRewardAndHide();
  return true;
}

void RateUsScreen::ShowLikeScreen() {
  // Tested here as well as in TryShowRewardAndHide, so a second press cannot swap the follow-up
  // while the reward is showing.
  if (_answered || !IsFullyVisible()) return;
  Handle<RateUsLikeView> like(_context ? _context->GetRateUsLikeView() : nullptr);
  _followUp = OnHide.Subscribe(*this, [like] {
    if (like) like->Show();
  });
  TryShowRewardAndHide();
}

void RateUsScreen::ShowDislikeScreen() {
  if (_answered || !IsFullyVisible()) return;
  Handle<RateUsDislikeView> dislike(_context ? _context->GetRateUsDislikeView() : nullptr);
  _followUp = OnHide.Subscribe(*this, [dislike] {
    if (dislike) dislike->Show();
  });
  TryShowRewardAndHide();
}

void RateUsScreen::TryShowRewardAndHide() {
  // The answer is taken once: a second press while the reward popup is on its way changes nothing.
  if (_answered) return;
  // Set before the controller is called, so one prompt counts as one display.
  _answered = true;
  SetButtonsActive(false);
  RateUsModule* module = _context ? _context->GetRateUsModule() : nullptr;
  auto* controller = module ? module->Controller() : nullptr;
  auto reward = controller ? controller->AddDisplay() : nullptr;
  // The reward was already granted inside AddDisplay, so hiding without showing it costs the
  // player nothing.
  if (reward && _rewarded) return ShowReward(std::move(reward));
  Hide();
}

void RateUsScreen::ShowReward(std::unique_ptr<IRewardController> reward) {
  RewardView* rewardView = _context ? _context->GetRewardView() : nullptr;
  std::shared_ptr<IRewardController> shown(std::move(reward));
  // If the reward popup cannot open, the question hides itself at once; its buttons are already
  // off and no reward hide would come to close it.
  if (!rewardView || !rewardView->Show(shown, true)) return Hide();
  _rewardHidden = rewardView->OnHide.Subscribe(*this, [this] {
    // Dropped first, so a later hide of the same reward view does not reach this screen again.
    _rewardHidden.Remove();
    Hide();
  });
}

void RateUsScreen::OnHideAnimationEnd() {
  if (Header* header = _context ? _context->GetHeader() : nullptr) {
    header->EnableLinksToStore(_previousLinksToStoreStates);
    header->ShowAllElementsAdded(_previousShowingElements);
  }
}

void RateUsScreen::OnDestroy() {
  _followUp.Remove();
  _rewardHidden.Remove();
}

void RateUsView::Describe(Fields& f) {
  View<RateUsScreen>::Describe(f);
  f("_rewardedAssetKey", _rewardedAssetKey);
  f("_nonRewardedAssetKey", _nonRewardedAssetKey);
  f("_rateUsModule", _rateUsModule);
  f("_rateUsLikeView", _rateUsLikeView);
  f("_rateUsDislikeView", _rateUsDislikeView);
  f("_header", _header);
  f("_rewardView", _rewardView);
}

std::string RateUsView::AssetKey() const {
  auto* controller = _rateUsModule ? _rateUsModule->Controller() : nullptr;
  // The same test as in the screen's Setup, so the rewarded layout is picked while the reward is
  // still to be had.
  const bool fresh = controller && controller->RateState() == RateUsController::ERateState::New;
  return fresh ? _rewardedAssetKey : _nonRewardedAssetKey;
}

void RateUsView::Start() {
  auto* module = _rateUsModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initialize, [this] { Initialize(); });
}

void RateUsView::Initialize() {
  auto* controller = _rateUsModule->Controller();
  if (!controller) return;
  // The old subscription goes before a new one is made, so repeated initialisation does not open
  // the prompt twice.
  _canShow.Remove();
  _canShow = controller->OnCanShow.Subscribe(*this, [this] { CanShow(); });
  _hideEnd.Remove();
  _hideEnd = GetEngine().Service<ViewManager>().OnCurrentScreenHideEnd.Subscribe(*this, [this] {
    // If the hide leads to some other screen, the request stays pending and the next hide is
    // tried.
    if (!_shouldShow || GetEngine().Service<ViewManager>().CurrentScreenType() != ViewManager::EScreen::Gameplay)
      return;
    // Cleared before opening, so one request gives one attempt.
    _shouldShow = false;
    Show();
  });
}

// Rated from elsewhere meanwhile: the waiting prompt is dropped.
bool RateUsView::Allowed() const {
  auto* controller = _rateUsModule ? _rateUsModule->Controller() : nullptr;
  return controller && !controller->Finished();
}

void RateUsView::CanShow() {
  // The current screen is read after the delay, so one that opened in the meantime makes the
  // prompt wait.
  GetEngine().Service<Routines>().Delay(*this, 0.5, [this] {
    if (GetEngine().Service<ViewManager>().CurrentScreenType() != ViewManager::EScreen::Gameplay) {
      _shouldShow = true;
    } else {
      Show();
    }
  });
}

void RateUsView::Show() {
  if (!Allowed()) return;
  ExecuteWhenScreenIsCreate([this] {
    auto* screen = Screen();
    // Asked again because the screen may be created some time after the first test, and the player
    // may have rated by then.
    if (!screen || !Allowed() || !screen->Show()) return;
    // The type reported depends on whether Setup promised a reward, not on which asset key was
    // used.
    OnScreenShown(screen->Rewarded() ? ViewManager::EScreen::RateUs_Rewarded : ViewManager::EScreen::RateUs);
  });
}

void RateUsView::InitializeScreen(RateUsScreen& screen) {
  View<RateUsScreen>::InitializeScreen(screen);
  // Done at initialisation, before Show, which needs the context to find the header.
  screen.Setup(*this);
}

void RateUsView::OnDestroy() {
  View<RateUsScreen>::OnDestroy();
  _initialize.Remove();
  _canShow.Remove();
  _hideEnd.Remove();
}

}  // namespace bw
