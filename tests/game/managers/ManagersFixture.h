// The managers module over a restaurant's production: rarities and managers made in code, a stand-in asset
// store that answers the restore's loads by key, and a restart on the same data folder.
#pragma once
#include <cmath>
#include <set>

#include "game/framework/TestAssets.h"
#include "game/production/ProductionFixture.h"
#include "managers/GeneratorManagersController.h"
#include "managers/GeneratorManagersModule.h"
#include "production/actions/GeneratorLineAction.h"

namespace bw::test {

struct ManagersFixture : ProductionFixture {
  GeneratorManagersModule managers;
  GeneratorManagersSettings managersSettings;
  TestAssetProvider* provider = nullptr;
  std::vector<std::unique_ptr<GeneratorManagerRarity>> rarities;
  std::vector<std::unique_ptr<GeneratorManagerModel>> managerModels;
  std::vector<std::unique_ptr<MergeableGeneratorGroup>> groups;
  std::vector<std::unique_ptr<ModulesManager>> lists;
  CurrencyController& gems = AddCurrency("Gems");

  ManagersFixture() {
    auto assets = std::make_unique<TestAssetProvider>(*engine);
    provider = assets.get();
    engine->AddService<AssetsHelper>(std::move(assets));
    managers.SetKey("Managers");
    managers.SetSettings(&managersSettings);
    UseJsonSaves(managersSettings);
    managersSettings._economyModule.Set(&economy);
    managersSettings._levelUpCurrency.Set(&coins);
    provider->assets["Restaurant0Generators"] = &production;
  }
  ~ManagersFixture() override { managers.Clear(); }

  MergeableGeneratorGroup& Group(const std::string& key) {
    auto& g = *groups.emplace_back(std::make_unique<MergeableGeneratorGroup>());
    g.SetKey(key);
    return g;
  }
  // A line of the group, known to the asset store by its key.
  MergeableGeneratorModel& GroupLine(const std::string& key, MergeableGeneratorGroup& group) {
    auto& line = AddLine(key);
    line._mergeableGeneratorGroup.Set(&group);
    provider->assets[key] = &line;
    return line;
  }
  // Level costs 10, 20, 40 ... in tokens and 100, 150, 200 ... in coins.
  GeneratorManagerRarity& Rarity(const std::string& key, int maxLevel = 5) {
    auto& r = *rarities.emplace_back(std::make_unique<GeneratorManagerRarity>());
    r.SetKey(key);
    r._maxLevel = maxLevel;
    r._levelUpTokensCostEquation = Eq([](const std::vector<double>& v) { return 10 * std::pow(2, v[0]); });
    r._levelUpCurrencyCostEquation = Eq([](const std::vector<double>& v) { return 100 + 50 * v[0]; });
    managersSettings._rarities.emplace_back().Set(&r);
    return r;
  }
  // A manager whose skill doubles its line's power times the level, temporarily, for 30 s with a 60 s cooldown.
  GeneratorManagerModel& Manager(const std::string& key, GeneratorManagerRarity& rarity, MergeableGeneratorGroup& group,
                                 bool passive = false) {
    auto& m = *managerModels.emplace_back(std::make_unique<GeneratorManagerModel>());
    m.SetKey(key);
    m._rarity.Set(&rarity);
    m._mergeableGeneratorGroup.Set(&group);
    m._passive = passive;
    m._effectDurationEquation = Eq(30);
    m._cooldownTimeEquation = Eq(60);
    auto power = std::make_unique<ImproveGeneratorItemsPowerAction>();
    power->_isTemporary = true;
    power->_multiplierEquation = Eq([](const std::vector<double>& v) { return v[0] == 0 ? 0 : 2 * v[0]; });
    m._mechanic.Actions().push_back(std::move(power));
    managersSettings._generatorManagerModels.emplace_back().Set(&m);
    return m;
  }
  void Start() {
    manager.AddModule(economy);
    manager.AddModule(production);
    manager.AddModule(managers);
    Load(manager);
  }
  // A restart after some seconds, on the same files.
  void Restart(double secondsAway = 0) {
    saves.WaitAll();
    managers.Clear();
    production.Clear();
    economy.Clear();
    clock.Advance(secondsAway);
    auto& next = *lists.emplace_back(std::make_unique<ModulesManager>());
    next.AddModule(economy);
    next.AddModule(production);
    next.AddModule(managers);
    Load(next);
  }
  GeneratorManagersController& Managers() { return *managers.Controller(); }
  GeneratorManagerController& Get(const std::string& key) { return *Managers().GetManager(key); }
  std::string ManagersFile() {
    saves.WaitAll();
    return ReadText(Path("Managers_1.gd"));
  }
};

}  // namespace bw::test
