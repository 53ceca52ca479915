// Currency and multiple prices: counted watching of the currency, payment, discounts and disposal.
#include "primitives/prices/CurrencyPrice.h"

#include <algorithm>
#include <cmath>

#include "framework/format/BigNumbersHelper.h"
#include "framework/modules/ModulesManager.h"
#include "primitives/economy/EconomyModule.h"

namespace bw {

// Charges currency amounts and tells listeners when a price becomes payable or stops being so. A
// currency price follows its currency only while it has listeners: the first subscription starts
// the watch and the last removal ends it. Changes of balance or discount lead to SetCanPay, which
// raises the event when the answer flips. A multiple price subscribes to its parts in the same
// counted way and joins their answers. Payment does not check the balance, so callers ask CanPay
// first; a captured state lets them pay the amount as it was at capture.
CurrencyPrice::CurrencyPrice(CurrencyController* currency, double baseAmmount, float substractMultiplier)
    : _baseAmmount(baseAmmount), _baseSubstract(substractMultiplier) {
  _currency.Reset(currency);
  Recompute();
}

CurrencyPrice::~CurrencyPrice() { Unwatch(); }

void CurrencyPrice::DescribeCurrency(ConfigFields& config) {
  std::string key = _currency ? _currency->Key() : std::string();
  config.Field("currency", key);
  // When writing, the key is all that is stored; the rest turns a key that was read back into a
  // currency.
  if (!config.Reading()) return;
  auto* economy = config.Modules() ? config.Modules()->GetModule<EconomyModule>() : nullptr;
  auto* found = economy && economy->Settings() ? economy->Settings()->GetCurrency(key) : nullptr;
  // Missing modules, economy or settings end here as well, so a price is not built from config
  // without its currency.
  if (!found) throw std::runtime_error("no currency " + key + " in the economy");
  _currency.Reset(found);
  Recompute();
}

// Adds the base discount and one per source, capped at 1 so that the amount cannot fall below 0. A
// base of 0.5 and a source of 0.25 leave a quarter of the price; 0.75 and 0.5 add up to 1.25 and
// make it free.
void CurrencyPrice::Recompute() {
  float total = _baseSubstract;
  for (auto& [source, discount] : _improvements) total += discount;
  _substractMultiplier = std::min(total, 1.0f);
}

void CurrencyPrice::Watch() {
  // Drops earlier subscriptions first, so watching again does not deliver each change twice.
  Unwatch();
  if (!_currency) return;
  _currencyWatch = _currency->OnChange.Subscribe(*this, [this](double) { SetCanPay(Affordable()); });
  // A stopped economy drops the currency's watchers; the next one that registers it is watched again.
  _registerWatch = _currency->OnRegister.Subscribe(*this, [this] {
    if (_countListeners <= 0) return;
    Watch();
    SetCanPay(Affordable());
  });
}

void CurrencyPrice::SetCanPay(bool canPay) {
  // Listeners hear about flips, not about every change of balance. The new value is stored before
  // raising, so a handler that leads back here with the same answer stops at this check.
  if (canPay == _canPay) return;
  _canPay = canPay;
  _onCanPayChange.Raise(*this, canPay);
}

Subscription CurrencyPrice::SubscribeCanPayChange(const Owner& owner, std::function<void(IPrice&, bool)> handler) {
  auto subscription = _onCanPayChange.Subscribe(owner, std::move(handler));
  if (_countListeners == 0) {
    Watch();
    // Sets the starting point without raising the event; a new listener has to ask CanPay for the
    // present answer.
    _canPay = Affordable();
  }
  ++_countListeners;
  return subscription;
}

bool CurrencyPrice::UnsubscribeCanPayChange(Subscription& subscription) {
  // Only a handler that was really still there counts: after Dispose, or twice, nothing changes.
  if (!subscription.Active()) return false;
  subscription.Remove();
  // The last listener to leave ends the watch on the currency.
  if (--_countListeners <= 0) {
    _countListeners = 0;
    Unwatch();
  }
  return true;
}

std::string CurrencyPrice::PriceString() const {
  CurrencyModel* model = _currency ? _currency->Model() : nullptr;
  CurrencyStyle* style = model ? model->GetCurrencyStyle() : nullptr;
  return style ? style->FormatCurrency(Ammount()) : BigNumbersHelper::FormatWithSuffix(Ammount(), false);
}

// Reads the balance afresh instead of returning _canPay, which is kept up to date only while
// someone listens.
bool CurrencyPrice::CanPay() const { return Affordable(); }

void CurrencyPrice::Pay() {
  // A free price takes nothing from the currency but still raises OnPay.
  if (Ammount() > 0 && _currency) _currency->Substract(Ammount());
  OnPay.Raise(*this);
}

// Takes the captured amount even if the price has changed since: captured at 80 and now discounted
// to 60, it still charges 80. A state of another price type throws std::bad_cast.
void CurrencyPrice::Pay(const IPriceState& state) {
  const auto& captured = dynamic_cast<const CurrencyPriceState&>(state);
  if (captured.Amount() > 0 && _currency) _currency->Substract(captured.Amount());
  OnPay.Raise(*this);
}

bool CurrencyPrice::CanPay(const IPriceState& state) const {
  const auto& captured = dynamic_cast<const CurrencyPriceState&>(state);
  return _currency && captured.Amount() <= _currency->Value();
}

void CurrencyPrice::Dispose() {
  Unwatch();
  _onCanPayChange.Clear();
  OnPay.Clear();
  // The handlers are gone by now, so the count has to restart; otherwise the next subscriber of a
  // reused price would not start the watch.
  _countListeners = 0;
  // Raised before its own list is cleared, so that its subscribers still hear of the disposal.
  OnDispose.Raise(*this);
  OnDispose.Clear();
}

void CurrencyPrice::ImprovePriceMultiplier(float substractMultiplier) {
  // Adds to the base for good, so repeated calls build up, unlike SetImprovement, which replaces
  // what its source held.
  _baseSubstract = std::min(_baseSubstract + substractMultiplier, 1.0f);
  Recompute();
  SetCanPay(Affordable());
}

void CurrencyPrice::SetImprovement(const void* source, float discount) {
  _improvements[source] = discount;
  Recompute();
  SetCanPay(Affordable());
}

float CurrencyPrice::Improvement(const void* source) const {
  auto it = _improvements.find(source);
  // An unknown source holds 0, which lets the improve action add its first step without a special
  // case.
  return it == _improvements.end() ? 0.f : it->second;
}

MultiplePrice::~MultiplePrice() { UnwatchParts(); }

// Makes one subscription for each part that is present, in list order; UnwatchParts depends on
// that order.
void MultiplePrice::WatchParts() {
  UnwatchParts();
  for (auto& part : _prices) {
    if (!part) continue;
    _partWatches.push_back(part->SubscribeCanPayChange(*this, [this](IPrice&, bool) {
      _canPay = CanPay();
      // Raised whenever a part flips, even if the joined answer stays the same.
      _onCanPayChange.Raise(*this, _canPay);
    }));
  }
}

void MultiplePrice::UnwatchParts() {
  size_t i = 0;
  for (auto& part : _prices) {
    if (!part) continue;
    // i counts only the parts present, matching how the watches were stored: for A, null, B the
    // watches 0 and 1 belong to A and B. Going through the part lowers its listener count, so it
    // can stop watching its currency.
    if (i < _partWatches.size()) part->UnsubscribeCanPayChange(_partWatches[i]);
    ++i;
  }
  _partWatches.clear();
}

Subscription MultiplePrice::SubscribeCanPayChange(const Owner& owner, std::function<void(IPrice&, bool)> handler) {
  auto subscription = _onCanPayChange.Subscribe(owner, std::move(handler));
  if (_countListeners == 0) WatchParts();
  ++_countListeners;
  return subscription;
}

bool MultiplePrice::UnsubscribeCanPayChange(Subscription& subscription) {
  if (!subscription.Active()) return false;
  subscription.Remove();
  if (--_countListeners <= 0) {
    _countListeners = 0;
    UnwatchParts();
  }
  return true;
}

std::string MultiplePrice::PriceString() const {
  std::string text;
  for (auto& part : _prices) {
    if (!part) continue;
    if (!text.empty()) text += " ";
    text += part->PriceString();
  }
  return text;
}

// Null parts do not block payment, and an empty list can be paid.
bool MultiplePrice::CanPay() const {
  return std::all_of(_prices.begin(), _prices.end(), [](auto& p) { return !p || p->CanPay(); });
}

void MultiplePrice::Pay() {
  for (auto& part : _prices)
    if (part) part->Pay();
  // Comes after the parts have raised their own OnPay, so listeners here find every part charged.
  OnPay.Raise(*this);
}

std::unique_ptr<IPriceState> MultiplePrice::GetState() const {
  auto state = std::make_unique<MultiplePriceState>();
  // Null parts keep a null entry, so that state and price share the same indexes when paying
  // later.
  for (auto& part : _prices) state->_priceStates.push_back(part ? part->GetState() : nullptr);
  return state;
}

void MultiplePrice::Pay(const IPriceState& state) {
  const auto& captured = dynamic_cast<const MultiplePriceState&>(state);
  for (size_t i = 0; i < _prices.size(); ++i)
    if (_prices[i]) _prices[i]->Pay(*captured._priceStates.at(i));
  OnPay.Raise(*this);
}

bool MultiplePrice::CanPay(const IPriceState& state) const {
  const auto& captured = dynamic_cast<const MultiplePriceState&>(state);
  for (size_t i = 0; i < _prices.size(); ++i)
    if (_prices[i] && !_prices[i]->CanPay(*captured._priceStates.at(i))) return false;
  return true;
}

void MultiplePrice::Dispose() {
  // Leaves the parts through their counted unsubscribe, so a part with other listeners goes on
  // watching for them.
  UnwatchParts();
  _onCanPayChange.Clear();
  OnPay.Clear();
  _countListeners = 0;
  OnDispose.Raise(*this);
  OnDispose.Clear();
}

std::unique_ptr<IActionController> ImproveCurrencyPriceAction::GetController() {
  return std::make_unique<ImproveCurrencyPriceActionController>(*this);
}
// The discount is stored under the action's address, so all controllers of one action share it and
// a replay replaces it. The level itself does not matter, only the number of steps.
bool ImproveCurrencyPriceActionController::Execute(const std::vector<double>& args) {
  ICurrencyPriceable* priceable = _action.Priceable();
  if (!priceable) return false;
  CurrencyPrice& price = priceable->Price();
  const float factor = _action.ImproveFactorSubstract();
  if (args.size() > 1) {
    // With a factor of 0.1, [3, 0] gives three steps and a discount of 0.3. A range that runs
    // backwards counts as no steps, which sets this action's discount to 0.
    const double steps = std::max(0.0, std::trunc(args[0]) - std::trunc(args[1]));
    price.SetImprovement(&_action, static_cast<float>(steps) * factor);
  } else {
    // One more step on top of what this action already holds: 0.3 becomes 0.4.
    price.SetImprovement(&_action, price.Improvement(&_action) + factor);
  }
  return true;
}

// The currency price's config lives in the framework's own namespace, unlike its price.
BW_REGISTER_BLOCK_AS(IPrice, CurrencyPrice, BW_FRAMEWORK_NS ".CurrencyPriceConfig");
BW_REGISTER_BLOCK(IPrice, MultiplePrice, BW_GAME_NS);
BW_REGISTER_BLOCK(IAction, ImproveCurrencyPriceAction, BW_ECONOMY_NS);

}  // namespace bw
