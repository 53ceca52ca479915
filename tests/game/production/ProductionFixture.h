// A restaurant's production on a real modules manager with the economy: one currency for paying and collecting,
// lines and warehouses made in code, saving as JSON into the test's data folder.
#pragma once
#include <functional>

#include "engine/core/Log.h"
#include "framework/frameloop/UpdateManager.h"
#include "framework/pause/PauseManager.h"
#include "game/primitives/EconomyFixture.h"
#include "primitives/equations/Equations.h"
#include "production/lines/MergeableGeneratorController.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "production/module/MergeableGeneratorsOfflineController.h"

namespace bw::test {

// An equation written in place.
struct FnEquation : IEquation {
  // Receives the whole argument vector unchanged, so the lambda itself decides which entries it
  // reads and must not index past what the caller passes.
  std::function<double(const std::vector<double>&)> fn;
  explicit FnEquation(std::function<double(const std::vector<double>&)> f) : fn(std::move(f)) {}
  double Calc(const std::vector<double>& vars) const override { return fn(vars); }
  void Describe(Fields&) override {}
};
inline std::unique_ptr<IEquation> Eq(double value) { return std::make_unique<SimpleValueEquation>(value); }
inline std::unique_ptr<IEquation> Eq(std::function<double(const std::vector<double>&)> f) {
  return std::make_unique<FnEquation>(std::move(f));
}

// The settings point at the models and warehouses held here, so these must stay alive for as long
// as the production module runs.
struct ProductionFixture : EconomyFixture {
  MergeableGeneratorsModule production;
  MergeableGeneratorsSettings productionSettings;
  std::vector<std::unique_ptr<MergeableGeneratorModel>> models;
  std::vector<std::unique_ptr<WarehouseModel>> warehouseModels;
  // Initialised before the constructor body, which already hands it to the settings.
  CurrencyController& coins = AddCurrency("Restaurant0SoftCurrency");

  ProductionFixture() {
    PauseManager::Instance(*engine);
    UpdateManager::Instance(*engine);
    production.SetKey("Restaurant0Generators");
    production.SetSettings(&productionSettings);
    UseJsonSaves(productionSettings);
    productionSettings._economyModule.Set(&economy);
    productionSettings._collectCurrency.Set(&coins);
  }
  ~ProductionFixture() override {
    // Clearing comes first, while the models still exist: they are declared after the module, so
    // they would be destroyed before it. The clear also saves, hence the wait for pending writes
    // afterwards.
    production.Clear();
    saves.WaitAll();
  }

  // A line that starts unlocked, loads in loadTime seconds for power per load, with 4 of 9 slots, items at 10.
  MergeableGeneratorModel& AddLine(const std::string& key, double loadTime = 1, double power = 1) {
    // Each model has its own heap allocation, so the returned reference stays valid when later
    // lines make the vector grow.
    auto& m = *models.emplace_back(std::make_unique<MergeableGeneratorModel>());
    m.SetKey(key);
    m._loadTimeEquation = Eq(loadTime);
    m._powerEquation = Eq(power);
    m._movementTimeEquation = Eq(1);
    m._itemCostEquation = Eq(10);
    m._slotCostEquation = Eq(50);
    m._slotUnlockTimeEquation = Eq(60);
    m._upgradeBaseItemLevelCostEquation = Eq(100);
    m._maxVideosAllowedEquation = Eq(2);
    // A negative cost means open from the start; 0 would leave the line locked but free to open.
    m._unlockCost = -1;
    m._minSlots = 4;
    m._maxSlots = 9;
    m._purchaseItemCurrency.Set(&coins);
    m._unlockCurrency.Set(&coins);
    productionSettings._generators.emplace_back().Set(&m);
    return m;
  }
  WarehouseModel& AddWarehouse(const std::string& key) {
    auto& w = *warehouseModels.emplace_back(std::make_unique<WarehouseModel>());
    w.SetKey(key);
    productionSettings._warehouses.emplace_back().Set(&w);
    return w;
  }
  void LoadProduction() {
    // The checks let a test call this after adding the modules itself.
    if (!manager.GetModule<EconomyModule>()) manager.AddModule(economy);
    if (!manager.GetModule<MergeableGeneratorsModule>()) manager.AddModule(production);
    Load(manager);
  }
  // A bad index throws, but the controller is dereferenced unchecked, so load production first.
  MergeableGeneratorController& Line(size_t i) { return *models.at(i)->Controller(); }
  MergeableGeneratorsController& Restaurant() { return *production.Controller(); }
  std::vector<int> Levels(size_t line) {
    std::vector<int> levels;
    // Slot order, with 0 for an empty slot: two level-1 defaults on four slots give {1, 1, 0, 0}.
    for (auto& item : Line(line).Items()) levels.push_back(item->Level());
    return levels;
  }
  // The name must match the key set in the constructor.
  std::string ProductionPath() { return Path("Restaurant0Generators_1.gd"); }
  std::string ProductionFile() {
    // Finishes writes already under way, but does not trigger a save that is still waiting for its
    // delay or frame.
    saves.WaitAll();
    return ReadText(ProductionPath());
  }
  // Currency as a purchase sees it: committed at once.
  void Give(double amount) {
    coins.Add(amount);
    // Without this the amount would stay pending, and a purchase in the same frame would still see
    // the old balance.
    coins.SyncSilent();
  }
};

}  // namespace bw::test
