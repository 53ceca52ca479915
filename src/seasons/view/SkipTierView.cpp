// Buying a season level for its price, or saying what is short.
#include "seasons/view/SkipTierView.h"

#include "presentation/audio/GameAudioController.h"
#include "presentation/counters/CurrencyView.h"
#include "primitives/economy/CurrencyController.h"
#include "seasons/domain/SeasonEvent.h"

namespace bw {

// Shows the price of the next season level and carries out its purchase. The view waits until its
// screen exists, then passes it the season; the screen writes the price and opens. A tap on the
// button either pays and closes the popup, or shows the view's tooltip and leaves it open. The
// screen holds the season until its hide animation ends.
BW_COMPONENT(SkipTierScreen, "SkipTierScreen");
BW_COMPONENT(SkipTierView, "SkipTierView");

void SkipTierScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_purchaseButtonText", _purchaseButtonText);
  f("_purchaseButton", _purchaseButton);
  f.Action("Purchase", [this] { Purchase(); });
}

bool SkipTierScreen::Show(std::shared_ptr<SeasonEvent> season) {
  // A popup already open keeps its season and price, and the false result tells the view not to
  // report a new showing.
  if (IsVisible() || !season) return false;
  _season = std::move(season);
  _purchased = false;
  auto& skip = _season->GetSkipTier();
  if (_purchaseButtonText) {
    auto* currency = skip.PurchaseCurrency();
    auto* style = currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
    // Without a currency style the price is cut to a whole number, so 1500.9 reads 1500.
    _purchaseButtonText->SetText(style ? style->FormatCurrency(skip.CurrentCost())
                                       : std::to_string(static_cast<long long>(skip.CurrentCost())));
  }
  // Named with its class because this class's own Show without arguments only returns false.
  return PopupScreen::Show();
}

void SkipTierScreen::Purchase() {
  // Taps that come while the popup is not fully visible buy nothing.
  if (!IsFullyVisible() || !_season) return;
  // A season that ended under the popup sells nothing more.
  if (_season->Ended()) return Hide();
  auto& skip = _season->GetSkipTier();
  auto* audio = GameAudioController::Instance(GetEngine());
  if (!skip.CanAfford()) {
    if (auto* tooltip = _view ? _view->GetActionFailedTooltip() : nullptr) {
      auto* currency = skip.PurchaseCurrency();
      auto* style = currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
      tooltip->ShowNotEnoughCurrency(std::vector<const CurrencyStyle*>{style});
    }
    if (audio) audio->PlayWarningSfx();
    return;
  }
  // Cost and currency are read before buying, so that the counter drops by the price paid whatever
  // CurrentCost returns afterwards.
  const double cost = skip.CurrentCost();
  auto* currency = skip.PurchaseCurrency();
  if (!skip.Purchase()) return;
  // The counter drops at once; the economy commits the spend at the end of the frame.
  if (CurrencyView* counter = currency ? CurrencyView::Of(GetEngine(), currency->Model()) : nullptr)
    counter->Substract(cost);
  if (audio) audio->PlayDealPurchaseSfx();
  // Set before Hide because PlaysCloseSound reads it: after a purchase the close sound stays
  // silent.
  _purchased = true;
  Hide();
}

void SkipTierView::Describe(Fields& f) {
  View<SkipTierScreen>::Describe(f);
  f("_actionFailedTooltip", _actionFailedTooltip);
}

void SkipTierView::InitializeScreen(SkipTierScreen& screen) {
  View<SkipTierScreen>::InitializeScreen(screen);
  screen.Setup(*this);
}

void SkipTierView::Show(std::shared_ptr<SeasonEvent> season) {
  // The season is captured by value, which keeps it alive until the screen has been created.
  ExecuteWhenScreenIsCreate([this, season] {
    auto* screen = Screen();
    if (screen && screen->Show(season)) OnScreenShown(ViewManager::EScreen::SkipTier, false);
  });
}

void SkipTierView::HideIfVisible() {
  if (auto* screen = Screen(); screen && screen->IsVisible()) screen->Hide();
}

}  // namespace bw
