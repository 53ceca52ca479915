// Line definitions: their fields as authored, the controller they keep, and the balancing reports.
#include "production/lines/MergeableGeneratorModel.h"

#include <cmath>

#include "framework/format/BigNumbersHelper.h"
#include "production/lines/MergeableGeneratorController.h"

namespace bw {

// Binds a line's authored fields to their names, keeps its one controller and computes balancing
// figures from its equations. Describe passes the fields to a visitor, while the controller is
// made from the model on demand and destroyed by Dispose. The estimates read only the equations
// and flags, so they need no controller and change no state.
BW_REGISTER_TYPE(Asset, MergeableGeneratorModel, "MergeableGeneratorModel");
BW_REGISTER_TYPE(Asset, MergeableGeneratorGroup, "MergeableGeneratorGroup");

double CalcOrZero(const IEquation* equation, const std::vector<double>& vars) {
  return equation ? equation->Calc(vars) : 0.0;
}

double CalcOrZero(const IEquation* equation, double level) {
  if (!equation) return 0.0;
  // One buffer per thread is refilled on each call, so the vector allocates only when a thread
  // first gets here.
  thread_local std::vector<double> vars(1);
  vars.assign(1, level);
  return equation->Calc(vars);
}

namespace {
// Slot counts are unsigned 32-bit; the visitor knows 64-bit integers.
void Unsigned(Fields& f, std::string_view name, uint32_t& value) {
  int64_t wide = value;
  f(name, wide);
  // Clamping comes before the cast, which would wrap: -1 becomes 0 instead of 4294967295, and
  // 5000000000 becomes 4294967295.
  value = static_cast<uint32_t>(std::clamp<int64_t>(wide, 0, UINT32_MAX));
}
}  // namespace

// Defined here because destroying the unique_ptr needs the complete controller type, which the
// header only forward-declares.
MergeableGeneratorModel::~MergeableGeneratorModel() = default;

void MergeableGeneratorModel::Describe(Fields& f) {
  f("_slotCostEquation", _slotCostEquation);
  f("_slotUnlockTimeEquation", _slotUnlockTimeEquation);
  f("_upgradeBaseItemLevelCostEquation", _upgradeBaseItemLevelCostEquation);
  f("_itemCostEquation", _itemCostEquation);
  f("_loadTimeEquation", _loadTimeEquation);
  f("_hasUnloadTime", _hasUnloadTime);
  f("_powerEquation", _powerEquation);
  f("_hasMovementTime", _hasMovementTime);
  f("_movementTimeEquation", _movementTimeEquation);
  f("_unlockCost", _unlockCost);
  Unsigned(f, "_minSlots", _minSlots);
  Unsigned(f, "_maxSlots", _maxSlots);
  f("_hasMinLoadTime", _hasMinLoadTime);
  f("_slotUnlockVideoTimeReduction", _slotUnlockVideoTimeReduction);
  f("_slotVideoSkipTime", _slotVideoSkipTime);
  f("_maxVideosAllowedEquation", _maxVideosAllowedEquation);
  f.Required("_mergeableGeneratorGroup", _mergeableGeneratorGroup);
  f("_movementSpeedSuffix", _movementSpeedSuffix);
  f("_movementSpeedBase", _movementSpeedBase);
  f("_minLoadTime", _minLoadTime);
  f("_defaultLevels", _defaultLevels);
  f("_hasMaxStorage", _hasMaxStorage);
  f("_maxStorageEquation", _maxStorageEquation);
  f.Required("_purchaseItemCurrency", _purchaseItemCurrency);
  f.Required("_unlockCurrency", _unlockCurrency);
  // Not marked as required, unlike the group and the currencies: a line without a source warehouse
  // loads from nothing.
  f("_sourceWarehouse", _sourceWarehouse);
  f("_targetWarehouse", _targetWarehouse);
}

MergeableGeneratorController& MergeableGeneratorModel::GetController() {
  if (!_controller) _controller = std::make_unique<MergeableGeneratorController>(*this);
  return *_controller;
}

// Raw pointers obtained from Controller or GetController are dead after this; the next
// GetController builds a fresh one.
void MergeableGeneratorModel::Dispose() { _controller.reset(); }

double MergeableGeneratorModel::EstimateIncomePerSecond(int level, float incomeMultiplier) const {
  const double lv = level;
  // Unloading lasts as long as loading, and travel runs both ways. Load time 4, travel 3 and both
  // flags give 2*4 + 2*3 = 14 s, so power 28 yields 2 per second.
  float cycle = static_cast<float>((_hasUnloadTime ? 2 : 1) * CalcOrZero(LoadTimeEquation(), {lv}));
  if (_hasMovementTime) cycle += static_cast<float>(2 * CalcOrZero(MovementTimeEquation(), {lv}));
  return CalcOrZero(PowerEquation(), {lv}) * incomeMultiplier / cycle;
}

double MergeableGeneratorModel::PurchaseCost(int level) const {
  const double value = std::pow(2.0, level - 1);
  // Both variables of the equation get the item's value, 8 and 8 at level 4. As a double it goes
  // on growing past level 64, where the item's integer value saturates.
  return CalcOrZero(ItemCostEquation(), {value, value});
}

namespace {
std::string Duration(double seconds) { return BigNumbersHelper::FormatAsTime(seconds); }
}  // namespace

std::string MergeableGeneratorModel::EditorCalcLevelValues(int level, float incomeMultiplier) const {
  const double cost = PurchaseCost(level);
  const double income = CalcOrZero(PowerEquation(), {static_cast<double>(level)}) * incomeMultiplier;
  const double time = cost / income;
  return "Purchase cost: " + std::to_string(cost) + " => " + BigNumbersHelper::FormatWithSuffix(cost) +
         "\nIncome/s: " + std::to_string(income) + " => " + BigNumbersHelper::FormatWithSuffix(income) +
         "\nPurchase time: " + std::to_string(time) + " => " + Duration(time);
}

std::string MergeableGeneratorModel::EditorDetectHardWalls(int wallTime, int maxLevelIterations, int minLevelIterations,
                                                           float incomeMultiplier) const {
  // Stops at the lowest level whose price takes at least wallTime seconds to earn. A cost of 7200
  // at 2 per second takes 3600 s, which a wallTime of 3600 reports.
  for (int level = minLevelIterations; level < maxLevelIterations; ++level)
    if (PurchaseCost(level) / EstimateIncomePerSecond(level, incomeMultiplier) >= wallTime)
      return "Hard wall detected at level " + std::to_string(level);
  return "No hard wall detected.";
}

std::string MergeableGeneratorModel::EditorDetectSoftProgression(float softProgressionTime, int maxLevelIterations,
                                                                 int minLevelIterations, float incomeMultiplier) const {
  // The opposite search: the lowest level whose price is earned within the given time, the limit
  // included.
  for (int level = minLevelIterations; level < maxLevelIterations; ++level)
    if (PurchaseCost(level) / EstimateIncomePerSecond(level, incomeMultiplier) <= softProgressionTime)
      return "Soft progression detected at level " + std::to_string(level);
  return "No soft progression detected.";
}

}  // namespace bw
