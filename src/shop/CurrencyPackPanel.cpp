// A currency pack's panel texts and its store purchase, granted once per paid answer whatever became of the shop.
#include "shop/CurrencyPackPanel.h"

#include "engine/scene/Engine.h"
#include "engine/text/Localization.h"
#include "framework/assets/AssetsHelper.h"
#include "monetisation/store/Discount.h"
#include "monetisation/store/InAppPurchasePrice.h"
#include "monetisation/store/InAppPurchaseProductDiscountLabel.h"
#include "monetisation/store/InAppPurchasesModule.h"
#include "presentation/audio/GameAudioController.h"
#include "presentation/counters/CurrencyView.h"
#include "primitives/economy/CurrencyModel.h"
#include "shop/ShopView.h"

namespace bw {

// Fills a pack's shop panel and runs its purchase. Setup binds the screen and the pack, writes the
// texts, and starts loading the icon and any discount label. Purchase asks the store, grants the
// pack when a paid answer comes, and only then lets a surviving panel play its effects. Dispose
// cancels the loads and releases the label, and also runs on destruction.
BW_COMPONENT(CurrencyPackPanel, "CurrencyPackPanel");

namespace {
// An empty type that serves only as the key of this event within the engine.
struct CanPurchaseEvent {};
}  // namespace

Event<CurrencyPack&>& CurrencyPackPanel::OnCanPurchase(Engine& engine) {
  return engine.ClassEvent<CanPurchaseEvent, CurrencyPack&>();
}

void CurrencyPackPanel::Describe(Fields& fields) {
  fields("_purchaseButtonText", _purchaseButtonText);
  fields("_discountedPriceText", _discountedPriceText);
  fields("_iconImage", _iconImage);
  fields("_infoText", _infoText);
  fields("_tagPanel", _tagPanel);
  fields("_tagText", _tagText);
  fields("_discountTagSlot", _discountTagSlot);
  fields("_discountsStylesheet", _discountsStylesheet);
  fields("_priceViewModelStylesheet", _priceViewModelStylesheet);
  fields.Action("Purchase", [this] { Purchase(); });
}

// Does nothing until Setup has bound a pack. A pack without a currency shows its bare amount, such
// as "500".
void CurrencyPackPanel::WriteNumbers() {
  CurrencyPack* pack = _currencyPack.Get();
  if (!_infoText || !pack) return;
  CurrencyController* currency = pack->Currency();
  _infoText->SetText(currency ? CurrencyView::FormatCurrencyWithTint(*currency, pack->RewardValue(), false, {}, {})
                              : std::to_string(pack->RewardValue()));
}

void CurrencyPackPanel::Setup(ShopScreen& screen, CurrencyPack& currencyPack) {
  _screen.Reset(&screen);
  _currencyPack.Reset(&currencyPack);
  InAppPurchaseProduct* product = currencyPack.Product();
  // Without a product this stays null, and Purchase then refuses to start.
  _productData = product ? &product->CurrentProductData() : nullptr;
  WriteNumbers();
  if (_iconImage) _iconLoad = currencyPack.SetIcon(*_iconImage);
  if (product && product->IsCoveredByDiscount()) PlaceDiscountLabel(*product);
  ShowProductPrice(product, _priceViewModelStylesheet.Get(), _purchaseButtonText.Get(), _discountedPriceText.Get());
  if (currencyPack.Tag() != CurrencyPack::ETag::None && _tagPanel) {
    _tagPanel->SetActive(true);
    if (_tagText) {
      // The tag's number indexes the enum's names: MostPopular is 1, which gives the key
      // "GemsPack_Tag_MostPopular".
      const std::string name(EnumNamesOf<CurrencyPack::ETag>()[static_cast<size_t>(currencyPack.Tag())]);
      _tagText->SetText(GetEngine().Service<Localization>().Translate("GemsPack_Tag_" + name));
    }
  }
  OnCanPurchase(GetEngine()).Raise(currencyPack);
}

void CurrencyPackPanel::PlaceDiscountLabel(InAppPurchaseProduct& product) {
  auto* sheet = _discountsStylesheet.Get();
  const auto& discount = product.Discount();
  if (!sheet || !discount || !_discountTagSlot) return;
  // A discount without a style sells at its price and shows no label.
  const DiscountStyle* style = sheet->GetDiscountStyle(discount->Model().Key());
  if (!style || style->DiscountLabelTemplateKey().empty()) return;
  // The label arrives later, so the product is held by handle and checked again before the label
  // is set up.
  Handle<InAppPurchaseProduct> held(&product);
  _discountLabelLoad = GetEngine().Service<AssetsHelper>().Instantiate<InAppPurchaseProductDiscountLabel>(
      *this, style->DiscountLabelTemplateKey(), _discountTagSlot.Get(),
      [this, held](InAppPurchaseProductDiscountLabel* label) {
        // The load is over, so it is forgotten here; from now on Dispose has an instance to
        // release, tracked in _discountLabel, rather than a load to cancel.
        _discountLabelLoad.reset();
        if (!label) return;
        _discountLabel.Reset(&label->GetObject());
        if (held && _discountTagSlot) label->Setup(*_discountTagSlot, *held);
      });
}

void CurrencyPackPanel::Purchase() {
  ShopScreen* screen = _screen.Get();
  CurrencyPack* pack = _currencyPack.Get();
  ShopView* view = screen ? screen->Context() : nullptr;
  InAppPurchasesModule* store = view ? view->GetInAppPurchasesModule() : nullptr;
  // All that the purchase needs is checked before the store is asked, so a closed shop or a pack
  // without a product starts no payment.
  if (!screen || !screen->IsVisible() || !pack || !_productData || !store) return;
  Engine* engine = &GetEngine();
  // The shop and the panel may both be gone when the store answers, so the callback holds them by
  // handle and captures the engine separately for the grant.
  Handle<ShopModule> shop(view->GetShopModule());
  Handle<CurrencyPackPanel> self(this);
  _productData->Purchase(*store, [engine, shop, self, pack](const InAppPurchaseResult* result) {
    // A refusal (a second tap while the store is busy) or a failure grants nothing.
    if (!result || !result->IsSuccess()) return;
    // Exactly one of the two grants runs: the controller's while the shop module lives, the static
    // one otherwise.
    ShopController* controller = shop ? shop->Controller() : nullptr;
    if (controller) {
      controller->PurchaseCurrencyPack(*pack);
    } else {
      ShopController::GrantCurrencyPack(engine, *pack);
    }
    // The panel shows the amount itself through its counter effect, so returning here keeps the
    // direct Add below from also running.
    if (self) return self->ShowGranted(*pack);
    // No panel to fly from: the counter takes the amount at once.
    CurrencyController* currency = pack->Currency();
    if (CurrencyView* counter = currency ? CurrencyView::Of(*engine, currency->Model()) : nullptr)
      counter->Add(pack->RewardValue());
  });
}

// Called after the grant, so whatever is missing here, such as a counter, audio or the screen,
// costs only the effect and not the currency.
void CurrencyPackPanel::ShowGranted(CurrencyPack& pack) {
  Engine& engine = GetEngine();
  CurrencyController* currency = pack.Currency();
  if (CurrencyView* counter = currency ? CurrencyView::Of(engine, currency->Model()) : nullptr) {
    // The currency flies from the price text when there is one, otherwise from the panel itself.
    const glm::vec3 from = _purchaseButtonText ? _purchaseButtonText->GetObject().Position() : GetObject().Position();
    counter->CurrencyExplossion(pack.RewardValue(), from, nullptr);
  }
  if (auto* audio = GameAudioController::Instance(engine))
    audio->PlayCurrencyExplossionSfx(currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr);
  if (ShopScreen* screen = _screen.Get()) screen->CurrencyPackPurchase(pack);
  OnCanPurchase(engine).Raise(pack);
}

void CurrencyPackPanel::Dispose() {
  // Each load is cancelled before it is forgotten, so its callback does not reach a panel that is
  // being taken down. Everything is reset as well, so the second call from OnDestroy finds nothing
  // left to do.
  if (_iconLoad) _iconLoad->Cancel();
  _iconLoad.reset();
  if (_discountLabelLoad) _discountLabelLoad->Cancel();
  _discountLabelLoad.reset();
  if (Object* label = _discountLabel.Get()) GetEngine().Service<AssetsHelper>().ReleaseInstance(label);
  _discountLabel.Reset();
}

}  // namespace bw
