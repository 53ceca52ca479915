// Restaurant production: building lines and warehouses from settings and record, ticking them, the bottleneck
// income, time jumps and the global income multiplier.
#include "production/module/MergeableGeneratorsController.h"

#include <algorithm>
#include <limits>

#include "framework/modules/ModulesManager.h"
#include "production/module/MergeableGeneratorsModule.h"

namespace bw {

// Runs the lines of one restaurant and works out what they earn together. Setup collects the
// controllers that the models own and fills them from the save record, Init joins the frame
// updates, OnUpdate ticks the lines and refreshes the cached income, and Dispose takes everything
// down. The arrays hold borrowed pointers, valid only until the models are disposed. Module,
// settings and persistence may be missing, so they are looked up and tested on each use.
MergeableGeneratorsController::MergeableGeneratorsController(MergeableGeneratorsModule& module) : _context(&module) {}

MergeableGeneratorsController::~MergeableGeneratorsController() { Dispose(); }

std::string MergeableGeneratorsController::Name() const {
  auto* module = _context.Get();
  return (module ? module->Key() : std::string()) + ".MergeableGeneratorsController";
}

void MergeableGeneratorsController::Setup() {
  auto* module = _context.Get();
  if (!module || !module->Settings()) return;
  auto& settings = *module->Settings();
  // Multipliers are not restored from the record here, so those in force must be added again after
  // Setup.
  _incomeMultiplier = 1;
  _generators.clear();
  const MergeableGeneratorsSaveData* record = module->Persistence() ? &module->Persistence()->Data() : nullptr;
  // Every save holds each line of its restaurant: a record that names none holds another's (or nothing).
  if (record && record->HasGenerators()) {
    // One matching line is enough to keep the whole record.
    const bool namesALine = std::any_of(settings.Generators().begin(), settings.Generators().end(),
                                        [&](auto& model) { return model && record->GetGenerator(model->Key()); });
    // Settings with nothing but empty entries could never match, so they must not cause a
    // rejection.
    const bool hasLines = std::any_of(settings.Generators().begin(), settings.Generators().end(),
                                      [](auto& model) { return static_cast<bool>(model); });
    if (hasLines && !namesALine) {
      module->Persistence()->RejectRecord("the record names none of the lines of " + module->Key());
      // Fetched again, so that the lines below are set up from what the persistence holds after
      // the rejection.
      record = &module->Persistence()->Data();
    }
  }
  for (auto& model : settings.Generators()) {
    if (!model) continue;
    MergeableGeneratorController& line = model->GetController();
    _generators.push_back(&line);
    // A line that the record does not name, such as one added since the save, gets the setup
    // without data.
    const MergeableGeneratorData* data =
        record && record->HasGenerators() ? record->GetGenerator(model->Key()) : nullptr;
    if (data) {
      line.Setup(*this, *data);
    } else {
      line.Setup(*this);
    }
  }
  // Set without an event: handlers hear of the income only once it differs from this starting
  // figure.
  _cachedIncomePerSecond = GetIncome(1, false, false);
  _warehouses.clear();
  for (auto& model : settings.Warehouses()) {
    if (!model) continue;
    WarehouseController& warehouse = model->GetController();
    _warehouses.push_back(&warehouse);
    if (record && record->HasWarehouses())
      if (const WarehouseData* data = record->GetWarehouse(model->Key())) warehouse.SetData(*data);
  }
}

void MergeableGeneratorsController::Init() {
  auto* module = _context.Get();
  Engine* engine = module ? module->GetEngine() : nullptr;
  // A controller that already has its update node is not joined a second time.
  if (!engine || UpdateNode()) return;
  UpdateManager::Join(*engine, *this);
}

void MergeableGeneratorsController::Dispose() {
  if (_disposed) return;
  // Set before any work, so a nested call from a handler, or the destructor later on, returns at
  // once.
  _disposed = true;
  LeaveList();
  auto* module = _context.Get();
  auto* settings = module ? module->Settings() : nullptr;
  // Reached through the models, which may already be gone when the whole store is torn down.
  if (settings)
    for (auto& model : settings->Generators())
      if (model && model->Controller()) model->Controller()->Dispose();
  // A separate pass: no line is destroyed until all have been disposed, so one that still refers
  // to another finds it alive. Lines go before warehouses because they point to them.
  if (settings)
    for (auto& model : settings->Generators())
      if (model) model->Dispose();
  _generators.clear();
  if (settings)
    for (auto& model : settings->Warehouses())
      if (model && model->Controller()) model->Controller()->Dispose();
  if (settings)
    for (auto& model : settings->Warehouses())
      if (model) model->Dispose();
  _warehouses.clear();
}

MergeableGeneratorController* MergeableGeneratorsController::GetGenerator(const std::string& key) const {
  for (auto* line : _generators)
    if (line->Key() == key) return line;
  return nullptr;
}

void MergeableGeneratorsController::OnUpdate() {
  auto* module = _context.Get();
  Engine* engine = module ? module->GetEngine() : nullptr;
  // After the quit notice the frame list still ticks once, but no longer answers as the instance.
  auto* frame = engine ? UpdateManager::Instance(*engine) : nullptr;
  if (!frame) return;
  const float elapsed = frame->RealDeltaTime();
  // A line's handlers may stop the module and clear the array: the walk reads it afresh at each step.
  for (size_t i = 0; i < _generators.size(); ++i)
    if (!Survives([&] { _generators[i]->Tick(elapsed); })) return;
  // However many changes set the flag during a frame, the income is summed once.
  if (!_incomePerSecondDirty) return;
  const double income = GetIncome(1, false, false);
  const double previous = _cachedIncomePerSecond;
  // Cache and flag are settled before the event, so a handler reads the new figure, and a flag it
  // sets again survives until the next frame.
  _cachedIncomePerSecond = income;
  _incomePerSecondDirty = false;
  if (income != previous) OnIncomePerSecondChange.Raise(income);
}

double MergeableGeneratorsController::GetIncome(float seconds, bool useMinReward, bool useMaxStorage) const {
  // The largest double is neutral for min: when no line draws from a warehouse, the sum stands as
  // it is.
  double bottleneck = std::numeric_limits<double>::max();
  double sum = 0;
  for (auto* line : _generators) {
    if (!line->HasModel()) continue;
    const double generation = line->GetTimeGeneration(seconds, false, useMaxStorage);
    if (line->SourceWarehouse()) {
      bottleneck = std::min(bottleneck, generation);
    } else {
      sum += generation;
    }
  }
  // Lines without a source add up, and the slowest line behind a warehouse caps them: 30 and 20 at
  // the start with 80 and 40 behind give min(40, 50) = 40.
  double income = std::min(bottleneck, sum);
  auto* module = _context.Get();
  auto* settings = module ? module->Settings() : nullptr;
  // The minimum reward replaces an income of exactly 0; a small income is left as it is.
  if (useMinReward && income == 0 && settings && settings->UseMinRewardOnTimeJumps())
    if (auto* model = settings->MinRewardGenerator(); model && model->Controller())
      income = model->Controller()->GetItemTimeGeneration(seconds, 1, false);
  return income;
}

double MergeableGeneratorsController::GetTimeJumpIncome(float seconds) const {
  // This may already be the minimum reward, which the offline multiplier then scales as well.
  double income = GetIncome(seconds, true, false);
  auto* module = _context.Get();
  if (auto* settings = module ? module->Settings() : nullptr;
      settings && settings->UseOfflineRewardMultiplierOnTimeJumps())
    income *= settings->OfflineRewardMultiplier();
  return income;
}

double MergeableGeneratorsController::TimeJump(float seconds, double factor) {
  // An income of 1000, an offline multiplier of 0.5 in use and a factor of 3 give 1500. Without a
  // collect currency nothing is credited, yet the amount is still returned.
  const double income = GetTimeJumpIncome(seconds) * factor;
  auto* module = _context.Get();
  if (auto* collect = module && module->Settings() ? module->Settings()->CollectCurrency() : nullptr)
    collect->Add(income);
  SaveGenerators();
  return income;
}

void MergeableGeneratorsController::AddGlobalPowerMultiplier(double multiplier, bool) {
  _incomeMultiplier *= multiplier;
  OnGlobalMultiplierChange.Raise(_incomeMultiplier);
}

// Undoes an earlier add by division, so it needs the same non-zero value: 2 and 3 make 6, and
// taking out 2 leaves 3.
void MergeableGeneratorsController::SubstractGlobalPowerMultiplier(double divider, bool) {
  _incomeMultiplier /= divider;
  OnGlobalMultiplierChange.Raise(_incomeMultiplier);
}

CurrencyController* MergeableGeneratorsController::CollectCurrency() const {
  auto* module = _context.Get();
  return module && module->Settings() ? module->Settings()->CollectCurrency() : nullptr;
}

std::string MergeableGeneratorsController::SaveFileName() const {
  auto* module = _context.Get();
  return module && module->Persistence() ? module->Persistence()->FileName() : std::string();
}

float MergeableGeneratorsController::TimeSinceLastSave() const {
  auto* module = _context.Get();
  return module && module->Persistence() ? module->Persistence()->TimeSinceLastSave() : 0.0f;
}

void MergeableGeneratorsController::SaveGenerators() {
  if (auto* module = _context.Get(); module && module->Persistence()) module->Persistence()->WaitAndSaveAsync({});
}

// Goes through the economy module's own persistence, separate from the production record; without
// it the call does nothing.
void MergeableGeneratorsController::SaveEconomy() {
  auto* module = _context.Get();
  auto* economy = module && module->Settings() ? module->Settings()->GetEconomyModule() : nullptr;
  if (economy && economy->Persistence()) economy->Persistence()->WaitAndSaveAsync();
}

Engine* MergeableGeneratorsController::SaveEngine() const {
  auto* module = _context.Get();
  return module ? module->GetEngine() : nullptr;
}

void MergeableGeneratorsController::SaveGeneratorsAndEconomy() {
  SaveGenerators();
  SaveEconomy();
}

// The entry belongs to the persistence's data and is only lent to the caller; without persistence
// the result is null.
const MergeableGeneratorData* MergeableGeneratorsController::GetGeneratorSaveData(
    const MergeableGeneratorModel& model) const {
  auto* module = _context.Get();
  if (!module || !module->Persistence()) return nullptr;
  return module->Persistence()->Data().GetGenerator(model.Key());
}

const WarehouseData* MergeableGeneratorsController::GetWarehouseSaveData(const WarehouseModel& model) const {
  auto* module = _context.Get();
  if (!module || !module->Persistence()) return nullptr;
  return module->Persistence()->Data().GetWarehouse(model.Key());
}

}  // namespace bw
