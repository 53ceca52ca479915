// Claiming a reward of the track and presenting it, and the looks that follow the tier and the claim.
#include "seasons/view/SeasonRewardPanel.h"

#include "presentation/reward/RewardView.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "seasons/domain/RestaurantReward.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/SeasonEventScreen.h"
#include "seasons/view/SeasonEventView.h"

namespace bw {

// Binds one track reward to its widget, claim button and looks, and runs the claim. Setup first
// clears what an earlier reward left, then subscribes to the claim and loads the widget. The
// tier's highlight, the claim event and the finished load all go through SetState, which redraws
// every look from the reached flag and the reward's own claimed state. A tap passes Claimable
// before ClaimAndPresent, and Dispose undoes Setup.
BW_COMPONENT(SeasonRewardPanel, "SeasonRewardPanel");

void SeasonRewardPanel::Describe(Fields& f) {
  f.Required("_rewardSlot", _rewardSlot);
  f.Required("_button", _button);
  f("_background", _background);
  f("_redeemableEffect", _redeemableEffect);
  f("_redeemedPanel", _redeemedPanel);
  f("_onCream", _onCream);
  f("_highlightedColor", _highlightedColor);
  f("_nonHighlightedColor", _nonHighlightedColor);
  f.Action("Redeem", [this] { Redeem(); });
  f.Action("ShowActionFailed", [this] { ShowActionFailed(); });
}

// Null once the season has ended, so claiming stops there. The looks read _seasonReward directly
// and still tell a claimed reward from an unclaimed one.
SeasonReward* SeasonRewardPanel::Reward() const { return _season && !_season->Ended() ? _seasonReward : nullptr; }

void SeasonRewardPanel::Setup(SeasonEventScreen& screen, std::shared_ptr<SeasonEvent> season, SeasonReward& reward,
                              int index) {
  // Must come before the new values are stored, since Dispose clears _season and _seasonReward. It
  // also drops the former subscription, load and widget, so a panel can be set up again.
  Dispose();
  _screen.Reset(&screen);
  _season = std::move(season);
  _seasonReward = &reward;
  _index = index;
  SetState(false);
  // A reward already claimed needs no subscription. For the others, a claim made elsewhere also
  // turns this panel to its claimed look.
  if (!reward.Claimed()) _claimed = reward.OnClaim.Subscribe(*this, [this] { SetState(true); });
  auto* controller = CurrentRewardController(reward.SharedRewardController()).get();
  auto* sheet = screen.RewardViewModels();
  if (!controller || !sheet || !sheet->HasViewModel(*controller)) return;
  IRewardViewModel* viewModel = &sheet->GetViewModel(*controller);
  Object* slot = _rewardSlot.Get();
  _load = GetEngine().Service<AssetsHelper>().Instantiate<RewardPanel>(
      *this, viewModel->GetPanelKey(*controller), slot, [this, controller, viewModel, slot](RewardPanel* panel) {
        if (!panel) return;
        if (_onCream) panel->UseCreamLook();
        panel->Setup(*controller, *viewModel, slot, [this, panel] {
          _rewardPanel.Reset(panel);
          // The tier may have been reached while the widget was loading, and SetState skips a
          // missing widget, so the current state is applied again here.
          SetState(_highlighted);
        });
      });
}

bool SeasonRewardPanel::Claimable() const {
  auto* reward = Reward();
  return _highlighted && reward && reward->CanClaim();
}

void SeasonRewardPanel::SetHighlighted() { SetState(true); }
void SeasonRewardPanel::SetNotHighlighted() { SetState(false); }

void SeasonRewardPanel::SetState(bool reached) {
  // Stored first, because Claimable below reads it. A reached, unclaimed reward enables the button
  // and the widget, but its effect also needs CanClaim and a running season. A reached, claimed
  // one shows the redeemed panel and disables both.
  _highlighted = reached;
  const bool claimed = _seasonReward && _seasonReward->Claimed();
  const bool claimable = reached && !claimed;
  if (_redeemedPanel) _redeemedPanel->SetActive(reached && claimed);
  if (_redeemableEffect) _redeemableEffect->SetActive(claimable && Claimable());
  if (_background) _background->SetColor(reached ? _highlightedColor : _nonHighlightedColor);
  if (_button) _button->SetEnabled(claimable);
  if (auto* panel = _rewardPanel.Get()) {
    if (claimable) {
      panel->SetEnabled();
    } else {
      panel->SetDisabled();
    }
  }
}

void SeasonRewardPanel::ClaimAndPresent() {
  auto* reward = Reward();
  // A refused claim changes no look and presents nothing. After a successful one the reward stays
  // claimed even if the screen or its reward view is gone.
  if (!reward || !reward->Claim()) return;
  SetState(true);
  auto* screen = _screen.Get();
  auto* view = screen ? screen->GetView() : nullptr;
  if (auto* rewardView = view ? view->GetRewardView() : nullptr)
    rewardView->Show(CurrentRewardController(reward->SharedRewardController()), false);
}

void SeasonRewardPanel::Redeem() {
  if (Claimable()) ClaimAndPresent();
}

void SeasonRewardPanel::ShowSkipTierInfo() {
  auto* screen = _screen.Get();
  auto* view = screen ? screen->GetView() : nullptr;
  if (auto* tooltip = view ? view->GetActionFailedTooltip() : nullptr) tooltip->ShowSeasonEventSkipTier(_index);
}

void SeasonRewardPanel::ShowActionFailed() {
  if (_seasonReward && _seasonReward->Claimed()) return;
  ShowSkipTierInfo();
}

void SeasonRewardPanel::Dispose() {
  _claimed.Remove();
  // A load still running is cancelled so that its callback does not set up a widget for a reward
  // this panel has let go.
  if (_load && !_load->Completed()) _load->Cancel();
  _load.reset();
  if (auto* panel = _rewardPanel.Get()) {
    panel->Dispose();
    GetEngine().Service<AssetsHelper>().ReleaseInstance(&panel->GetObject());
  }
  _rewardPanel.Reset();
  _seasonReward = nullptr;
  _season.reset();
}

}  // namespace bw
