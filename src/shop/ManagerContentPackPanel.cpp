// The shop's chest panel: its look, the free chest's line, and the purchase through an ad or a confirmed price.
#include "shop/ManagerContentPackPanel.h"

#include "engine/scene/Engine.h"
#include "engine/text/Localization.h"
#include "framework/format/BigNumbersHelper.h"
#include "managers/FreeManagerContentPackModule.h"
#include "managers/ManagerContentPackOffer.h"
#include "monetisation/ads/AdView.h"
#include "monetisation/ads/RequestAdView.h"
#include "monetisation/purchase/ConfirmPurchaseView.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/tooltip/ActionFailedTooltip.h"
#include "primitives/economy/CurrencyModel.h"
#include "primitives/timers/TimerClock.h"
#include "shop/ShopScreen.h"
#include "shop/ShopView.h"

namespace bw {

// Shows one chest and turns a press into a purchase. Setup binds the pack, picks the ad or the
// price button and hooks up the events that rewrite or remove the panel. The text is kept twice:
// _description is the pack's own, and _shownDescription is what is on screen, perhaps with a
// free-chest line below it. Purchase goes through a rewarded ad, a confirmation popup or a refusal
// that scrolls to the hard currency packs. The first two hold _pending until their callback ends
// the wait, and both buy through Buy.
BW_COMPONENT(ManagerContentPackPanel, "ManagerContentPackPanel");

namespace {
// Empty tags: each gives ClassEvent its own type, so the two events stay distinct within an
// engine.
struct InteractEvent {};
struct CanWatchAdEvent {};
}  // namespace

Event<ManagerContentPack&>& ManagerContentPackPanel::OnInteract(Engine& engine) {
  return engine.ClassEvent<InteractEvent, ManagerContentPack&>();
}
Event<std::string, std::string>& ManagerContentPackPanel::OnCanWatchAd(Engine& engine) {
  return engine.ClassEvent<CanWatchAdEvent, std::string, std::string>();
}

void ManagerContentPackPanel::Describe(Fields& f) {
  f.Required("_titleTextLocalize", _titleTextLocalize);
  f.Required("_titleText", _titleText);
  f.Required("_purchaseButton", _purchaseButton);
  f.Required("_watchAdButton", _watchAdButton);
  f.Required("_priceText", _priceText);
  f.Required("_descriptionText", _descriptionText);
  f("_icon", _icon);
  f.Action("Purchase", [this] { Purchase(); });
}

void ManagerContentPackPanel::Setup(ShopScreen& screen, ManagerContentPack& pack, ManagerContentPacksModule* packs,
                                    FreeManagerContentPackModule* freePack) {
  // Held as handles and looked up again at each use, since callbacks can run after the screen or
  // the chest has gone.
  _screen.Reset(&screen);
  _contentPack.Reset(&pack);
  _managerContentPacksModule.Reset(packs);
  _freeManagerContentPackModule.Reset(freePack);
  _titleTextLocalize->SetTerm(pack.NameTerm());
  _titleText->SetColor(pack.GetColor());
  if (_icon) _iconLoad = GetEngine().Service<AssetsHelper>().SetSprite(*this, pack.IconKey(), _icon.Get());
  // Exactly one of the two buttons is active, chosen by how the chest is paid for.
  _watchAdButton->GetObject().SetActive(pack.PurchaseWithAds());
  _purchaseButton->GetObject().SetActive(!pack.PurchaseWithAds());
  if (pack.PurchaseWithAds()) {
    OnCanWatchAd(GetEngine()).Raise(pack.AdKey(), AdView::RewardedAdTypeKey);
  } else {
    _priceText->SetText(pack.PriceString());
  }
  // Filled before WhenInitialized below, because AddFreePackLine builds its text from
  // _description.
  _description = pack.Description();
  ShowDescription(_description);
  if (freePack) freePack->WhenInitialized(*this, _freeInit, [this] { AddFreePackLine(); });
  // The description and price are plain strings already put into the old language, so they are
  // fetched again. The text is shown plain first, then AddFreePackLine adds its line if this chest
  // has one.
  _language = GetEngine().Service<Localization>().OnLanguageChanged.Subscribe(*this, [this](const std::string&) {
    ManagerContentPack* shown = _contentPack.Get();
    if (!shown) return;
    _description = shown->Description();
    if (!shown->PurchaseWithAds()) _priceText->SetText(shown->PriceString());
    ShowDescription(_description);
    AddFreePackLine();
  });
  if (ManagerContentPacksController* controller = packs ? packs->Controller() : nullptr)
    _removed = controller->OnRemoveManagerContentPack.Subscribe(*this, [this](ManagerContentPack& removed) {
      // The event reports whichever chest was removed, so the address is compared and other
      // chests' panels stay.
      if (&removed == _contentPack.Get()) Hide();
    });
}

void ManagerContentPackPanel::ShowDescription(const std::string& text) {
  _shownDescription = text;
  _descriptionText->SetText(text);
}

// Covers the two chests named in the free chest's settings; another chest keeps its plain
// description. The line is added to _description, not to the shown text, so repeated calls replace
// it instead of piling up.
void ManagerContentPackPanel::AddFreePackLine() {
  FreeManagerContentPackModule* module = _freeManagerContentPackModule.Get();
  FreeManagerContentPackSettings* settings = module ? module->Settings() : nullptr;
  ManagerContentPack* pack = _contentPack.Get();
  if (!settings || !pack) return;
  auto& terms = GetEngine().Service<Localization>();
  if (pack == settings->ManagerContentPackToAdd()) {
    ShowDescription(_description + "\n" + terms.Translate("FreeManagerContentPack_Available"));
  } else if (pack == settings->ManagerContentPackToRemove()) {
    ShowDescription(_description + "\n" + CountdownLine());
    // A language change comes here again; the running countdown is stopped first so that two do
    // not rewrite the text each second.
    _countdown.Stop();
    _countdown = GetEngine().Service<Routines>().Start(*this, Countdown(), "ManagerContentPackPanel.Countdown");
  }
}

std::string ManagerContentPackPanel::CountdownLine() const {
  FreeManagerContentPackModule* module = _freeManagerContentPackModule.Get();
  FreeManagerContentPackController* controller = module ? module->Controller() : nullptr;
  // Seconds until the free chest returns, by the real clock: an end time of 1000 at 940 leaves 60.
  // At 1000 or later, or without a controller, the line shows "0s" and not a negative time.
  const double left = controller ? controller->TimerEndTime() - TimerClock::RealNow() : 0;
  const std::string time = left <= 0 ? "0s" : BigNumbersHelper::FormatAsTime(left, false);
  return BigNumbersHelper::FormatComposite(
      GetEngine().Service<Localization>().Translate("FreeManagerContentPack_Unavailable"), {}, {time});
}

Routine ManagerContentPackPanel::Countdown() {
  while (true) {
    co_await Seconds(1);
    // A hidden panel keeps the line it last showed.
    if (!GetObject().ActiveInHierarchy()) co_return;
    ShowDescription(_description + "\n" + CountdownLine());
  }
}

// A press is dropped without an event when the screen is hidden, the chest or view is gone, or an
// earlier press still waits. OnInteract is raised before the price is looked at, so it also counts
// presses that end in a refusal.
void ManagerContentPackPanel::Purchase() {
  ShopScreen* screen = _screen.Get();
  ManagerContentPack* pack = _contentPack.Get();
  ShopView* view = screen ? screen->Context() : nullptr;
  if (!screen || !screen->IsVisible() || !pack || !view || _pending) return;
  OnInteract(GetEngine()).Raise(*pack);
  // The callbacks below keep the chest as it was pressed and do not read _contentPack again, so
  // they buy that one. Handles let them notice if it or the shop has gone.
  Handle<ManagerContentPack> pressed(pack);
  Handle<ShopView> shop(view);
  if (pack->PurchaseWithAds()) {
    AdView* ads = view->GetAdView();
    if (!ads) return;
    // Set after the check for an ad view, because the ad's callback is what clears it: set
    // earlier, a missing view would leave the button dead. Set before the call, so a callback that
    // runs during it is not overwritten.
    _pending = true;
    Handle<ManagerContentPackPanel> self(this);
    ads->ShowRewardedAd(
        pack->AdKey(),
        [self, shop, pressed](bool rewarded) {
          if (self) self->_pending = false;
          // A watched ad pays its chest even if the chest it was for has left the shop meanwhile.
          if (rewarded && pressed) Buy(shop.Get(), *pressed.Get());
        },
        false);
    return;
  }
  CurrencyController* currency = pack->Currency();
  CurrencyView* counter = view->HardCurrencyView();
  // The price must fit both the real balance and the amount the counter shows. With 120 owned but
  // 80 shown, a price of 100 is refused; without a counter the balance alone decides.
  const bool affordable =
      currency && pack->Price() <= currency->Value() && (!counter || pack->Price() <= counter->CurrencyValue());
  ConfirmPurchaseView* confirm = view->GetConfirmPurchaseView();
  if (affordable && confirm) {
    _pending = true;
    Handle<ConfirmPurchaseView> popup(confirm);
    _confirmed = confirm->OnConfirm.Subscribe(*this, [this, pressed, shop, popup] {
      ManagerContentPack* chest = pressed.Get();
      CurrencyController* pays = chest ? chest->Currency() : nullptr;
      // Still affordable on the committed balance, or the popup stays open and nothing is bought.
      if (!chest || (chest->Price() > 0 && (!pays || chest->Price() > pays->Value()))) return;
      // Dropped before buying, so a second confirmation cannot buy the chest again.
      _confirmed.Remove();
      Buy(shop.Get(), *chest);
      if (popup) popup->Hide();
    });
    // On this path _pending is cleared when the popup reports that it is hidden, whether or not it
    // was confirmed. Both subscriptions end there, so a later use of the popup does not reach this
    // chest.
    _confirmHidden = confirm->OnHide.Subscribe(*this, [this] {
      _confirmed.Remove();
      _confirmHidden.Remove();
      _pending = false;
    });
    confirm->Show(_icon ? _icon->GetSprite() : nullptr, pack->Name(), pack->Description(), pack->PriceString());
    return;
  }
  // Reached when the price is not affordable or there is no popup to confirm it. _pending was not
  // set, so the next press is handled at once.
  CurrencyModel* model = currency ? currency->Model() : nullptr;
  if (ActionFailedTooltip* tooltip = view->NotEnoughCurrencyTooltip(); tooltip && model && model->GetCurrencyStyle())
    tooltip->ShowNotEnoughCurrency(std::vector<const CurrencyStyle*>{model->GetCurrencyStyle()});
  screen->SnapTo(EStoreGroup::HardCurrencyPacks);
}

void ManagerContentPackPanel::Buy(ShopView* view, ManagerContentPack& pack) {
  ManagerContentPacksModule* module = view ? view->GetManagerContentPacksModule() : nullptr;
  ManagerContentPacksController* controller = module ? module->Controller() : nullptr;
  if (!controller) return;
  // Read before the purchase, along with a handle to the chest, for the check at the end: an ad is
  // offered again if the chest still exists and is still active.
  const bool ad = pack.PurchaseWithAds();
  Handle<ManagerContentPack> bought(&pack);
  auto reward = controller->PurchaseContentPack(pack);
  // No reward means that nothing was bought, so no chest opens and no ad is offered.
  if (!reward) return;
  if (IManagerChestOpener* chests = view->ChestOpener()) {
    std::vector<std::unique_ptr<IRewardController>> rewards;
    rewards.push_back(std::move(reward));
    chests->OpenChests(pack, std::move(rewards), {});
  }
  if (ad && bought && controller->IsActive(*bought))
    OnCanWatchAd(view->GetEngine()).Raise(bought->AdKey(), AdView::RewardedAdTypeKey);
}

void ManagerContentPackPanel::Hide() {
  if (ShopScreen* screen = _screen.Get()) screen->RemoveContentPack(*this);
}

// Public and also run by OnDestroy, so it has to bear a second call: _iconLoad is reset after the
// cancel and is then skipped.
void ManagerContentPackPanel::Dispose() {
  _removed.Remove();
  _freeInit.Remove();
  _language.Remove();
  // A panel that leaves mid-purchase leaves the popup without handlers on it.
  _confirmed.Remove();
  _confirmHidden.Remove();
  _countdown.Stop();
  if (_iconLoad) _iconLoad->Cancel();
  _iconLoad.reset();
}

}  // namespace bw
