// Currency conditions, the set-value action and the currency reward.
#include "primitives/economy/CurrencyBlocks.h"

#include <cmath>

#include "framework/modules/ModulesManager.h"

namespace bw {
namespace {

// Turns currencies into conditions, an action and a reward. In config a currency is a pair of
// keys, resolved through the modules manager while reading, and a failed lookup throws. Condition
// controllers listen to the currency's OnChange, update their progress and then run Check, which
// completes them once. The action commits its value at once, whereas the reward adds to the
// pending amount and leaves the commit to the currency's own sync.
CurrencyController* FindCurrency(ModulesManager* modules, const std::string& economyKey, const std::string& key) {
  auto* economy = modules ? modules->GetModule<EconomyModule>(economyKey) : nullptr;
  auto* currency = economy && economy->Settings() ? economy->Settings()->GetCurrency(key) : nullptr;
  if (!currency) throw std::runtime_error("no currency " + key + " in economy module " + economyKey);
  return currency;
}

std::string ModuleKeyOf(CurrencyController* currency) {
  return currency && currency->Context() ? currency->Context()->Key() : std::string();
}

// The equation gets no arguments; without an equation the target is 0.
double CalcValue(IEquation* equation) { return equation ? equation->Calc({}) : 0; }

}  // namespace

void CurrencyConfig(ConfigFields& config, AssetRef<CurrencyController>& currency, const char* economyKey) {
  // A given economyKey wins even when the currency belongs to another economy; otherwise the key
  // is empty if there is no currency or context.
  std::string economy = economyKey ? economyKey : ModuleKeyOf(currency.Get());
  std::string key = currency ? currency->Key() : std::string();
  config.Field("economyModule", economy);
  config.Field("currency", key);
  // Runs only on reading, after both keys are filled in. FindCurrency throws before Set is
  // reached, so a bad pair leaves the reference as it was.
  if (config.Reading()) currency.Set(FindCurrency(config.Modules(), economy, key));
}

void CurrencyValueCondition::DescribeCondition(Fields& fields, bool unidirectional) {
  BlockFields f(fields);
  f.Required("_currency", _currency);
  if (auto* config = f.Config()) {
    CurrencyConfig(*config, _currency);
    bool never = false;
    if (unidirectional) config->Field("unidirectional", never);
  }
  f("_valueEquation", "valueEquation", _valueEquation, ConfigRule::Required);
}

CurrencyValueCondition::CurrencyValueCondition(EconomyModule* economy, std::unique_ptr<IEquation> valueEquation,
                                               const std::string& keyCurrency)
    : _valueEquation(std::move(valueEquation)) {
  // Without an economy or its settings the currency stays unset; the controller then starts at 0
  // and watches nothing.
  if (economy && economy->Settings()) _currency.Set(economy->Settings()->GetCurrency(keyCurrency));
}
std::unique_ptr<IConditionController> CurrencyValueCondition::GetController() {
  // The target is calculated once, here, and then stays fixed until Reset. Progress starts at the
  // committed balance, not the pending one.
  return std::make_unique<CurrencyValueConditionController>(*this, CalcValue(_valueEquation.get()),
                                                            Currency() ? Currency()->Value() : 0);
}
std::unique_ptr<IConditionController> CurrencyValueCondition::GetController(double completeValue, double progress) {
  return std::make_unique<CurrencyValueConditionController>(*this, completeValue, progress);
}
std::unique_ptr<IConditionController> ChangeCurrencyValueCondition::GetController() {
  // Starts from 0 rather than from the balance, because only changes after the start count.
  return std::make_unique<ChangeCurrencyValueConditionController>(*this, CalcValue(_valueEquation.get()), 0);
}
std::unique_ptr<IConditionController> ChangeCurrencyValueCondition::GetController(double completeValue,
                                                                                  double progress) {
  return std::make_unique<ChangeCurrencyValueConditionController>(*this, completeValue, progress);
}
CurrencyValueConditionController::CurrencyValueConditionController(CurrencyValueCondition& condition,
                                                                   double completeValue, double progress)
    : _condition(condition), _completeValue(completeValue), _progress(progress) {}

bool CurrencyValueConditionController::Start() {
  if (_disposed) return false;
  // Removed first so that a second Start does not count each change twice.
  _watch.Remove();
  if (auto* currency = _condition.Currency())
    _watch = currency->OnChange.Subscribe(*this, [this](double delta) { Changed(delta); });
  return Check();
}

void CurrencyValueConditionController::Changed(double) {
  auto* currency = _condition.Currency();
  // Progress is a high-water mark: after reaching 100, a fall to 60 and a rise to 80 change
  // nothing, and only a balance above 100 moves it.
  if (_disposed || !currency || !(_progress < currency->Value())) return;
  _progress = currency->Value();
  if (!RaiseAndSurvive(OnProgress)) return;
  Check();
}

bool CurrencyValueConditionController::Check() {
  if (_completed) return true;
  if (_disposed || !Reached()) return false;
  // Set before raising, so a nested Check from a handler does not raise OnComplete again.
  _completed = true;
  if (!RaiseAndSurvive(OnComplete)) return false;
  // Reads the field instead of returning true, since a handler may have called Reset.
  return _completed;
}

void CurrencyValueConditionController::Reset() {
  _completed = false;
  // Takes the target from the equation again, also when the controller was built with an explicit
  // complete value.
  _completeValue = CalcValue(_condition.ValueEquation());
  _progress = 0;
}

void CurrencyValueConditionController::Dispose() {
  _disposed = true;
  OnProgress.Clear();
  OnComplete.Clear();
  _watch.Remove();
}

void ChangeCurrencyValueConditionController::Changed(double delta) {
  // Only changes in the target's direction count. For a target of -50, changes of -20, +10 and -30
  // give progress 20, 20 and 50, which completes it.
  if (_disposed || delta == 0 || std::signbit(delta) != std::signbit(_completeValue)) return;
  _progress += std::abs(delta);
  if (!RaiseAndSurvive(OnProgress)) return;
  Check();
}

std::unique_ptr<IActionController> SetCurrencyValueAction::GetController() {
  return std::make_unique<SetCurrencyValueActionController>(*this);
}
bool SetCurrencyValueActionController::Execute(const std::vector<double>&) {
  CurrencyController* currency = _action.Currency();
  EconomyModule* economy = currency ? currency->Context() : nullptr;
  if (!economy || !economy->IsInitialized()) return false;
  // Set changes only the pending value; one of the two syncs below commits it in the same call.
  currency->Set(_action._currencyValue);
  if (_action._silent) {
    // Commits without raising OnChange, so controllers watching the currency do not notice this
    // change.
    currency->SyncSilent();
  } else {
    currency->Sync();
  }
  // _saveAsync has no effect unless _save is set, and the action still succeeds when there is no
  // persistence.
  if (_action._save && economy->Persistence()) {
    if (_action._saveAsync) {
      economy->Persistence()->SaveAsync();
    } else {
      economy->Persistence()->Save();
    }
  }
  return true;
}

std::unique_ptr<IRewardController> CurrencyReward::GetController() {
  return std::make_unique<CurrencyRewardController>(*this);
}
void CurrencyRewardController::Take() {
  CurrencyController* currency = Currency();
  if (!currency) return;
  // Uses the controller's own amount, which Multiply may have scaled, so the reward block itself
  // keeps its configured value.
  if (_currencyValue > 0) currency->Add(_currencyValue);
  if (auto* economy = currency->Context(); economy && economy->Persistence())
    economy->Persistence()->WaitAndSaveAsync();
}

BW_REGISTER_BLOCK(ICondition, CurrencyValueCondition, BW_ECONOMY_NS);
BW_REGISTER_BLOCK(ICondition, ChangeCurrencyValueCondition, BW_ECONOMY_NS);
BW_REGISTER_BLOCK(IAction, SetCurrencyValueAction, BW_ECONOMY_NS);
BW_REGISTER_BLOCK(IReward, CurrencyReward, BW_ECONOMY_NS);

}  // namespace bw
