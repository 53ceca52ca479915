// The deal popup's set-up, its price and time, the one purchase it runs, and its view's queue of self-openings.
#include "monetisation/deals/DealView.h"

#include "engine/core/Log.h"
#include "framework/format/BigNumbersHelper.h"
#include "monetisation/deals/DealPurchasedView.h"
#include "monetisation/store/InAppPurchasePrice.h"
#include "monetisation/store/InAppPurchaseProductDiscountLabel.h"
#include "presentation/counters/CurrencyView.h"
#include "primitives/prices/CurrencyPrice.h"
#include "primitives/rewards/MultipleRewards.h"

namespace bw {

// Presents a deal, runs its purchase and opens popups that deals ask for themselves. DealView
// queues those requests and shows one at a time when automatic popups are allowed; its Show
// captures the price state and passes it with the deal to DealScreen. The screen uses that state
// for the price text, the button and the payment, so they agree. A successful payment opens the
// purchased popup, and one still pending when the screen closes is handed to the view, which goes
// on listening for it.
BW_COMPONENT(DealScreen, "DealScreen");
BW_COMPONENT(DealView, "DealView");

void DealScreen::Describe(Fields& fields) {
  PopupScreen::Describe(fields);
  fields("_titleTextLocalize", _titleTextLocalize);
  fields("_infoTextLocalize", _infoTextLocalize);
  fields("_icon", _icon);
  fields("_timeLeftContainer", _timeLeftContainer);
  fields("_timeLeftText", _timeLeftText);
  fields("_rewardPanels", _rewardPanels);
  fields("_priceText", _priceText);
  fields("_discountedPriceText", _discountedPriceText);
  fields("_purchaseButton", _purchaseButton);
  fields("_priceViewModelStylesheet", _priceViewModelStylesheet);
  fields("_discountLabelSlot", _discountLabelSlot);
  fields("_discountsStylesheet", _discountsStylesheet);
  fields.Action("Purchase", [this] { Purchase(); });
}

// An inactive deal shows the end text. For an active one the time is held at zero, because the
// time left can turn negative in the moment before the timer reports its end.
std::string DealScreen::TimeText(Engine& engine, DealController& deal) {
  auto& terms = engine.Service<Localization>();
  if (!deal.IsActive()) return terms.Translate("Deal_TimeInfo_End");
  // The units every other countdown shows, in both languages, so the deal and the shop read alike.
  return "<sprite name=Time> " + BigNumbersHelper::FormatAsTime(std::max(0.f, deal.ActiveTimeLeft()), false, "{0:0.#}");
}

namespace {
// An empty type that serves only as a key, giving this event its own place among the engine's
// class events.
struct DealScreenCanPurchaseEvent {};
}  // namespace

Event<DealController&>& DealScreen::OnCanPurchase(Engine& engine) {
  return engine.ClassEvent<DealScreenCanPurchaseEvent, DealController&>();
}

bool DealScreen::Show(DealController& deal, std::shared_ptr<IPriceState> priceState) {
  if (IsVisible()) return false;
  _dealController.Reset(&deal);
  _priceState = std::move(priceState);
  // The same screen can be shown again, so the mark left by an earlier purchase has to go or the
  // button would do nothing.
  _purchased = false;
  Deal& model = deal.Model();
  if (_titleTextLocalize) _titleTextLocalize->SetTerm(model.TitleTerm());
  if (_infoTextLocalize) _infoTextLocalize->SetTerm("Deal_" + model.Key() + "_PromotedDealInfo");
  SetUpRewardPanels(model);
  if (_icon) {
    if (_iconLoad) _iconLoad->Cancel();
    _iconLoad = GetEngine().Service<AssetsHelper>().SetSprite(*this, model.LargeIconKey(), _icon.Get());
  }
  RefreshPrice();
  PlaceDiscountLabel();
  if (IPrice* price = deal.Price()) {
    // Funds can change while the popup is open, so the price and the button follow each change in
    // whether it can be paid.
    _canPay.Remove();
    _canPay = price->SubscribeCanPayChange(*this, [this](IPrice&, bool) { RefreshPrice(); });
  }
  const bool timed = model.HasActiveTimer();
  if (_timeLeftContainer) _timeLeftContainer->SetActive(timed);
  _timeRoutine.Stop();
  if (timed) {
    RefreshTime();
    // Real time matches the clock the deal's timer ends on, so the countdown stays right when game
    // time is paused or scaled.
    _timeRoutine = GetEngine().Service<Routines>().Every(
        *this, 0.1, [this] { RefreshTime(); }, TimeKind::Real);
  }
  _inactive.Remove();
  // The deal may run out or be bought out while the popup is open. RedeemDeal raises OnPurchase
  // before it ends the phase, so the purchased popup is asked for before this closes the screen.
  _inactive = deal.OnInactive.Subscribe(*this, [this](DealController&) { Hide(); });
  OnCanPurchase(GetEngine()).Raise(deal);
  return Show();
}

void DealScreen::SetUpRewardPanels(Deal& deal) {
  if (_rewardPanels.empty()) return;
  auto* rewards = dynamic_cast<MultipleRewards*>(deal.Reward());
  // Content promises several rewards in one; a single one would show no line rather than stop the popup.
  if (!rewards) Log::Error("DealScreen", "the reward of " + deal.Key() + " is not a list of rewards");
  const size_t count = rewards ? rewards->Rewards().size() : 0;
  for (size_t i = 0; i < _rewardPanels.size(); ++i) {
    DealRewardPanel* panel = _rewardPanels[i].Get();
    if (!panel) continue;
    // With three panels and two rewards the third panel is switched off; with five rewards the
    // last two get no line.
    panel->GetObject().SetActive(i < count);
    if (i < count) panel->Setup(*this, rewards->Rewards()[i].get());
  }
}

void DealScreen::RefreshPrice() {
  DealController* deal = _dealController.Get();
  IPrice* price = deal ? deal->Price() : nullptr;
  if (!price) return;
  // The price's own text is the fallback; a view model in the stylesheet replaces it, working from
  // the captured state if there is one.
  std::string text = price->PriceString();
  if (auto* sheet = _priceViewModelStylesheet.Get(); sheet && sheet->HasViewModel(*price))
    text = _priceState ? sheet->GetViewModel(*price).GetPriceString(*price, *_priceState, *sheet)
                       : sheet->GetViewModel(*price).GetPriceString(*price, *sheet);
  ShowPriceText(text, _priceText.Get(), _discountedPriceText.Get());
  if (_purchaseButton) _purchaseButton->SetInteractable(_priceState ? price->CanPay(*_priceState) : price->CanPay());
}

void DealScreen::PlaceDiscountLabel() {
  // A label from the last showing may be loaded or still loading. Both are dropped first, or two
  // labels could end up in the slot.
  if (_discountLabelLoadOperation) _discountLabelLoadOperation->Cancel();
  _discountLabelLoadOperation.reset();
  if (Object* label = _discountLabel.Get()) GetEngine().Service<AssetsHelper>().ReleaseInstance(label);
  _discountLabel.Reset();
  DealController* deal = _dealController.Get();
  auto* price = deal ? dynamic_cast<InAppPurchasePrice*>(deal->Price()) : nullptr;
  const auto* state = dynamic_cast<const InAppPurchasePriceState*>(_priceState.get());
  auto* sheet = _discountsStylesheet.Get();
  // A label needs a store product, a captured state with a discount, a stylesheet and a slot;
  // without any one of them the popup simply has no label.
  if (!price || !price->IapProduct() || !state || !state->Discount() || !sheet || !_discountLabelSlot) return;
  // A discount without a style sells at its price and shows no label.
  const DiscountStyle* style = sheet->GetDiscountStyle(state->Discount()->Model().Key());
  if (!style || style->DiscountLabelTemplateKey().empty()) return;
  // Loading may finish after the product is gone, so a handle is captured and checked in the
  // callback.
  Handle<InAppPurchaseProduct> product(price->IapProduct());
  _discountLabelLoadOperation = GetEngine().Service<AssetsHelper>().Instantiate<InAppPurchaseProductDiscountLabel>(
      *this, style->DiscountLabelTemplateKey(), _discountLabelSlot.Get(),
      [this, product](InAppPurchaseProductDiscountLabel* label) {
        // The finished operation is forgotten first, so a later showing does not try to cancel it,
        // even when no label came back.
        _discountLabelLoadOperation.reset();
        if (!label) return;
        _discountLabel.Reset(&label->GetObject());
        if (product && _discountLabelSlot) label->Setup(*_discountLabelSlot, *product);
      });
}

void DealScreen::RefreshTime() {
  DealController* deal = _dealController.Get();
  // With no deal or no text to write to, the routine stops itself and does not go on ticking ten
  // times a second.
  if (!deal || !_timeLeftText) return _timeRoutine.Stop();
  _timeLeftText->SetText(TimeText(GetEngine(), *deal));
}

void DealScreen::Purchase() {
  DealController* deal = _dealController.Get();
  // _purchased is tested as well as the button because RefreshPrice can make the button
  // interactable again after the purchase.
  if (!deal || !IsVisible() || _purchased) return;
  // One listener however often the button is tapped: one payment opens one purchased popup.
  if (DealView* view = _context.Get(); view && !_purchase.Active()) view->ForgetPurchase(*deal);
  // Set before the payment starts, since the price may report it within the call. Above it, the
  // view's listener from an earlier closing was removed, or one payment would open two purchased
  // popups.
  if (!_purchase.Active())
    _purchase = deal->OnPurchase.Subscribe(
        *this, [this](DealController&, std::shared_ptr<IRewardController> reward) { OnPurchased(std::move(reward)); });
  // Pays with the state the popup displayed, not with a newly made one.
  if (_priceState) {
    deal->Purchase(*_priceState);
  } else {
    deal->Purchase();
  }
}

void DealScreen::OnPurchased(std::shared_ptr<IRewardController> reward) {
  DealController* deal = _dealController.Get();
  // Removed before Hide is called below; otherwise Hide would take the purchase for one still
  // pending and hand it to the view.
  _purchase.Remove();
  if (_purchaseButton) _purchaseButton->SetInteractable(false);
  _purchased = true;
  // Paid in a currency: the HUD's counter shows the payment, as every purchase's does.
  if (auto* price = deal ? dynamic_cast<CurrencyPrice*>(deal->Price()) : nullptr; price && price->Currency()) {
    // The amount captured at opening is the one that was paid, so it is preferred to the price's
    // current amount.
    const auto* captured = dynamic_cast<const CurrencyPriceState*>(_priceState.get());
    if (CurrencyView* counter = CurrencyView::Of(GetEngine(), price->Currency()->Model()))
      counter->Substract(captured ? captured->Amount() : price->Ammount());
  }
  DealView* view = _context.Get();
  if (view && deal)
    if (auto* purchased = view->GetDealPurchasedView()) purchased->Show(deal->Model(), std::move(reward));
  // When the purchase ended the deal, OnInactive calls Hide once more, which returns at once
  // because the screen is no longer visible.
  Hide();
}

// A payment can finish after the popup has closed. The screen stops listening and the view takes
// over, so the player still gets the purchased popup. With no purchase begun there is nothing to
// hand over.
void DealScreen::HandOverPendingPurchase() {
  if (!_purchase.Active()) return;
  _purchase.Remove();
  if (DealView* view = _context.Get(); view && _dealController) view->AwaitPurchase(*_dealController);
}

void DealScreen::Hide() {
  // Leaves a screen that is already closed alone, so the hand-over and the base class's hiding run
  // once for each showing.
  if (!IsVisible()) return;
  HandOverPendingPurchase();
  _timeRoutine.Stop();
  _inactive.Remove();
  _canPay.Remove();
  PopupScreen::Hide();
}

void DealScreen::OnDestroy() {
  _timeRoutine.Stop();
  _inactive.Remove();
  // The screen can be destroyed without Hide having run, so a pending purchase is handed over here
  // too; after a Hide this does nothing.
  HandOverPendingPurchase();
  _canPay.Remove();
  if (_iconLoad) _iconLoad->Cancel();
  if (_discountLabelLoadOperation) _discountLabelLoadOperation->Cancel();
  PopupScreen::OnDestroy();
}

void DealView::Describe(Fields& fields) {
  View<DealScreen>::Describe(fields);
  fields("_modulesManager", _modulesManager);
  fields("_dealsModule", _dealsModule);
  fields("_dealPurchasedView", _dealPurchasedView);
}

void DealView::Start() {
  // The welcome-back popup closes a deal popup open under it for good; one its offers open over it stays.
  _welcomeBack =
      GetEngine().Service<ViewManager>().OnScreenAfterChange.Subscribe(*this, [this](ViewManager::EScreen type) {
        if (type != ViewManager::EScreen::OfflineReward) return;
        if (DealScreen* screen = Screen(); screen && screen->IsVisible()) screen->Hide();
      });
  DealsModule* module = _dealsModule.Get();
  if (!module) return;
  // The controller is available only once the module is set up, so Listen runs now or on the
  // OnSetup event, whichever applies.
  if (module->IsSetup()) return Listen();
  _setup = module->OnSetup.Subscribe(*this, [this] {
    _setup.Remove();
    Listen();
  });
}

void DealView::Listen() {
  DealsModule* module = _dealsModule.Get();
  if (DealsController* deals = module ? module->Controller() : nullptr)
    _autoImpress = deals->OnDealAutoImpress.Subscribe(*this, &DealView::OnAutoImpress);
  // Requests that arrive while modules are loading stay in the queue, and this makes a fresh
  // attempt when loading is done.
  if (auto* modules = _modulesManager.Get()) _loaded = modules->WhenLoaded(*this, [this] { TryShow(); });
}

void DealView::OnAutoImpress(DealController& deal) {
  // Queued by handle, because a deal may be gone by the time its turn comes.
  _dealsToShow.emplace_back(&deal);
  if (_dealsToShow.size() == 1 && !_hideEnd.Active())
    _hideEnd = GetEngine().Service<ViewManager>().OnCurrentScreenHideEnd.Subscribe(*this, [this] { TryShow(); });
  TryShow();
}

void DealView::TryShow() {
  // A new attempt replaces the one still waiting, so several requests within 0.1 seconds lead to a
  // single try.
  _tryShow.Stop();
  _tryShow = GetEngine().Service<Routines>().Delay(*this, 0.1, [this] {
    // Entries whose deal no longer exists are dropped first, so the front one can be used without
    // a further check.
    std::erase_if(_dealsToShow, [](const auto& d) { return !d; });
    auto* modules = _modulesManager.Get();
    // Behind the welcome-back popup too, while it is on its way: the returning player sees their earnings first.
    if (_dealsToShow.empty() || !GetEngine().Service<ViewManager>().AutomaticPopupsMayOpen() ||
        (modules && !modules->IsLoaded()))
      return;
    DealController* deal = _dealsToShow.front().Get();
    // One deal is taken for each attempt. The others wait for OnCurrentScreenHideEnd, which calls
    // TryShow again after a screen has closed.
    _dealsToShow.pop_front();
    // Shown whatever the deal's state: a deal that ends at once still had its popup asked for.
    deal->AutoImpress();
    Show(*deal);
    // With the queue empty there is nothing to wait for; OnAutoImpress subscribes again when the
    // next request comes.
    if (_dealsToShow.empty()) _hideEnd.Remove();
  });
}

void DealView::Show(DealController& deal, std::shared_ptr<IPriceState> priceState) {
  // Counts each request to show the deal, whether the player or the deal itself asked, and before
  // it is known that the screen opens.
  deal.OnDealView();
  if (!priceState)
    if (IPrice* price = deal.Price()) priceState = std::shared_ptr<IPriceState>(price->GetState());
  // Has to be set before the screen is asked for in ExecuteWhenScreenIsCreate below.
  _screenPathPrefix = deal.Model().Key();
  // Creation of the screen may finish later, so the deal is checked again inside the callback
  // before it is shown.
  Handle<DealController> held(&deal);
  ExecuteWhenScreenIsCreate([this, held, priceState] {
    DealScreen* screen = Screen();
    if (screen && held && screen->Show(*held, priceState)) OnScreenShown(ViewManager::EScreen::Deal);
  });
}

void DealView::AwaitPurchase(DealController& deal) {
  // Any earlier wait for the same deal goes first, so closing the popup several times during one
  // payment leaves one listener.
  ForgetPurchase(deal);
  _pendingPurchases.emplace_back(Handle<DealController>(&deal), Subscription());
  // The handler keeps this reference, which stays valid as other entries come and go because list
  // elements do not move.
  Subscription& pending = _pendingPurchases.back().second;
  pending = deal.OnPurchase.Subscribe(
      *this, [this, &pending](DealController& paid, std::shared_ptr<IRewardController> reward) {
        // Only the subscription ends here; the entry itself stays until the next ForgetPurchase
        // clears it out, so the list is not changed while its handler runs.
        pending.Remove();
        if (auto* purchased = GetDealPurchasedView()) purchased->Show(paid.Model(), std::move(reward));
      });
}

void DealView::ForgetPurchase(DealController& deal) {
  // Done in two steps: the deal's own listeners are cut, then every entry that has no live deal or
  // no live subscription is removed, including those left by finished payments.
  for (auto& [held, pending] : _pendingPurchases)
    if (held.Get() == &deal) pending.Remove();
  _pendingPurchases.remove_if([](const auto& p) { return !p.first || !p.second.Active(); });
}

void DealView::InitializeScreen(DealScreen& screen) {
  View<DealScreen>::InitializeScreen(screen);
  // The screen needs its view to open the purchased popup and to hand over a pending payment.
  screen.SetView(*this);
}

void DealView::OnDestroy() {
  _setup.Remove();
  _welcomeBack.Remove();
  // Payments still pending lose their listener here, so none of them can call into a destroyed
  // view.
  for (auto& pending : _pendingPurchases) pending.second.Remove();
  _autoImpress.Remove();
  _loaded.Remove();
  _hideEnd.Remove();
  View<DealScreen>::OnDestroy();
}

}  // namespace bw
