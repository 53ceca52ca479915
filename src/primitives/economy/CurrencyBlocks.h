// Currencies as blocks: a balance to reach, an amount earned or spent, setting a value, and granting an amount.
#pragma once
#include "primitives/economy/EconomyModule.h"
#include "primitives/holders/ConfigHolder.h"
#include "primitives/prices/CurrencyPrice.h"

namespace bw {

// Config JSON carries a block's currency as two members, economyModule and currency: the keys of its economy
// and its own. A pair that names no currency fails the rebuild. economyKey, when given, is written in place of
// the currency's own economy.
void CurrencyConfig(ConfigFields& config, AssetRef<CurrencyController>& currency, const char* economyKey = nullptr);

// The balance of a currency has reached the value of an equation that reads no argument.
class CurrencyValueCondition : public ICondition {
 public:
  CurrencyValueCondition() = default;
  CurrencyValueCondition(EconomyModule* economy, std::unique_ptr<IEquation> valueEquation,
                         const std::string& keyCurrency);
  CurrencyController* Currency() const { return _currency.Get(); }
  IEquation* ValueEquation() const { return _valueEquation.get(); }
  void SetCurrency(CurrencyController* currency) { _currency.Set(currency); }
  void SetValueEquation(std::unique_ptr<IEquation> equation) { _valueEquation = std::move(equation); }
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;
  void Describe(Fields& fields) override { DescribeCondition(fields, false); }

 protected:
  // A change condition's config also carries "unidirectional", always false and never read.
  void DescribeCondition(Fields& fields, bool unidirectional);
  AssetRef<CurrencyController> _currency;
  std::unique_ptr<IEquation> _valueEquation;
};

class CurrencyValueConditionController : public ConditionControllerBase {
 public:
  CurrencyValueConditionController(CurrencyValueCondition& condition, double completeValue, double progress);
  ~CurrencyValueConditionController() override { Dispose(); }
  double Progress() const override { return _progress; }
  double CompleteValue() const override { return _completeValue; }
  bool Check() override;
  bool Start() override;
  void Stop() override { _watch.Remove(); }
  void Reset() override;
  void Dispose() override;

 protected:
  virtual void Changed(double delta);
  virtual bool Reached() const { return _completeValue <= _progress; }
  CurrencyValueCondition& _condition;
  double _completeValue;
  double _progress;
  bool _completed = false;
  Subscription _watch;
};

// A total amount earned (positive complete value) or spent (negative), counted from its start.
class ChangeCurrencyValueCondition : public CurrencyValueCondition {
 public:
  ChangeCurrencyValueCondition() = default;
  ChangeCurrencyValueCondition(EconomyModule* economy, std::unique_ptr<IEquation> valueEquation,
                               const std::string& currencyKey)
      : CurrencyValueCondition(economy, std::move(valueEquation), currencyKey) {}
  std::unique_ptr<IConditionController> GetController() override;
  std::unique_ptr<IConditionController> GetController(double completeValue, double progress) override;
  void Describe(Fields& fields) override { DescribeCondition(fields, true); }
};

class ChangeCurrencyValueConditionController : public CurrencyValueConditionController {
 public:
  using CurrencyValueConditionController::CurrencyValueConditionController;
  double CompleteValue() const override { return std::abs(_completeValue); }

 protected:
  void Changed(double delta) override;
  // Against the magnitude, also when resumed from a saved signed value.
  bool Reached() const override { return std::abs(_completeValue) <= _progress; }
};

class SetCurrencyValueAction : public IAction {
 public:
  SetCurrencyValueAction() = default;
  SetCurrencyValueAction(CurrencyController* currency, double value, bool silent, bool save, bool saveAsync)
      : _currencyValue(value), _silent(silent), _save(save), _saveAsync(saveAsync) {
    _currency.Set(currency);
  }
  CurrencyController* Currency() const { return _currency.Get(); }
  std::unique_ptr<IActionController> GetController() override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f.Required("_currency", _currency);
    if (auto* config = f.Config()) CurrencyConfig(*config, _currency);
    f("_currencyValue", "currencyValue", _currencyValue);
    f("_silent", "silent", _silent);
    f("_save", "save", _save);
    f("_saveAsync", "saveAsync", _saveAsync);
  }
  double _currencyValue = 0;
  bool _silent = false;
  bool _save = false;
  bool _saveAsync = false;

 private:
  AssetRef<CurrencyController> _currency;
};

class SetCurrencyValueActionController : public IActionController {
 public:
  explicit SetCurrencyValueActionController(SetCurrencyValueAction& action) : _action(action) {}
  // Refused while the economy is not initialised; commits at once rather than in the late frame.
  bool Execute(const std::vector<double>& args) override;

 private:
  SetCurrencyValueAction& _action;
};

class CurrencyReward : public IReward {
 public:
  CurrencyReward() = default;
  CurrencyReward(CurrencyController* currency, double value) : _currencyValue(value) { _currency.Set(currency); }
  CurrencyController* Currency() const { return _currency.Get(); }
  void SetCurrency(CurrencyController* currency) { _currency.Set(currency); }
  double CurrencyValue() const { return _currencyValue; }
  const std::string& ViewKey() const { return _viewKey; }
  std::unique_ptr<IRewardController> GetController() override;
  void Describe(Fields& fields) override {
    BlockFields f(fields);
    f.Required("_currency", _currency);
    // Remote documents have always named this reward's economy "Economy".
    if (auto* config = f.Config()) CurrencyConfig(*config, _currency, "Economy");
    f("_currencyValue", "currencyValue", _currencyValue);
    f("_viewKey", _viewKey);
  }
  double _currencyValue = 0;
  std::string _viewKey;

 private:
  AssetRef<CurrencyController> _currency;
};

class CurrencyRewardController : public IRewardController {
 public:
  explicit CurrencyRewardController(CurrencyReward& reward) : _reward(reward), _currencyValue(reward.CurrencyValue()) {}
  CurrencyReward& Reward() const { return _reward; }
  CurrencyController* Currency() const { return _reward.Currency(); }
  double CurrencyValue() const { return _currencyValue; }
  // Adds the amount when positive, and asks for the economy's debounced save either way.
  void Take() override;
  void Multiply(double amount) override { _currencyValue *= amount; }

 private:
  CurrencyReward& _reward;
  double _currencyValue;
};

}  // namespace bw
