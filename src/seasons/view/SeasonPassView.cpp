// The pass offer's price and purchase.
#include "seasons/view/SeasonPassView.h"

#include "framework/format/BigNumbersHelper.h"
#include "managers/ManagerInfoView.h"
#include "monetisation/store/Discount.h"
#include "monetisation/store/InAppPurchasePrice.h"
#include "monetisation/store/InAppPurchaseProduct.h"
#include "monetisation/store/InAppPurchaseProductDiscountLabel.h"
#include "presentation/audio/GameAudioController.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/view/SeasonEventPassRewardsPopup.h"

namespace bw {

// Sells the season pass: the view brings up the offer screen, and the screen prices the pass, buys
// it and can open a rewards popup over itself. Show takes the season, resets the purchase flags
// and fills in the texts before the base class shows the popup. The discount label and the rewards
// popup load on their own, so the screen tracks both the pending load and the finished instance of
// each, and lets them go when it is destroyed.
BW_COMPONENT(SeasonPassScreen, "SeasonPassScreen");
BW_COMPONENT(SeasonPassView, "SeasonPassView");

void SeasonPassScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_discountedPriceText", _discountedPriceText);
  f("_priceText", _priceText);
  f("_title", _title);
  f("_reward2Description", _reward2Description);
  f("_discountLabelSlot", _discountLabelSlot);
  f("_discountsStylesheet", _discountsStylesheet);
  f("_priceViewModelStylesheet", _priceViewModelStylesheet);
  f.Action("Purchase", [this] { Purchase(); });
  f.Action("OpenSeasonEventPassRewardsPopup", [this] { OpenSeasonEventPassRewardsPopup(); });
}

void SeasonPassScreen::OpenSeasonEventPassRewardsPopup() {
  // A load under way counts as an open popup, so quick taps cannot stack two. A load that
  // completed without a popup lets the next tap try again.
  if (!IsFullyVisible() || !_season || _successPopup || (_successPopupLoad && !_successPopupLoad->Completed())) return;
  _successPopupLoad = GetEngine().Service<AssetsHelper>().Instantiate<SeasonEventPassRewardsPopup>(
      *this, "SeasonEventPassRewardsPopup", &GetObject(), [this](SeasonEventPassRewardsPopup* popup) {
        if (!popup || !_season) return;
        _successPopup.Reset(popup);
        // Once hidden, the popup is forgotten: Back reaches the offer again, and a later tap loads
        // a new popup.
        popup->onHidden = [this] { _successPopup.Reset(); };
        std::vector<SeasonRewardTier*> tiers;
        for (auto& tier : _season->SeasonRewardTiers()) tiers.push_back(tier.get());
        auto* context = _context.Get();
        // The callback goes through the handle, so it does nothing if the popup is gone by the
        // time it runs.
        popup->Setup(
            tiers,
            [this] {
              if (auto* shown = _successPopup.Get()) shown->Show();
            },
            context ? context->GetManagerInfoView() : nullptr);
      });
}

bool SeasonPassScreen::Back() {
  // Back closes the rewards popup first, and the offer only on the next press.
  if (auto* popup = _successPopup.Get()) {
    popup->Hide();
    return true;
  }
  return PopupScreen::Back();
}

void SeasonPassScreen::OnDestroy() {
  ReleaseDiscountLabel();
  if (_successPopupLoad && !_successPopupLoad->Completed()) _successPopupLoad->Cancel();
  if (auto* popup = _successPopup.Get()) GetEngine().Service<AssetsHelper>().ReleaseInstance(&popup->GetObject());
  _successPopup.Reset();
}

bool SeasonPassScreen::Show(std::shared_ptr<SeasonEvent> season) {
  // An owned pass has nothing to offer; the false also keeps the view from reporting the screen as
  // shown.
  if (IsVisible() || !season || season->GetSeasonPass().Obtained()) return false;
  _season = std::move(season);
  _purchased = false;
  _purchasing = false;
  ShowPrice();
  if (_title) _title->SetParameter("VALUE", std::to_string(_season->SeasonNumber()));
  // The price of the next skip as the pass would make it: 10, or 12.5.
  if (_reward2Description) {
    auto& skip = _season->GetSkipTier();
    // For example, a cost of 25 with a multiplier of 0.5 is shown as 12.5.
    _reward2Description->SetParameter(
        "CURRENCY_PRICE", BigNumbersHelper::FormatGeneral(skip.CurrentCost() * skip.SeasonPassCostMultiplier()));
  }
  return PopupScreen::Show();
}

void SeasonPassScreen::ShowPrice() {
  // The offer can be shown more than once, so the last label goes first; otherwise two could share
  // the slot.
  ReleaseDiscountLabel();
  InAppPurchaseProduct* product = _season->GetSeasonPass().GetInAppPurchaseProduct();
  const bool discounted = product && product->IsCoveredByDiscount();
  ShowProductPrice(product, _priceViewModelStylesheet.Get(), _priceText.Get(), _discountedPriceText.Get());
  auto* sheet = _discountsStylesheet.Get();
  if (!discounted || !sheet || !_discountLabelSlot) return;
  // A discount without a style sells at its price and shows no label.
  const DiscountStyle* style = sheet->GetDiscountStyle(product->Discount()->Model().Key());
  if (!style || style->DiscountLabelTemplateKey().empty()) return;
  // The label arrives later, when the product may be gone; the handle is then empty, where a raw
  // pointer would dangle.
  Handle<InAppPurchaseProduct> held(product);
  _discountLabelLoadOperation = GetEngine().Service<AssetsHelper>().Instantiate<InAppPurchaseProductDiscountLabel>(
      *this, style->DiscountLabelTemplateKey(), _discountLabelSlot.Get(),
      [this, held](InAppPurchaseProductDiscountLabel* label) {
        _discountLabelLoadOperation.reset();
        if (!label) return;
        // Kept before the label is set up, so it can be released even when its product or slot is
        // gone.
        _discountLabel.Reset(&label->GetObject());
        if (held && _discountLabelSlot) label->Setup(*_discountLabelSlot, *held);
      });
}

void SeasonPassScreen::ReleaseDiscountLabel() {
  // Without the cancel, a label still loading could arrive after the price it belongs to has been
  // replaced.
  if (_discountLabelLoadOperation) _discountLabelLoadOperation->Cancel();
  _discountLabelLoadOperation.reset();
  if (Object* label = _discountLabel.Get()) GetEngine().Service<AssetsHelper>().ReleaseInstance(label);
  _discountLabel.Reset();
}

void SeasonPassScreen::Purchase() {
  // One purchase at a time: the flag stays up until the result arrives, and a failed or missing
  // result lowers it so the player can try again.
  if (!IsFullyVisible() || !_season || _purchasing) return;
  // The season can end while the offer is open; the tap then closes it and starts no purchase.
  if (_season->Ended()) return Hide();
  _purchasing = true;
  _season->GetSeasonPass().Purchase([this, watch = Watch()](const InAppPurchaseResult* result) {
    // The pass itself is already granted and saved; a closed offer has nothing left to do.
    if (!watch.Alive()) return;
    _purchasing = false;
    if (!result || !result->IsSuccess()) return;
    _purchased = true;
    if (auto* audio = GameAudioController::Instance(GetEngine())) audio->PlayDealPurchaseSfx();
    Hide();
  });
}

void SeasonPassView::Describe(Fields& f) {
  View<SeasonPassScreen>::Describe(f);
  f("_managerInfoView", _managerInfoView);
}

void SeasonPassView::InitializeScreen(SeasonPassScreen& screen) {
  View<SeasonPassScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void SeasonPassView::Show(std::shared_ptr<SeasonEvent> season, const SeasonEventViewModel& skin) {
  if (HasScreen() && Screen()->IsVisible()) return;
  _assetKey = skin.SeasonPassScreen();
  // The captured pointer keeps the season alive until the screen exists. The screen can still
  // refuse it, for instance when the pass has been obtained meanwhile, and then nothing is
  // reported as shown.
  ExecuteWhenScreenIsCreate([this, season] {
    auto* screen = Screen();
    if (screen && screen->Show(season)) OnScreenShown(ViewManager::EScreen::SeasonPass);
  });
}

void SeasonPassView::HideIfVisible() {
  // Does nothing when there is no screen yet or it is already hidden.
  if (auto* screen = Screen(); screen && screen->IsVisible()) screen->Hide();
}

}  // namespace bw
