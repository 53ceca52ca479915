// Prices paid in currencies: an amount of one currency with a discount, several prices paid together, and the
// action that raises a price's discount.
#pragma once
#include <map>

#include "primitives/economy/CurrencyController.h"
#include "primitives/holders/ConfigHolder.h"

#define BW_ECONOMY_NS BW_FRAMEWORK_NS ".Economy"

namespace bw {

struct CurrencyPriceState : IPriceState {
  explicit CurrencyPriceState(double amount) : _amount(amount) {}
  double Amount() const { return _amount; }
  double _amount;
};

class CurrencyPrice : public IPrice {
 public:
  CurrencyPrice() = default;
  CurrencyPrice(CurrencyController* currency, double baseAmmount, float substractMultiplier);
  ~CurrencyPrice() override;
  CurrencyController* Currency() const { return _currency.Get(); }
  double BaseAmount() const { return _baseAmmount; }
  float SubstractMultiplier() const { return _substractMultiplier; }
  double Ammount() const { return _baseAmmount * static_cast<double>(1.0f - _substractMultiplier); }
  bool IsFree() const { return Ammount() <= 0; }

  Subscription SubscribeCanPayChange(const Owner& owner, std::function<void(IPrice&, bool)> handler) override;
  bool UnsubscribeCanPayChange(Subscription& subscription) override;
  std::string PriceString() const override;
  bool CanPay() const override;
  void Pay() override;
  // Stops following the currency and drops every subscriber; the amount stays, so a reused price still costs.
  void Dispose() override;
  std::unique_ptr<IPriceState> GetState() const override { return std::make_unique<CurrencyPriceState>(Ammount()); }
  void Pay(const IPriceState& state) override;
  bool CanPay(const IPriceState& state) const override;
  void ImprovePriceMultiplier(float substractMultiplier);
  // The discount that one source (an improve action) holds on this price, replaced rather than added, so that
  // replaying saved levels after every load gives one step per owned level.
  void SetImprovement(const void* source, float discount);
  float Improvement(const void* source) const;

  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f("_currency", _currencyRef);
    f("_baseAmmount", "baseAmount", _baseAmmount);
    f("_substractMultiplier", _baseSubstract);
    if (auto* config = f.Config()) {
      DescribeCurrency(*config);
    } else if (f.Reading()) {
      _currency.Reset(_currencyRef.Get());
      Recompute();
      // Read from content, the currency is resolved only after the whole file.
      fields.Later("_currency", [this]() -> std::string {
        _currency.Reset(_currencyRef.Get());
        if (_countListeners > 0) {
          Watch();
          _canPay = Affordable();
        }
        return {};
      });
    }
  }

 private:
  // Config JSON carries the currency by its key, found again in the economy.
  void DescribeCurrency(ConfigFields& config);
  void Watch();
  void Unwatch() {
    _currencyWatch.Remove();
    _registerWatch.Remove();
  }
  void SetCanPay(bool canPay);
  void Recompute();
  bool Affordable() const { return _currency && _currency->Value() >= Ammount(); }

  AssetRef<CurrencyController> _currencyRef;
  Handle<CurrencyController> _currency;
  double _baseAmmount = 0;
  bool _canPay = false;
  float _baseSubstract = 0;  // authored or raised by ImprovePriceMultiplier
  float _substractMultiplier = 0;
  std::map<const void*, float> _improvements;
  int _countListeners = 0;
  Event<IPrice&, bool> _onCanPayChange;
  Subscription _currencyWatch;
  Subscription _registerWatch;
};

struct MultiplePriceState : IPriceState {
  std::vector<std::unique_ptr<IPriceState>> _priceStates;
};

class MultiplePrice : public IPrice {
 public:
  MultiplePrice() = default;
  explicit MultiplePrice(std::vector<std::unique_ptr<IPrice>> prices) : _prices(std::move(prices)) {}
  ~MultiplePrice() override;
  const std::vector<std::unique_ptr<IPrice>>& Prices() const { return _prices; }
  Subscription SubscribeCanPayChange(const Owner& owner, std::function<void(IPrice&, bool)> handler) override;
  bool UnsubscribeCanPayChange(Subscription& subscription) override;
  std::string PriceString() const override;
  bool CanPay() const override;
  void Pay() override;
  // Also stops following its parts; the parts themselves are not disposed.
  void Dispose() override;
  std::unique_ptr<IPriceState> GetState() const override;
  void Pay(const IPriceState& state) override;
  bool CanPay(const IPriceState& state) const override;
  void Describe(Fields& fields) override { BlockFields{fields}("_prices", "prices", _prices, ConfigRule::Required); }

 private:
  void WatchParts();
  void UnwatchParts();
  std::vector<std::unique_ptr<IPrice>> _prices;
  bool _canPay = false;
  int _countListeners = 0;
  Event<IPrice&, bool> _onCanPayChange;
  std::vector<Subscription> _partWatches;
};

// Something whose currency price can be discounted (the shop's time jumps).
class ICurrencyPriceable {
 public:
  virtual ~ICurrencyPriceable() = default;
  virtual CurrencyPrice& Price() = 0;
};

// Raises a price's discount by a factor per level. Authored only: its config cannot name the priceable.
class ImproveCurrencyPriceAction : public IAction {
 public:
  ICurrencyPriceable* Priceable() const { return dynamic_cast<ICurrencyPriceable*>(_priceable.Get()); }
  void SetPriceable(Asset* priceable) { _priceable.Set(priceable); }
  float ImproveFactorSubstract() const { return _improveFactorSubstract; }
  std::unique_ptr<IActionController> GetController() override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    if (f.Config() && f.Reading()) throw NotImplemented("an improve-price action exists only as an authored object");
    f.Required("_priceable", _priceable);
    f("_improveFactorSubstract", "improveFactorSubstract", _improveFactorSubstract);
  }
  float _improveFactorSubstract = 0;

 private:
  AssetRef<Asset> _priceable;
};

class ImproveCurrencyPriceActionController : public IActionController {
 public:
  explicit ImproveCurrencyPriceActionController(ImproveCurrencyPriceAction& action) : _action(action) {}
  // [level]: one more step. [to, from]: the saved levels' steps, to − from, replacing what this action held.
  bool Execute(const std::vector<double>& args) override;

 private:
  ImproveCurrencyPriceAction& _action;
};

}  // namespace bw
