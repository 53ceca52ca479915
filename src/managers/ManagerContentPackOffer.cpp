// The offer's choice of pack, its look, and the purchase through an ad or a confirmed price.
#include "managers/ManagerContentPackOffer.h"

#include "managers/GeneratorManagersController.h"
#include "managers/ManagerAssignView.h"
#include "managers/ManagerLevelUpView.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "monetisation/purchase/ConfirmPurchaseView.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "primitives/economy/CurrencyModel.h"
#include "primitives/random/RandomHelper.h"

namespace bw {

// Runs one chest offer from choosing the pack to the moment its reward has been shown. Setup
// stores the partners and SetRandom or SetContentPack fills the offer; Purchase then takes the ad
// route, the free route or the confirmed price route, and all three meet in PurchaseContentPack.
// That method stops the screen's rows and the removal subscription, and AfterChest starts both
// again. Since ads, confirmations and chest openings answer later, their callbacks hold the pack
// by handle.
BW_COMPONENT(ManagerContentPackOfferwall, "ManagerContentPackOfferwall");

namespace {
struct InteractEvent {};
}  // namespace
Event<ManagerContentPack&>& ManagerContentPackOfferwall::OnInteract(Engine& engine) {
  return engine.ClassEvent<InteractEvent, ManagerContentPack&>();
}
namespace {
struct CanWatchAdEvent {};
}  // namespace
Event<std::string, std::string>& ManagerContentPackOfferwall::OnCanWatchAd(Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, std::string, std::string>();
}

void ManagerContentPackOfferwall::Describe(Fields& f) {
  f("_iconSlot", _iconSlot);
  f("_titleTextLocalize", _titleTextLocalize);
  f("_titleText", _titleText);
  f("_descriptionText", _descriptionText);
  f("_adButton", _adButton);
  f("_purchaseButton", _purchaseButton);
  f("_costText", _costText);
  f("_icon", _icon);
  f.Action("Purchase", [this] { Purchase(); });
}

void ManagerContentPackOfferwall::Setup(const Parts& parts) {
  _controller.Reset(parts.controller);
  _confirm.Reset(parts.confirm);
  _tooltip.Reset(parts.tooltip);
  _ads.Reset(parts.ads);
  _levelUp.Reset(parts.levelUp);
  _chests = parts.chests;
  _screen.Reset(parts.screen);
  // Dropping the old subscription first lets Setup run again with another controller.
  _removed.Remove();
  if (auto* controller = _controller.Get())
    _removed = controller->OnRemoveManagerContentPack.Subscribe(*this, [this](ManagerContentPack& pack) {
      if (&pack == _contentPack.Get()) SetRandom();
    });
}

void ManagerContentPackOfferwall::SetRandom() {
  auto* controller = _controller.Get();
  if (!controller || controller->ActiveContentPacks().empty()) {
    // Nothing on offer: the offer keeps out of sight rather than show a stale pack.
    GetObject().SetActive(false);
    return;
  }
  // Packs with the ad flag win over the rest: with one such pack among three active ones, that
  // pack is picked; with none, the pick is among all three.
  std::vector<ManagerContentPack*> ads;
  for (auto* pack : controller->ActiveContentPacks())
    if (pack->PurchaseWithAds()) ads.push_back(pack);
  GetObject().SetActive(true);
  SetContentPack(*RandomHelper::Pick(ads.empty() ? controller->ActiveContentPacks() : ads));
}

void ManagerContentPackOfferwall::SetContentPack(ManagerContentPack& pack) {
  _contentPack.Reset(&pack);
  GetObject().SetActive(true);
  auto& assets = GetEngine().Service<AssetsHelper>();
  // The previous pack's icon load is let go before _iconLoad is given the next one.
  assets.ReleaseObjectFromOperation(_iconLoad);
  if (_icon) _iconLoad = assets.SetSprite(*this, pack.IconKey(), _icon.Get(), SetSpriteDisableMode::WholeObject);
  if (_titleTextLocalize) _titleTextLocalize->SetTerm(pack.NameTerm());
  if (_titleText) _titleText->SetColor(pack.GetColor());
  if (_adButton) _adButton->GetObject().SetActive(pack.PurchaseWithAds());
  if (_descriptionText) _descriptionText->SetText(pack.Description());
  if (_purchaseButton) _purchaseButton->GetObject().SetActive(!pack.PurchaseWithAds());
  if (!pack.PurchaseWithAds()) {
    if (_costText) _costText->SetText(pack.PriceString());
  } else {
    OnCanWatchAd(GetEngine()).Raise(pack.AdKey(), AdView::RewardedAdTypeKey);
  }
}

void ManagerContentPackOfferwall::Purchase() {
  auto* pack = _contentPack.Get();
  if (!pack || _pending) return;
  OnInteract(GetEngine()).Raise(*pack);
  // The offer may move to another pack while the ad or the confirmation is up, so the callbacks
  // buy the pack that was pressed, not whatever _contentPack holds by then.
  Handle<ManagerContentPack> pressed(pack);
  if (pack->PurchaseWithAds()) {
    auto* ads = _ads.Get();
    if (!ads) return;
    _pending = true;
    ads->ShowRewardedAd(
        pack->AdKey(),
        [this, pressed, watch = Watch()](bool rewarded) {
          // The ad can outlast this component, so the watch is tested before any member is
          // touched. After that _pending is cleared with or without a reward, or a skipped ad
          // would block further presses.
          if (!watch.Alive()) return;
          _pending = false;
          if (rewarded && pressed) PurchaseContentPack(*pressed.Get());
        },
        false);
    return;
  }
  auto* currency = pack->Currency();
  if (pack->Price() <= 0) {
    ConfirmPurchase(*pack);
    return;
  }
  // The whole balance may be spent: with 100 in hand a price of 100 goes to the confirmation and
  // 101 to the tooltip.
  if (currency && pack->Price() <= currency->Value()) {
    auto* confirm = _confirm.Get();
    if (!confirm) return;
    _pending = true;
    _confirmed = confirm->OnConfirm.Subscribe(*this, [this, pressed] {
      _confirmed.Remove();
      if (pressed) ConfirmPurchase(*pressed.Get());
      if (auto* view = _confirm.Get()) view->Hide();
    });
    // Hiding ends the wait whether the player confirmed or backed out. Both subscriptions go, so
    // the next press starts clean and an old handler can't buy its pack again.
    _confirmHidden = confirm->OnHide.Subscribe(*this, [this] {
      _confirmed.Remove();
      _confirmHidden.Remove();
      _pending = false;
    });
    confirm->Show(_icon ? _icon->GetSprite() : nullptr, pack->Name(), pack->Description(), pack->PriceString());
    return;
  }
  auto* model = currency ? currency->Model() : nullptr;
  if (auto* tooltip = _tooltip.Get(); tooltip && model && model->GetCurrencyStyle())
    tooltip->ShowNotEnoughCurrency(std::vector<const CurrencyStyle*>{model->GetCurrencyStyle()});
}

void ManagerContentPackOfferwall::ConfirmPurchase(ManagerContentPack& pack) {
  auto* currency = pack.Currency();
  // The balance is tested again because it may have changed while the confirmation was open. A
  // free pack passes without a currency; a priced one doesn't.
  if (pack.Price() > 0 && (!currency || pack.Price() > currency->Value())) return;
  PurchaseContentPack(pack);
}

void ManagerContentPackOfferwall::PurchaseContentPack(ManagerContentPack& pack) {
  auto* controller = _controller.Get();
  if (!controller) return;
  // The purchase may take the pack off the active list, and the removal handler would then swap
  // the offer before its chest is opened. AfterChest makes that swap instead.
  _removed.Remove();
  if (auto* screen = _screen.Get()) screen->Unsync();
  // Without a chest opening, the managers this chest makes owned are celebrated once it is taken; the chest
  // opening celebrates them itself as their cards fill the bar.
  std::vector<Handle<GeneratorManagerController>> unlocked;
  // The handler writes to a local by reference, so it must be removed before this method ends. It
  // gathers managers that reach level 1 during the purchase call below.
  Subscription levels;
  if (auto* screen = _screen.Get(); screen && !_chests)
    if (auto* managers = screen->Managers())
      levels = managers->OnManagerLevelUp.Subscribe([&unlocked](GeneratorManagerController& manager, int level) {
        if (level == 1) unlocked.emplace_back(&manager);
      });
  auto reward = controller->PurchaseContentPack(pack);
  levels.Remove();
  if (!reward) {
    // A refused purchase has to come through here too, as the rows and the removal subscription
    // were already stopped.
    AfterChest(pack);
    return;
  }
  if (_purchaseButton) _purchaseButton->SetInteractable(false);
  if (_adButton) _adButton->SetInteractable(false);
  Handle<ManagerContentPack> opened(&pack);
  // The callback may run long after this method has returned, so it carries its own copy of the
  // unlocked list. The buttons stay disabled until it reaches AfterChest.
  auto done = [this, opened, unlocked, watch = Watch()] {
    if (!watch.Alive()) return;
    for (auto& manager : unlocked)
      if (manager && _levelUp) {
        _levelUp->Show(*manager.Get(), 1);
        // One celebration is shown, for the first gathered manager that still exists.
        break;
      }
    if (opened) AfterChest(*opened.Get());
  };
  // An ad pack that stays active can be watched again, so its availability is announced anew.
  if (pack.PurchaseWithAds() && controller->IsActive(pack))
    OnCanWatchAd(GetEngine()).Raise(pack.AdKey(), AdView::RewardedAdTypeKey);
  if (_chests) {
    std::vector<std::unique_ptr<IRewardController>> rewards;
    rewards.push_back(std::move(reward));
    _chests->OpenChests(pack, std::move(rewards), done);
  } else {
    done();
  }
}

void ManagerContentPackOfferwall::AfterChest(ManagerContentPack& pack) {
  if (_purchaseButton) _purchaseButton->SetInteractable(true);
  if (_adButton) _adButton->SetInteractable(true);
  if (auto* screen = _screen.Get()) screen->Sync();
  auto* controller = _controller.Get();
  // A pack that left the list during the purchase is replaced here, since no removal handler was
  // listening.
  if (controller && !controller->IsActive(pack)) SetRandom();
  // The Active test keeps a second handler from being added when one is already in place.
  if (controller && !_removed.Active())
    _removed = controller->OnRemoveManagerContentPack.Subscribe(*this, [this](ManagerContentPack& removed) {
      if (&removed == _contentPack.Get()) SetRandom();
    });
}

void ManagerContentPackOfferwall::OnDestroy() {
  _removed.Remove();
  _confirmed.Remove();
  _confirmHidden.Remove();
  GetEngine().Service<AssetsHelper>().ReleaseObjectFromOperation(_iconLoad);
}

}  // namespace bw
