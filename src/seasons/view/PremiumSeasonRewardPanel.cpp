// The premium reward's lock and its way to the pass offer.
#include "seasons/view/PremiumSeasonRewardPanel.h"

#include "engine/tween/Tween.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/SeasonEventScreen.h"
#include "seasons/view/SeasonEventView.h"
#include "seasons/view/SeasonPassView.h"

namespace bw {

// Adds a lock and a pass offer to the base reward panel. SetSeasonPass puts the lock in its
// settled state, LockHideAnimation shrinks it away, and both Redeem and ShowActionFailed lead to
// the offer while the pass is not owned.
BW_COMPONENT(PremiumSeasonRewardPanel, "PremiumSeasonRewardPanel");

void PremiumSeasonRewardPanel::Describe(Fields& f) {
  SeasonRewardPanel::Describe(f);
  f("_lock", _lock);
  f("_lockHideTime", _lockHideTime);
}

// Without a season the lock counts as closed. The scale is reset because LockHideAnimation leaves
// it at zero.
void PremiumSeasonRewardPanel::SetSeasonPass() {
  if (!_lock) return;
  const bool owned = _season && _season->GetSeasonPass().Obtained();
  _lock->SetActive(!owned);
  _lock->SetLocalScale({1, 1});
}

void PremiumSeasonRewardPanel::LockHideAnimation() {
  if (!_lock || !_lock->ActiveSelf()) return;
  auto& tweens = GetEngine().Service<Tweens>();
  tweens.Kill(_lock.Get());
  tweens.Scale(*_lock, 0.f, _lockHideTime).SetEase(Ease::InBack).OnComplete([this] {
    if (_lock) _lock->SetActive(false);
  });
}

void PremiumSeasonRewardPanel::OpenPassOffer() {
  auto* screen = _screen.Get();
  auto* view = screen ? screen->GetView() : nullptr;
  auto* passView = view ? view->GetSeasonPassView() : nullptr;
  if (passView && _season) passView->Show(_season, screen->Skin());
}

// A claimable reward is claimed before the pass is looked at; with the pass owned and nothing to
// claim, the call does nothing.
void PremiumSeasonRewardPanel::Redeem() {
  if (Claimable()) {
    ClaimAndPresent();
  } else if (_season && !_season->GetSeasonPass().Obtained()) {
    OpenPassOffer();
  }
}

void PremiumSeasonRewardPanel::ShowActionFailed() {
  if (_seasonReward && _seasonReward->Claimed()) return;
  if (_season && !_season->GetSeasonPass().Obtained()) return OpenPassOffer();
  ShowSkipTierInfo();
}

void PremiumSeasonRewardPanel::Dispose() {
  SeasonRewardPanel::Dispose();
  // The tween's callback uses this panel, so it must not run on after Dispose.
  if (_lock) GetEngine().Service<Tweens>().Kill(_lock.Get());
}

}  // namespace bw
