// Special improvements: set-up from the save, replay, purchases, remote values, the level reward and the cost action.
#include "primitives/improvements/SpecialImprovementsModule.h"

#include <cmath>

#include "engine/core/Log.h"
#include "framework/modules/ModulesManager.h"
#include "framework/persistence/SavedTogether.h"
#include "primitives/economy/EconomyModule.h"
#include "primitives/economy/IconLoader.h"
#include "primitives/holders/ConfigJson.h"

namespace bw {

// Turns a list of authored models into running improvements and keeps their levels, prices and
// effects in step. Module set-up first lets the settings apply a remote document to the models,
// then builds one improvement per model and gives it its saved level and price; initialisation
// later replays the mechanics for those levels. Purchases and level rewards meet in Upgrade, which
// runs the mechanic per level, reprices and asks for a save. The cost action is itself a mechanic:
// it reaches back through the module's controller and scales the prices of one or all
// improvements.
void SpecialImprovementModel::Setup(std::unique_ptr<IAction> mechanic, std::unique_ptr<IEquation> upgradeCost,
                                    int maxLevel) {
  _mechanic = std::move(mechanic);
  _upgradeCost = std::move(upgradeCost);
  _maxLevel = maxLevel;
}

OperationPtr SpecialImprovementModel::SetIcon(Image& image) const { return LoadIconInto(image, Key() + "Icon"); }

// Created on first use and then kept, because a controller may carry state from one level to the
// next, as the cost action's multiplier does. Without a model or mechanic it returns null and
// looks again on the next call.
IActionController* SpecialImprovement::MechanicController() {
  if (!_mechanicController && _model && _model->Mechanic()) _mechanicController = _model->Mechanic()->GetController();
  return _mechanicController.get();
}

void SpecialImprovement::Setup() { Setup(nullptr); }

// Null data means nothing was saved under this model's key, so the improvement starts at level 0.
// Sets the level and price but runs no mechanic; that is left to Init.
void SpecialImprovement::Setup(const SpecialImprovementData* data) {
  _level = data ? data->Level() : 0;
  UpgradeNextLevelCost();
}

void SpecialImprovement::Init() {
  // Level 0 has no effect to replay, so the mechanic's controller is not even created here.
  if (_level <= 0) return;
  // Replays levels 0 up to the saved one; a mechanic whose target is not ready refuses for this run.
  if (auto* mechanic = MechanicController()) mechanic->Execute({static_cast<double>(_level), 0});
}

void SpecialImprovement::UpgradeMechanics() {
  // A single argument means one new step; the two-argument form in Init means a whole range, and
  // the cost action's Execute tells them apart by the number of arguments.
  if (auto* mechanic = MechanicController()) mechanic->Execute({static_cast<double>(_level)});
}

// The equation receives the level owned now, so at level 2 it prices the step to level 3. If it
// gives 100 and the multiplier is 0.5, the price is 50. A missing model or equation gives 0.
void SpecialImprovement::UpgradeNextLevelCost() {
  IEquation* cost = _model ? _model->UpgradeCost() : nullptr;
  _nextLevelUpgradeCost = (cost ? cost->Calc({static_cast<double>(_level)}) : 0) * _purchaseCostMultiplier;
}

// Raises the level before running the mechanic, which therefore sees the new level. The price is
// left as it was, so callers must run UpgradeNextLevelCost afterwards.
void SpecialImprovement::GainLevel() {
  _level += 1;
  UpgradeMechanics();
}

void SpecialImprovement::LevelUp() {
  GainLevel();
  UpgradeNextLevelCost();
}

void SpecialImprovement::Upgrade(int levelAmount) {
  // Zero or negative amounts change nothing and request no save; a reward multiplied down to 0
  // ends here.
  if (levelAmount <= 0) return;
  // From level 2 with levelAmount 3, the mechanic runs with 3, 4 and 5.
  for (int i = 0; i < levelAmount; ++i) GainLevel();
  // Once is enough, since the price depends on the final level and multiplier. It has to follow
  // the loop because a mechanic may have changed that multiplier on the way.
  UpgradeNextLevelCost();
  if (_context && _context->Persistence()) _context->Persistence()->SaveAsync({});
}

bool SpecialImprovement::BuyUpgrade() {
  auto* settings = _context ? _context->Settings() : nullptr;
  CurrencyController* currency = settings ? settings->UpgradeCurrency() : nullptr;
  // A price equal to the balance can be paid. A non-null currency also proves that _context is
  // set, which the next line relies on.
  if (!currency || _nextLevelUpgradeCost > currency->Value()) return false;
  // Lives until the function returns, so the save requests for the levels and for the currency are
  // both made within its scope.
  const SavedTogether purchase(_context->GetEngine());
  // Must come before Upgrade, which overwrites _nextLevelUpgradeCost with the price of the
  // following level.
  currency->Substract(_nextLevelUpgradeCost);
  Upgrade(1);
  // The balance belongs to the currency's own module, so the save requested inside Upgrade for the
  // levels does not stand in for this one.
  if (auto* economy = currency->Context(); economy && economy->Persistence()) economy->Persistence()->SaveAsync();
  return true;
}

void SpecialImprovement::ImproveUpgradeCost(float multiplier) {
  _purchaseCostMultiplier *= multiplier;
  _nextLevelUpgradeCost *= multiplier;
}

// Matches by pointer, not by key. A null model matches nothing and is logged with an empty name.
// The result stays owned by this controller.
SpecialImprovement* SpecialImprovementsController::GetSpecialImprovement(const SpecialImprovementModel* model) const {
  for (auto& improvement : _specialImprovements)
    if (model && improvement->Model() == model) return improvement.get();
  Log::Error("SpecialImprovementsController", "Not found " + (model ? model->Key() : std::string()));
  return nullptr;
}

void SpecialImprovementsController::Init() {
  for (auto& improvement : _specialImprovements) improvement->Init();
}

// The index is a position among the built improvements. Null models are skipped while building, so
// for models A, null, B index 1 is B. An index out of range is logged and changes nothing.
void SpecialImprovementsController::ImproveUpgradeCost(int improveIndex, float multiplier) {
  if (improveIndex < 0 || improveIndex >= static_cast<int>(_specialImprovements.size())) {
    Log::Error("SpecialImprovementsController", "No improvement at index " + std::to_string(improveIndex));
    return;
  }
  _specialImprovements[static_cast<size_t>(improveIndex)]->ImproveUpgradeCost(multiplier);
}

void SpecialImprovementsController::ImproveUpgradeCost(float multiplier) {
  for (auto& improvement : _specialImprovements) improvement->ImproveUpgradeCost(multiplier);
}

// Rebuilds the whole list from the running improvements, level 0 included, so entries whose model
// is no longer listed drop out. Without a controller the record stays empty.
void SpecialImprovementsSaveData::Fill(SpecialImprovementsModule& module) {
  _specialImprovements.clear();
  if (!module.Controller()) return;
  for (auto& improvement : module.Controller()->SpecialImprovements()) {
    auto& entry = _specialImprovements.emplace_back();
    entry._key = improvement->Model() ? improvement->Model()->Key() : std::string();
    entry._level = improvement->Level();
  }
}

// The returned pointer leads into this record's vector and is valid only while that vector is
// unchanged. Null tells the caller to start at level 0.
const SpecialImprovementData* SpecialImprovementsSaveData::GetCardDataByKey(const std::string& key) const {
  for (auto& entry : _specialImprovements)
    if (entry.Key() == key) return &entry;
  return nullptr;
}

void SpecialImprovementsSettings::Describe(Fields& f) {
  PersistenceSettings::Describe(f);
  f("_specialImprovements", _specialImprovements);
  f.Required("_upgradeCurrency", _upgradeCurrency);
  f("_remoteConfig", _remoteConfig);
  f("_useRemoteConfig", _useRemoteConfig);
}

SpecialImprovementModel* SpecialImprovementsSettings::GetSpecialImprovementModel(const std::string& key) const {
  for (auto& model : _specialImprovements)
    if (model && model->Key() == key) return model.Get();
  return nullptr;
}

void SpecialImprovementsSettings::Setup(SpecialImprovementsModule& module) {
  if (_isSetup) return;
  if (_useRemoteConfig) {
    if (auto* remote = _remoteConfig.Get())
      FromJson(remote->GetStringValue(module.Key() + "Settings"), module.GetModulesManager());
  }
  // Set even when the remote configuration is off, absent or empty, so a later set-up with the
  // same settings asset does not try again.
  _isSetup = true;
}

void SpecialImprovementsSettings::FromJson(const std::string& json, ModulesManager* modules) {
  // An absent key reads as an empty string; the models then keep their present values.
  if (json.empty()) return;
  Guarded("SpecialImprovementsSettings", [&] {
    SpecialImprovementsConfig config;
    // Throws on malformed text before FromConfig runs, so a document that cannot be read changes
    // no model.
    ReadConfigJson(json, config);
    FromConfig(config, modules);
  });
}

void SpecialImprovementsSettings::FromConfig(const SpecialImprovementsConfig& config, ModulesManager* modules) {
  static const SpecialImprovementModelConfig none;
  for (auto& ref : _specialImprovements) {
    SpecialImprovementModel* model = ref.Get();
    if (!model) continue;
    const SpecialImprovementModelConfig* entry = &none;
    for (auto& c : config.modelConfigs) {
      // The first entry with the model's key wins; later duplicates are ignored.
      if (c.key == model->Key()) {
        entry = &c;
        break;
      }
    }
    // Build both replacements before touching the model, so a failing holder leaves it whole.
    auto mechanic = entry->mechanicConfig.IsValid() ? entry->mechanicConfig.Get(modules) : nullptr;
    auto cost = entry->costEquationConfig.IsValid() ? entry->costEquationConfig.Get() : nullptr;
    // Setup overwrites all three values, so a block without a replacement is taken out and handed
    // straight back; passing null instead would delete it.
    if (!mechanic) mechanic = model->TakeMechanic();
    if (!cost) cost = model->TakeUpgradeCost();
    model->Setup(std::move(mechanic), std::move(cost), entry->maxLevel);
  }
}

void SpecialImprovementsModule::SetupParts(SpecialImprovementsSettings& settings) {
  // Must run before the improvements are built, since each one is priced at once from its model's
  // equation.
  settings.Setup(*this);
  SetupEachPart();
  const SpecialImprovementsSaveData& record = Persistence()->Data();
  for (auto& model : settings.SpecialImprovements()) {
    if (!model) continue;
    auto& improvement =
        Controller()->SpecialImprovements().emplace_back(std::make_unique<SpecialImprovement>(*model.Get(), *this));
    // A model without a saved entry passes null and starts at level 0.
    improvement->Setup(record.GetCardDataByKey(model->Key()));
  }
  // Has to follow the loop: record refers to this manager's own data, and the levels must be
  // copied out of it first.
  Persistence()->Clear();
}

// Looks the improvement up once and copies the amount, so Multiply leaves the reward itself
// unchanged. Without a module or its controller the pointer stays null and Take does nothing.
SpecialImprovementLevelRewardController::SpecialImprovementLevelRewardController(SpecialImprovementLevelReward& reward)
    : _levelAmount(reward.LevelAmount()) {
  auto* module = reward.Module();
  if (module && module->Controller()) _specialImprovement = module->Controller()->GetSpecialImprovement(reward.Model());
}
void SpecialImprovementLevelRewardController::Take() {
  if (_specialImprovement) _specialImprovement->Upgrade(_levelAmount);
}
void SpecialImprovementLevelRewardController::Multiply(double amount) {
  // Drops the fraction on each call, so results do not add up across calls: 1 times 1.5 gives 1,
  // and 1.5 again still gives 1.
  _levelAmount = static_cast<int>(std::trunc(_levelAmount * amount));
}
std::unique_ptr<IRewardController> SpecialImprovementLevelReward::GetController() {
  return std::make_unique<SpecialImprovementLevelRewardController>(*this);
}
std::unique_ptr<IActionController> ImproveSpecialImprovementUpgradeCostAction::GetController() {
  return std::make_unique<ImproveSpecialImprovementUpgradeCostActionController>(*this);
}
bool ImproveSpecialImprovementUpgradeCostActionController::Execute(const std::vector<double>& args) {
  SpecialImprovementsModule* module = _action.Module();
  // Refusing leaves the multiplier untouched. The equation is checked here because
  // GetImproveFactor uses it unchecked.
  if (!module || !module->IsSetup() || !module->Controller() || !_action.ImproveFactorEquation()) return false;
  float reduction = 0;
  if (args.size() > 1) {
    const auto to = static_cast<int64_t>(std::trunc(args[0])), from = static_cast<int64_t>(std::trunc(args[1]));
    // The upper bound is excluded: [3, 0] adds the factors of levels 0, 1 and 2. An empty range
    // gives a reduction of 0.
    for (int64_t i = from; i < to; ++i) reduction += static_cast<float>(GetImproveFactor(static_cast<int>(i)));
  } else {
    reduction = static_cast<float>(_action.ImproveFactorEquation()->Calc(args));
  }
  float factor;
  // Steps subtract from the full price instead of compounding, while the controller can only
  // multiply, so each step passes on the ratio of new to old share. Two reductions of 0.25 give
  // 0.75, then 0.5 / 0.75, about 0.667, and together leave 0.5 of the price. A stored 0 means that
  // no step has been applied yet.
  if (_currentMultiplier != 0) {
    const float next = _currentMultiplier - reduction;
    factor = next / _currentMultiplier;
    _currentMultiplier = next;
  } else {
    factor = 1 - reduction;
    _currentMultiplier = factor;
  }
  if (_action.ImproveIndex() < 0) {
    module->Controller()->ImproveUpgradeCost(factor);
  } else {
    module->Controller()->ImproveUpgradeCost(_action.ImproveIndex(), factor);
  }
  return true;
}

BW_REGISTER_BLOCK(IReward, SpecialImprovementLevelReward, BW_FRAMEWORK_NS ".SpecialImprovements");
BW_REGISTER_BLOCK(IAction, ImproveSpecialImprovementUpgradeCostAction, BW_FRAMEWORK_NS ".SpecialImprovements");

}  // namespace bw

namespace bw {
BW_REGISTER_TYPE(Asset, SpecialImprovementModel, "SpecialImprovementModel");
BW_REGISTER_TYPE(Asset, SpecialImprovementsSettings, "SpecialImprovementsSettings");
BW_REGISTER_TYPE(Asset, SpecialImprovementsModule, "SpecialImprovementsModule");
}  // namespace bw
