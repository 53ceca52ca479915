// Production rewards: finding the module a time jump pays from, paying it, and the authored line rewards.
#include "production/actions/ProductionRewards.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/modules/ModulesManager.h"
#include "framework/scenes/ScenesManager.h"
#include "monetisation/deals/DealRewardPanel.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

// Turns authored rewards into controllers whose Take acts on production: a time jump goes to a
// module's controller, and the other two go to a single line. For a time jump the module is looked
// up anew on each query and each Take, so the preview and the payment follow whichever restaurant
// is current at that moment. The reward holds the settings, while its controller holds the factor
// and the last amount paid. Where the module, model or controller is absent, Take does nothing.
TimeJumpReward::TimeJumpReward(MergeableGeneratorsModule* module, EconomyModule* economy,
                               const std::vector<std::string>& currencies, int time, bool useCurrent)
    : _useCurrentGeneratorsModule(useCurrent), _time(time) {
  _generatorsModule.Set(module);
  if (!useCurrent) return;
  for (auto& key : currencies) {
    CurrencyController* currency = economy && economy->Settings() ? economy->Settings()->GetCurrency(key) : nullptr;
    _availableRewardCurrencies.emplace_back().Set(currency);
  }
}

void TimeJumpReward::Describe(Fields& f) {
  // Config JSON takes its own path, because there the module and currencies are written as keys
  // instead of references.
  if (auto* config = BlockFields(f).Config()) return DescribeConfig(*config);
  f("_useCurrentGeneratorsModule", _useCurrentGeneratorsModule);
  f("_availableRewardCurrencies", _availableRewardCurrencies);
  // Left out where the reward pays the current restaurant.
  f("_generatorsModule", _generatorsModule);
  f("_time", _time);
  f("_viewKey", _viewKey);
}

void TimeJumpReward::DescribeConfig(ConfigFields& config) {
  // With the flag set the key is left empty, so a fixed module isn't written beside the
  // currencies.
  std::string module = !_useCurrentGeneratorsModule && _generatorsModule ? _generatorsModule->Key() : std::string();
  std::vector<std::string> currencies;
  // A missing currency is written as an empty key, which keeps the positions of the others.
  if (_useCurrentGeneratorsModule)
    for (auto& c : _availableRewardCurrencies) currencies.push_back(c ? c->Key() : "");
  config.Field("generatorsModule", module);
  config.Field("time", _time);
  config.Field("useCurrentGeneratorsModule", _useCurrentGeneratorsModule);
  config.Field("availableRewardCurrencies", currencies);
  // Writing ends here; what follows turns the keys just read back into references.
  if (!config.Reading()) return;
  ModulesManager* modules = config.Modules();
  _generatorsModule.Set(modules && !module.empty() ? modules->GetModule<MergeableGeneratorsModule>(module) : nullptr);
  // Cleared first, so reading into a reward that already has currencies replaces them instead of
  // appending.
  _availableRewardCurrencies.clear();
  if (!_useCurrentGeneratorsModule) return;
  auto* economy = modules ? modules->GetModule<EconomyModule>() : nullptr;
  for (auto& key : currencies)
    _availableRewardCurrencies.emplace_back().Set(economy && economy->Settings() ? economy->Settings()->GetCurrency(key)
                                                                                 : nullptr);
}

// Returns null when no listed currency leads to an engine, when there is no current modules
// manager, or when no module collects a listed currency. Callers must test the result.
MergeableGeneratorsModule* TimeJumpReward::GeneratorsModule() const {
  if (!_useCurrentGeneratorsModule) return _generatorsModule.Get();
  // The reward knows no engine of its own; its currencies' economy runs on the current one.
  Engine* engine = nullptr;
  // The assignment inside the condition is intended: the loop stops at the first currency whose
  // context gives an engine.
  for (auto& c : _availableRewardCurrencies)
    if (c && c->Context() && (engine = c->Context()->GetEngine())) break;
  if (!engine) return nullptr;
  ModulesManager* list = engine->Service<ScenesManager>().CurrentModulesManager();
  if (!list) return nullptr;
  for (auto* module : list->GetModules<MergeableGeneratorsModule>()) {
    CurrencyController* collect = module->Settings() ? module->Settings()->CollectCurrency() : nullptr;
    // Needed before the comparison below, since an empty entry in the currency list would equal a
    // null collect currency and pick the wrong module.
    if (!collect) continue;
    // Compares the controllers themselves, not their keys.
    const bool listed = std::any_of(_availableRewardCurrencies.begin(), _availableRewardCurrencies.end(),
                                    [&](auto& c) { return c.Get() == collect; });
    if (listed) return module;
  }
  return nullptr;
}

// The income before any multiplier; the reward controller applies its own factor. With no module
// or no running controller the answer is 0.
double TimeJumpReward::GetReward() const {
  auto* module = GeneratorsModule();
  return module && module->Controller() ? module->Controller()->GetTimeJumpIncome(static_cast<float>(_time)) : 0;
}

std::unique_ptr<IRewardController> TimeJumpReward::GetController() {
  return std::make_unique<TimeJumpRewardController>(*this);
}

// If GetReward gives 200, Multiply(2) followed by Multiply(3) makes the factor 6 and this value
// 1200. Nothing is paid and RewardValue doesn't change.
double TimeJumpRewardController::CalcRewardValue() const { return _reward.GetReward() * _factor; }

void TimeJumpRewardController::Take() {
  auto* module = _reward.GeneratorsModule();
  // Leaving here keeps the previous RewardValue, which is 0 if nothing has been paid yet.
  if (!module || !module->Controller()) return;
  // The factor goes into the jump itself, and what TimeJump returns is recorded as the amount, not
  // the earlier preview.
  _rewardValue = module->Controller()->TimeJump(static_cast<float>(_reward.Time()), _factor);
}

std::unique_ptr<IRewardController> UnlockGeneratorReward::GetController() {
  return std::make_unique<UnlockGeneratorRewardController>(*this);
}
// The line is reached through the model at the time of taking, so a model with no running
// controller means that nothing is unlocked.
void UnlockGeneratorRewardController::Take() {
  if (auto* model = _action._mergeableGeneratorModel.Get())
    if (auto* line = model->Controller()) line->Unlock();
}
// Opening a line has no amount to scale, so the call is logged as an error and Take behaves as
// before.
void UnlockGeneratorRewardController::Multiply(double) {
  Log::Error("UnlockGeneratorRewardController", "UnlockGeneratorRewardController Multiply not supported");
}

std::unique_ptr<IRewardController> UpgradeBaseLevelReward::GetController() {
  return std::make_unique<UpgradeBaseLevelRewardController>(*this);
}
// Each call asks the line for one base level upgrade.
void UpgradeBaseLevelRewardController::Take() {
  if (auto* model = _action._mergeableGeneratorModel.Get())
    if (auto* line = model->Controller()) line->UpgradeBaseLevel();
}
// The factor is dropped after logging: a call with 2 still leaves Take making a single upgrade.
void UpgradeBaseLevelRewardController::Multiply(double) {
  Log::Error("UpgradeBaseLevelRewardController", "UpgradeBaseLevelRewardController Multiply not supported");
}

// A deal's time jump reads as the income it would pay now.
[[maybe_unused]] const bool kTimeJumpDealValue =
    DealRewardPanel::AddValueText([](IReward& reward) -> std::optional<std::string> {
      auto* jump = dynamic_cast<TimeJumpReward*>(&reward);
      // Rewards of other types get no text from this function.
      if (!jump) return std::nullopt;
      return BigNumbersHelper::FormatWithSuffix(jump->GetReward());
    });

BW_REGISTER_BLOCK(IReward, TimeJumpReward, BW_GAME_NS ".Generators");
BW_REGISTER_TYPE(IReward, UnlockGeneratorReward, "UnlockGeneratorReward");
BW_REGISTER_TYPE(IReward, UpgradeBaseLevelReward, "UpgradeBaseLevelReward");

}  // namespace bw
