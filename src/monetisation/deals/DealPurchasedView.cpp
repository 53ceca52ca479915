// The purchased popup and the hand-over of its rewards to the reward popup once it has closed.
#include "monetisation/deals/DealPurchasedView.h"

#include "presentation/audio/GameAudioController.h"
#include "presentation/counters/CurrencyView.h"

namespace bw {

// Shows what was bought and holds its reward until the popup closes. The view waits for the screen
// to exist, fills it with the deal and the reward, and on OnHide takes the reward back, passing it
// to the reward view or else updating the currency counters. The reward was granted earlier, so
// this is display only.
BW_COMPONENT(DealPurchasedScreen, "DealPurchasedScreen");
BW_COMPONENT(DealPurchasedView, "DealPurchasedView");

void DealPurchasedScreen::Describe(Fields& fields) {
  PopupScreen::Describe(fields);
  fields("_dealIcon", _dealIcon);
  fields("_titleTextLocalize", _titleTextLocalize);
  fields("_infoTextLocalize", _infoTextLocalize);
}

bool DealPurchasedScreen::Show(Deal& deal, std::shared_ptr<IRewardController> reward) {
  // A popup already open keeps its own deal and reward; replacing them would lose the display of
  // the first.
  if (IsVisible()) return false;
  _deal.Reset(&deal);
  _rewardController = std::move(reward);
  if (_titleTextLocalize) _titleTextLocalize->SetTerm(deal.TitleTerm());
  if (_infoTextLocalize) _infoTextLocalize->SetTerm("Deal_" + deal.Key() + "_PurchasedInfo");
  if (_dealIcon) {
    // The screen may be used again, and a picture still loading for the last deal could otherwise
    // arrive over the new one.
    if (_iconLoad) _iconLoad->Cancel();
    _iconLoad = GetEngine().Service<AssetsHelper>().SetSprite(*this, deal.LargeIconKey(), _dealIcon.Get());
  }
  return Show();
}

void DealPurchasedScreen::PlayOpenSound() {
  if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayDealPurchaseSfx();
}

void DealPurchasedScreen::OnDestroy() {
  if (_iconLoad) _iconLoad->Cancel();
  PopupScreen::OnDestroy();
}

void DealPurchasedView::Describe(Fields& fields) {
  View<DealPurchasedScreen>::Describe(fields);
  fields("_rewardView", _rewardView);
  fields("_economyModule", _economyModule);
}

void DealPurchasedView::CatchUpCounters() {
  EconomyModule* economy = _economyModule.Get();
  if (!economy || !economy->Settings()) return;
  for (const auto& currency : economy->Settings()->Currencies())
    if (currency)
      if (CurrencyView* view = CurrencyView::Of(GetEngine(), currency->Model())) view->CatchUp();
}

void DealPurchasedView::Show(Deal& deal, std::shared_ptr<IRewardController> reward) {
  Handle<Deal> held(&deal);
  // The screen may come into being later, so the deal is held by a handle and checked again, while
  // the shared pointer keeps the reward alive.
  ExecuteWhenScreenIsCreate([this, held, reward] {
    DealPurchasedScreen* screen = Screen();
    if (screen && held && screen->Show(*held, reward)) OnScreenShown(ViewManager::EScreen::DealPurchased);
  });
}

void DealPurchasedView::InitializeScreen(DealPurchasedScreen& screen) {
  View<DealPurchasedScreen>::InitializeScreen(screen);
  Handle<DealPurchasedScreen> held(&screen);
  // The rewards were granted at the purchase; the reward popup shows them once this popup has gone.
  screen.OnHide.Subscribe(*this, [this, held] {
    // Taking the reward empties the screen's pointer, so hiding the screen again presents nothing
    // twice.
    auto reward = held ? held->TakeReward() : nullptr;
    if (auto* rewards = _rewardView.Get(); rewards && reward && rewards->CanShowReward(reward.get())) {
      rewards->Show(reward, false);
    } else if (reward) {
      // No reward popup will bring the counters up to date in this case, so they are moved to the
      // granted amounts here.
      CatchUpCounters();
    }
  });
}

}  // namespace bw
