// A store price: payable once the store has connected, paid through the product's current store product.
#include "monetisation/store/InAppPurchasePrice.h"

#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "framework/modules/ModulesManager.h"
#include "monetisation/store/InAppPurchasesModule.h"

namespace bw {

// Sells a product for store money and builds the text of its price. The first subscriber to the
// can-pay change starts a chain that waits for the module, then for the store connection, and
// raises the change. Paying goes through the product, and a successful result raises OnPay. A
// price state records the discount at one moment, so that a popup's text and its sale can keep to
// the same product. The view model writes one price or two, and ShowPriceText picks the text
// object to suit.
BW_REGISTER_BLOCK(IPrice, InAppPurchasePrice, BW_FRAMEWORK_NS ".InAppPurchases");
BW_REGISTER_TYPE(IPriceViewModel, InAppPurchasePriceViewModel, "InAppPurchasePriceViewModel");
[[maybe_unused]] static const bool kPriceName = ViewModelTypeNames::Register<InAppPurchasePrice>("InAppPurchasePrice");

InAppPurchasePrice::InAppPurchasePrice(InAppPurchasesModule* module, InAppPurchaseProduct* product) {
  _inAppPurchasesModule.Set(module);
  _iapProduct.Set(product);
}

InAppPurchasePrice::~InAppPurchasePrice() {
  _initWatch.Remove();
  _connectWatch.Remove();
}

void InAppPurchasePrice::Describe(Fields& fields) {
  BlockFields f(fields);
  if (auto* config = f.Config()) return DescribeProduct(*config);
  f("_inAppPurchasesModule", _inAppPurchasesModule);
  f("_iapProduct", _iapProduct);
}

// Stores the product as its key. Reading finds it again through the module's settings and throws
// if it is missing; both references are set after that check, so a failed read leaves the price as
// it was.
void InAppPurchasePrice::DescribeProduct(ConfigFields& config) {
  std::string key = _iapProduct ? _iapProduct->Key() : std::string();
  config.Field("productKey", key);
  if (!config.Reading()) return;
  auto* module = config.Modules() ? config.Modules()->GetModule<InAppPurchasesModule>() : nullptr;
  auto* product = module && module->Settings() ? module->Settings()->GetProductByKey(key) : nullptr;
  if (!product) throw std::runtime_error("no in-app product " + key);
  _inAppPurchasesModule.Set(module);
  _iapProduct.Set(product);
}

Subscription InAppPurchasePrice::SubscribeCanPayChange(const Owner& owner, std::function<void(IPrice&, bool)> handler) {
  Init();
  return _onCanPayChange.Subscribe(owner, std::move(handler));
}

bool InAppPurchasePrice::UnsubscribeCanPayChange(Subscription& subscription) {
  // Read before Remove, which would otherwise make the answer false for a live subscription.
  const bool active = subscription.Active();
  subscription.Remove();
  return active;
}

// Runs once, however many handlers subscribe, until Dispose clears the flag.
void InAppPurchasePrice::Init() {
  if (_initialized) return;
  _initialized = true;
  InAppPurchasesModule* module = _inAppPurchasesModule.Get();
  if (!module) return;
  module->WhenInitialized(*this, _initWatch, [this] { WatchConnect(); });
}

void InAppPurchasePrice::WatchConnect() {
  InAppPurchasesModule* module = _inAppPurchasesModule.Get();
  IInAppPurchasesProvider* provider = module ? module->Controller() : nullptr;
  if (!provider) return;
  if (provider->IsConnected()) {
    _onCanPayChange.Raise(*this, true);
    return;
  }
  _connectWatch = provider->OnConnect.Subscribe(*this, [this] {
    // One notice is enough: the watch removes itself, so a later reconnection raises nothing here.
    // CanPay reads the connection afresh at each call.
    _connectWatch.Remove();
    _onCanPayChange.Raise(*this, true);
  });
}

std::string InAppPurchasePrice::PriceString() const {
  return _iapProduct ? _iapProduct->CurrentLocalizedPrice() : std::string();
}

bool InAppPurchasePrice::CanPay() const {
  InAppPurchasesModule* module = _inAppPurchasesModule.Get();
  return module && module->IsInitialized() && module->Controller() && module->Controller()->IsConnected();
}

void InAppPurchasePrice::Pay() {
  if (!_iapProduct) return;
  // The purchase may end after this price is gone, so the callback checks the watch before
  // touching it.
  _iapProduct->Purchase([this, watch = Watch()](const InAppPurchaseResult* result) {
    if (watch.Alive()) OnEnd(result);
  });
}

void InAppPurchasePrice::Pay(const IPriceState& state) {
  auto* product = _iapProduct.Get();
  auto* module = _inAppPurchasesModule.Get();
  if (!product || !module) return;
  const auto* captured = dynamic_cast<const InAppPurchasePriceState*>(&state);
  // A popup opened during a discount keeps selling the discount product, even after the discount ended.
  ProductData& data = captured && captured->Discount() && product->HasDiscountProduct() ? product->DiscountProductData()
                                                                                        : product->MainProductData();
  data.Purchase(*module, [this, watch = Watch()](const InAppPurchaseResult* result) {
    if (watch.Alive()) OnEnd(result);
  });
}

// A purchase that never started (null) and one that failed both end silently; listeners of OnPay
// hear of success alone.
void InAppPurchasePrice::OnEnd(const InAppPurchaseResult* result) {
  if (result && result->IsSuccess()) OnPay.Raise(*this);
}

std::unique_ptr<IPriceState> InAppPurchasePrice::GetState() const {
  return std::make_unique<InAppPurchasePriceState>(_iapProduct ? _iapProduct->Discount() : nullptr);
}

// Drops handlers and watches before telling OnDispose listeners, then drops those as well. With
// _initialized cleared, a later subscription starts the store watch again.
void InAppPurchasePrice::Dispose() {
  _onCanPayChange.Clear();
  OnPay.Clear();
  _initWatch.Remove();
  _connectWatch.Remove();
  _initialized = false;
  OnDispose.Raise(*this);
  OnDispose.Clear();
}

// For a main price of 9.99 and a discount price of 4.99, the result is 9.99 inside the
// original-price style, a line break, then 4.99. Without a discount it is the main price alone.
std::string InAppPurchasePriceViewModel::Compose(InAppPurchaseProduct& product, bool discounted) const {
  if (!discounted) return product.MainLocalizedPrice();
  return "<style=" + _originalPriceStyle + ">" + product.MainLocalizedPrice() + "</style>\n" +
         product.DiscountLocalizedPrice();
}

void ShowPriceText(const std::string& text, Text* plain, Text* discounted) {
  // Compose puts the line break between the two prices.
  const bool twoPrices = text.find('\n') != std::string::npos;
  // Both texts receive the same string and exactly one is active, so the layout can differ for one
  // price and two. Either may be null.
  if (plain) {
    plain->GetObject().SetActive(!twoPrices);
    plain->SetText(text);
  }
  if (discounted) {
    discounted->GetObject().SetActive(twoPrices);
    discounted->SetText(text);
  }
}

void ShowProductPrice(InAppPurchaseProduct* product, const PriceViewModelStylesheet* sheet, Text* plain,
                      Text* discounted) {
  // Used when there is no stylesheet, or none of its view models fits this price. A null product
  // gives an empty string, which counts as one price and shows the plain text.
  const InAppPurchasePriceViewModel fallback;
  const auto* found =
      sheet ? dynamic_cast<const InAppPurchasePriceViewModel*>(sheet->ViewModelOf<InAppPurchasePrice>()) : nullptr;
  const InAppPurchasePriceViewModel& viewModel = found ? *found : fallback;
  ShowPriceText(product ? viewModel.GetProductPriceString(*product) : std::string(), plain, discounted);
}

std::string InAppPurchasePriceViewModel::GetPriceString(IPrice& price, PriceViewModelStylesheet&) {
  auto* iap = dynamic_cast<InAppPurchasePrice*>(&price);
  auto* product = iap ? iap->IapProduct() : nullptr;
  // Without a state, the discount is judged as it stands now. A price of another type, or one
  // without a product, falls back to its own string.
  return product ? Compose(*product, product->IsCoveredByDiscount()) : price.PriceString();
}

std::string InAppPurchasePriceViewModel::GetPriceString(IPrice& price, IPriceState& state, PriceViewModelStylesheet&) {
  auto* iap = dynamic_cast<InAppPurchasePrice*>(&price);
  auto* product = iap ? iap->IapProduct() : nullptr;
  const auto* captured = dynamic_cast<InAppPurchasePriceState*>(&state);
  if (!product) return price.PriceString();
  // The same test as in Pay with a state, so the popup shows the discount price exactly when it
  // would sell the discount product.
  return Compose(*product, captured && captured->Discount() && product->HasDiscountProduct());
}

}  // namespace bw
