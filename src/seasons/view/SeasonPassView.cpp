// The pass offer's price and purchase.
#include "seasons/view/SeasonPassView.h"

#include <fmt/format.h>

#include "monetisation/store/InAppPurchaseProduct.h"
#include "presentation/audio/GameAudioController.h"
#include "seasons/domain/SeasonEvent.h"

namespace bw {

BW_COMPONENT(SeasonPassScreen, "SeasonPassScreen");
BW_COMPONENT(SeasonPassView, "SeasonPassView");

void SeasonPassScreen::Describe(Fields& f) {
  PopupScreen::Describe(f);
  f("_priceText", _priceText);
  f("_skipDiscountText", _skipDiscountText);
  f.Action("Purchase", [this] { Purchase(); });
}

bool SeasonPassScreen::Show(std::shared_ptr<SeasonEvent> season) {
  if (IsVisible() || !season || season->GetSeasonPass().Obtained()) return false;
  _season = std::move(season);
  _purchased = false;
  _purchasing = false;
  if (_priceText)
    if (auto* product = _season->GetSeasonPass().GetInAppPurchaseProduct())
      _priceText->SetText(product->CurrentLocalizedPrice());
  if (_skipDiscountText) {
    auto& skip = _season->GetSkipTier();
    _skipDiscountText->SetParameter("VALUE", fmt::format("{}", (1 - skip.SeasonPassCostMultiplier()) * 100));
  }
  return PopupScreen::Show();
}

void SeasonPassScreen::Purchase() {
  if (!IsFullyVisible() || !_season || _purchasing) return;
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

void SeasonPassView::Show(std::shared_ptr<SeasonEvent> season, const SeasonEventViewModel& skin) {
  if (HasScreen() && Screen()->IsVisible()) return;
  _assetKey = skin.SeasonPassScreen();
  ExecuteWhenScreenIsCreate([this, season] {
    auto* screen = Screen();
    if (screen && screen->Show(season)) OnScreenShown(ViewManager::EScreen::SeasonPass);
  });
}

void SeasonPassView::HideIfVisible() {
  if (auto* screen = Screen(); screen && screen->IsVisible()) screen->Hide();
}

}  // namespace bw
