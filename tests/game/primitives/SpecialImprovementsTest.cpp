// Special improvements: replay of saved levels, purchases, cost actions, remote values, level rewards, restarts.
#include "EconomyFixture.h"
#include "TestBlocks.h"
#include "primitives/equations/Equations.h"
#include "primitives/holders/ConfigJson.h"
#include "primitives/improvements/SpecialImprovementsModule.h"

using namespace bw;
using namespace bw::test;

namespace {

// Remote values as the remote-configuration downloader hands them over.
struct Values : IRemoteConfigProvider {
  // A test fills this through the fixture's pointer before Start, with the name of the document as
  // the key.
  std::map<std::string, std::string> values;
  // Answers inside the call, so a load need not wait for a later frame to get its values.
  void FetchConfig(Engine&, Callback callback) override { callback(); }
  void Clean() override {}
  std::optional<std::string> Value(const std::string& key) const override {
    auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional(it->second);
  }
};

std::unique_ptr<IAction> Logging(std::string name) {
  auto action = std::make_unique<LogAction>();
  action->name = std::move(name);
  return action;
}

// Add models before the first Start, because the settings collect them only once. Later Starts
// reuse the same module, settings and models, so whatever differs in a new run comes from the
// saves or from a changed model.
struct SpecialImprovementsTest : EconomyFixture {
  CurrencyController& coins = AddCurrency("Restaurant1UpgradeCurrency", 0);
  std::vector<std::unique_ptr<SpecialImprovementModel>> models;
  RemoteConfig remote;
  Values* values = nullptr;

  // The remote configuration takes ownership of the provider; the plain pointer is taken before
  // the move so that a test can still fill it. The action log is global and would otherwise carry
  // lines over from an earlier test.
  SpecialImprovementsTest() {
    gActionLog.clear();
    auto provider = std::make_unique<Values>();
    values = provider.get();
    remote.SetProvider(std::move(provider));
  }
  // The vector holds pointers, so the returned reference stays valid while further models are
  // added. The mechanic may be null, as in the cost action test, which calls Setup again later.
  SpecialImprovementModel& AddModel(const std::string& key, std::unique_ptr<IAction> mechanic,
                                    std::unique_ptr<IEquation> cost, int maxLevel = 10) {
    auto& model = *models.emplace_back(std::make_unique<SpecialImprovementModel>());
    model.SetKey(key);
    model.Setup(std::move(mechanic), std::move(cost), maxLevel);
    return model;
  }
  // The module and its settings are assets: one object for the whole process, across runs.
  SpecialImprovementsModule module;
  SpecialImprovementsSettings settings;
  bool configured = false;
  // One run of the game: a fresh module list over the same assets and data folder.
  struct Run {
    SpecialImprovementsModule& module;
    ModulesManager list;
  };
  // `useRemote` counts only on the first call: later calls skip the configuration block, which
  // also keeps the models from being added twice. The economy goes into the list ahead of the
  // improvements.
  std::unique_ptr<Run> Start(bool useRemote = false) {
    if (!configured) {
      configured = true;
      module.SetKey("SpecialImprovements");
      module.SetSettings(&settings);
      UseJsonSaves(settings);
      settings._useRemoteConfig = useRemote;
      settings.SetRemoteConfig(&remote);
      settings.SetUpgradeCurrency(&coins);
      for (auto& m : models) settings.AddModel(*m);
    }
    auto run = std::unique_ptr<Run>(new Run{module, {}});
    run->list.AddModule(economy);
    run->list.AddModule(run->module);
    Load(run->list);
    return run;
  }
  // Pending saves are waited for before the modules are cleared, so the next Start finds finished
  // files. Both modules outlive the run and must be cleared here before they join a new list.
  void End(std::unique_ptr<Run>& run) {
    saves.WaitAll();
    run->module.Clear();
    economy.Clear();
    run.reset();
  }
  SpecialImprovement& Improvement(Run& run, size_t i) { return *run.module.Controller()->SpecialImprovements().at(i); }
};

// The cost is the base plus `perLevel` for each level reached: Linear(100, 50) asks 100 at level 0
// and 100 + 3 * 50 = 250 at level 3.
std::unique_ptr<IEquation> Linear(double base, float perLevel) {
  auto e = std::make_unique<LinearEquation>();
  e->_baseValue = base;
  e->_levelMultiplier = perLevel;
  return e;
}

}  // namespace

TEST_F(SpecialImprovementsTest, NewPlayerThenSavedLevelsReplayOnceAfterARestart) {
  AddModel("Speed", Logging("speed"), Linear(100, 50));
  auto run = Start();
  auto& speed = Improvement(*run, 0);
  EXPECT_EQ(speed.Level(), 0);
  EXPECT_EQ(speed.NextLevelUpgradeCost(), 100);
  EXPECT_TRUE(gActionLog.empty());
  for (int i = 0; i < 3; ++i) speed.Upgrade(1);
  // A live upgrade passes its action a single argument, the level just reached.
  EXPECT_EQ(gActionLog, (std::vector<std::string>{"speed 1", "speed 2", "speed 3"}));
  Frames(2);
  End(run);

  gActionLog.clear();
  run = Start();
  EXPECT_EQ(Improvement(*run, 0).Level(), 3);
  // A replay is one call with two arguments, the saved level and the level to count from, so 3 and
  // 0 stand for all three upgrades. An action has to cover the whole span in that one call.
  EXPECT_EQ(gActionLog, (std::vector<std::string>{"speed 3 0"}));
  EXPECT_EQ(Improvement(*run, 0).NextLevelUpgradeCost(), 250);
  End(run);
}

TEST_F(SpecialImprovementsTest, BuyingJudgesTheCommittedBalance) {
  AddModel("Income", Logging("income"), std::make_unique<SimpleValueEquation>(100));
  auto run = Start();
  coins.Add(100);
  Frames(1);
  auto& income = Improvement(*run, 0);
  EXPECT_TRUE(income.BuyUpgrade());
  EXPECT_TRUE(income.BuyUpgrade());  // the same frame still sees 100
  Frames(1);
  // Both purchases of 100 are settled by now, which takes the balance from 100 to -100. The third
  // attempt sees that balance and is refused, so the level stays at 2.
  EXPECT_EQ(coins.Value(), -100);
  EXPECT_FALSE(income.BuyUpgrade());
  EXPECT_EQ(income.Level(), 2);
  End(run);
}

TEST_F(SpecialImprovementsTest, CostActionsCompoundAndReplayWhileTheirModuleInitialises) {
  auto& cheap = AddModel("Cheaper", nullptr, std::make_unique<SimpleValueEquation>(10));
  AddModel("Target", Logging("target"), std::make_unique<SimpleValueEquation>(1000));
  auto run = Start();
  // The action needs a pointer to the module, and `run->module` refers to the fixture's own
  // object, so the pointer stays good after this run ends. The restart below lets the next run
  // begin with the replaced mechanic.
  cheap.Setup(std::make_unique<ImproveSpecialImprovementUpgradeCostAction>(
                  &run->module, std::make_unique<SimpleValueEquation>(0.1), 1),
              std::make_unique<SimpleValueEquation>(10), 10);
  End(run);
  run = Start();
  Improvement(*run, 0).Upgrade(1);
  // Reductions add up and are not multiplied together: one level gives 1 - 0.1 and a cost of 900,
  // two levels give 1 - 0.2 = 0.8 and not 0.9 * 0.9 = 0.81.
  EXPECT_NEAR(Improvement(*run, 1).NextLevelUpgradeCost(), 900, 1e-3);
  Improvement(*run, 0).Upgrade(1);
  EXPECT_NEAR(Improvement(*run, 1).PurchaseCostMultiplier(), 0.8, 1e-6);
  Frames(2);
  End(run);
  // Level 2 saved: the replay [2, 0] sums the reductions of levels 0 and 1, once, in the module's own Init.
  run = Start();
  EXPECT_NEAR(Improvement(*run, 1).NextLevelUpgradeCost(), 800, 1e-3);
  End(run);
}

TEST_F(SpecialImprovementsTest, RemoteValuesReplaceWhatTheyNameAndBadDocumentsAreLogged) {
  AddModel("Named", Logging("named"), std::make_unique<SimpleValueEquation>(5), 7);
  AddModel("Missing", Logging("missing"), std::make_unique<SimpleValueEquation>(6), 9);
  SimpleValueEquation cost(42);
  // The equation goes through the config writer, so the document carries it in the form the
  // settings read. It lowers the maximum of Named from 7 to 3 and raises its cost from 5 to 42.
  values->values["SpecialImprovementsSettings"] = R"({"modelConfigs": [{"key": "Named", "costEquationConfig": )" +
                                                  WriteConfigJson(*std::make_unique<EquationConfig>(&cost)) +
                                                  R"(, "maxLevel": 3}]})";
  auto run = Start(true);
  EXPECT_EQ(models[0]->MaxLevel(), 3);
  EXPECT_EQ(Improvement(*run, 0).NextLevelUpgradeCost(), 42);
  EXPECT_EQ(models[1]->MaxLevel(), 0);  // absent from the document: maximum 0, blocks as authored
  EXPECT_EQ(Improvement(*run, 1).NextLevelUpgradeCost(), 6);
  End(run);

  Log::ResetErrorCount();
  SpecialImprovementsSettings other;
  other.AddModel(*models[0]);
  // Three kinds of failure: a field of the wrong type, text that is not JSON, and an equation type
  // that cannot be built. Together they have to log three errors.
  for (std::string bad :
       {R"({"modelConfigs": 4})", "{nope",
        R"({"modelConfigs": [{"key": "Named", "costEquationConfig": {"type": "Nothing", "data": "{}"}}]})"})
    other.FromJson(bad, nullptr);
  EXPECT_EQ(Log::ErrorCount(), 3);
  EXPECT_EQ(models[0]->UpgradeCost()->Calc({0}), 42);  // a failing document leaves the model whole
  // The error count is shared by the whole process, so the expected errors are wiped before
  // anything else reads it.
  Log::ResetErrorCount();
}

TEST_F(SpecialImprovementsTest, LevelRewardsAndTheirHolders) {
  AddModel("Offline", Logging("offline"), std::make_unique<SimpleValueEquation>(1));
  auto run = Start();
  SpecialImprovementLevelReward reward(models[0].get(), 3, &run->module);
  auto controller = reward.GetController();
  controller->Multiply(1.5);
  // 3 levels times 1.5 is 4.5, but levels are whole, so the amount becomes 4.
  EXPECT_EQ(static_cast<SpecialImprovementLevelRewardController&>(*controller).LevelAmount(), 4);
  controller->Take();
  EXPECT_EQ(Improvement(*run, 0).Level(), 4);
  // The config rebuilds the reward from its described values, and the module list lets it find its
  // module again. Multiply changed only the earlier controller, so the rebuilt reward grants the
  // original 3 levels: 4 + 3 = 7.
  auto rebuilt = RewardConfig(&reward).Get(&run->list);
  rebuilt->GetController()->Take();
  EXPECT_EQ(Improvement(*run, 0).Level(), 7);

  Log::ResetErrorCount();
  SpecialImprovementModel stranger;
  stranger.SetKey("Stranger");
  // This model was never added to the settings, so the module has no improvement for its key; Take
  // logs one error.
  SpecialImprovementLevelReward lost(&stranger, 1, &run->module);
  lost.GetController()->Take();
  EXPECT_EQ(Log::ErrorCount(), 1);
  Log::ResetErrorCount();
  End(run);
}
