// The rules of the buildings: paying and starting an upgrade, the real-time timer and its single ready notice,
// ending with the right reward, the currency skip and its price (never below zero), the ad limit and the free
// skip, prerequisites through the level condition, the cost text, and the save file across reloads.
#include <memory>

#include "engine/text/Localization.h"
#include "game/production/ProductionFixture.h"
#include "production/buildings/BuildingLevelCondition.h"
#include "production/buildings/BuildingModel.h"
#include "production/buildings/BuildingsController.h"
#include "production/buildings/BuildingsModule.h"

using namespace bw;
using namespace bw::test;

namespace {

// A reward that counts its takes.
struct CountedReward : IReward {
  // The count lives in the reward, not in its controllers, so it adds up over every controller
  // made from it and survives a reload of the module. Controllers hold a reference, so the reward
  // must outlive them.
  int takes = 0;
  struct Controller : IRewardController {
    CountedReward& reward;
    explicit Controller(CountedReward& r) : reward(r) {}
    void Take() override { ++reward.takes; }
    void Multiply(double) override {}
  };
  std::unique_ptr<IRewardController> GetController() override { return std::make_unique<Controller>(*this); }
  void Describe(Fields&) override {}
};

// Keeps the models, settings and managers outside the module, so Start can tear the module down
// and load it again from its file against the same set-up. `events` and `spent` run on across
// reloads, and a test clears them when it wants only what follows.
struct BuildingsTest : ProductionFixture {
  CurrencyController& gems = AddCurrency("HardCurrency");
  CurrencyController& tokens = AddCurrency("Tokens");
  BuildingsModule buildings;
  BuildingsSettings buildingsSettings;
  // Held by pointer so that references returned by AddBuilding stay valid when the vector grows.
  std::vector<std::unique_ptr<BuildingModel>> buildingModels;
  std::vector<std::unique_ptr<ModulesManager>> lists;
  std::vector<std::string> events;
  std::vector<std::pair<std::string, double>> spent;

  BuildingsTest() {
    auto& terms = engine->AddService<Localization>();
    // This term supplies the word that the cost text shows when nothing is due.
    terms.LoadText("Modal_Free: {English: Free, Spanish: Gratis}\n", "test");
    terms.SetLanguage("English");
    buildings.SetKey("Restaurant0Buildings");
    buildings.SetSettings(&buildingsSettings);
    buildings.SetEconomy(&economy);
    UseJsonSaves(buildingsSettings);
  }
  // The settings and models are declared after the module and so are destroyed before it, which is
  // why the module is cleared first.
  ~BuildingsTest() override { buildings.Clear(); }

  // Costs 50 coins and takes 100 s at every level; 2 ads of 30 s each per level, free below 10 s; 2 gems a minute.
  BuildingModel& AddBuilding(const std::string& key) {
    auto& model = *buildingModels.emplace_back(std::make_unique<BuildingModel>());
    model.SetKey(key);
    model._upgradePrices.emplace_back();
    model._upgradePrices.back()._currency.Set(&coins);
    model._upgradePrices.back()._equation = Eq(50);
    model._upgradeDuration = Eq(100);
    model._upgradeReward = std::make_unique<CountedReward>();
    model._reduceTimeCurrency.Set(&gems);
    model._reduceTimeCostPerMinute = 2;
    model._adTimeReduction = 30;
    model._adSkipTime = 10;
    model._maxVideosAllowedEquation = Eq(2);
    // Buildings are listed in the order they are added, and that order is the index that B() and
    // Takes() use.
    buildingsSettings._buildings.emplace_back().Set(&model);
    return model;
  }
  // A building that unlocks once another stands at a level.
  BuildingModel& AddBuildingAfter(const std::string& key, BuildingModel& prerequisite, int level) {
    // The condition is attached after the model is already in the settings. That works because
    // controllers are made only in Start, so models must be complete before it is called.
    auto& model = AddBuilding(key);
    auto condition = std::make_unique<BuildingLevelCondition>();
    condition->SetModel(&prerequisite);
    condition->_targetLevel = level;
    model._unlockCondition = std::move(condition);
    return model;
  }
  // Serves both as the first start and as a reload. Controllers are built anew each time, so a
  // reference taken from B() before the call must not be used after it.
  void Start(double secondsAway = 0) {
    buildings.Clear();
    economy.Clear();
    // The clock moves while both modules are cleared, so the time passes as time closed and not as
    // frames of a running timer.
    clock.Advance(secondsAway);
    auto& list = *lists.emplace_back(std::make_unique<ModulesManager>());
    list.AddModule(economy);
    list.AddModule(buildings);
    Load(list);
    // Subscribing after the load means that whatever is settled during set-up, such as a
    // prerequisite already met, leaves no entry in `events`.
    Listen();
  }
  void Listen() {
    for (auto* b : Controller().Buildings()) {
      // Captured by value below, because the handlers run long after this loop variable has gone.
      const std::string key = b->Model().Key();
      b->OnUnlock.Subscribe([this, key](BuildingController&) { events.push_back(key + " unlock"); });
      b->OnCanEndUpgrade.Subscribe([this, key](BuildingController&) { events.push_back(key + " ready"); });
      b->OnPurchaseUpgrade.Subscribe([this, key](BuildingController&) { events.push_back(key + " bought"); });
      b->OnLevelChange.Subscribe(
          [this, key](BuildingController&, int level) { events.push_back(key + " level " + std::to_string(level)); });
    }
    Controller().OnSpend.Subscribe(
        [this](CurrencyController& currency, double amount) { spent.emplace_back(currency.Key(), amount); });
  }
  BuildingsController& Controller() { return *buildings.Controller(); }
  BuildingController& B(size_t i) { return *Controller().Buildings().at(i); }
  // The cast holds only while `_upgradeReward` is the CountedReward that AddBuilding put there.
  int Takes(size_t i) { return static_cast<CountedReward*>(buildingModels.at(i)->_upgradeReward.get())->takes; }
  void Fund(CurrencyController& currency, double amount) {
    currency.Add(amount);
    currency.SyncSilent();
  }
  std::string BuildingsFile() {
    // Saves finish in the background, so the file is read only after the queue is empty.
    saves.WaitAll();
    return ReadText(Path("Restaurant0Buildings_1.gd"));
  }
};

}  // namespace

TEST_F(BuildingsTest, APurchasePaysStartsTheTimerAndEndsOnceTheTimeIsUp) {
  AddBuilding("Shed");
  Start();
  auto& shed = B(0);
  EXPECT_FALSE(shed.Purchase());  // 0 coins of 50
  EXPECT_FALSE(shed.EndUpgrade());
  Fund(coins, 120);
  ASSERT_TRUE(shed.Purchase());
  EXPECT_FALSE(shed.Purchase());  // already upgrading
  EXPECT_TRUE(shed.Upgrading());
  EXPECT_FLOAT_EQ(shed.RemainingUpgradeTime(), 100);
  EXPECT_FLOAT_EQ(shed.CurrentUpgradeTime(), 100);
  // 120 - 50 = 70: the refused second purchase above took nothing.
  EXPECT_EQ(coins.FrameCurrencyValue(), 70);
  EXPECT_EQ(spent, (std::vector<std::pair<std::string, double>>{{"Restaurant0SoftCurrency", 50}}));
  // Both saved at once: the economy with the payment, the buildings with the running upgrade.
  EXPECT_NE(EconomyFile().find("70"), std::string::npos);
  EXPECT_NE(BuildingsFile().find("\"_upgrading\":true"), std::string::npos);

  Run(60);
  EXPECT_NEAR(shed.RemainingUpgradeTime(), 40, 0.1);
  EXPECT_FALSE(shed.EndUpgrade());
  // 60 + 41 = 101 s, just past the 100 s wait.
  Run(41);
  EXPECT_TRUE(shed.CanEndUpgrade());
  // More frames after the crossing would expose a ready notice that is raised on every frame.
  Run(5);
  EXPECT_EQ(events, (std::vector<std::string>{"Shed bought", "Shed ready"}));  // one notice, at the crossing
  ASSERT_TRUE(shed.EndUpgrade());
  EXPECT_FALSE(shed.EndUpgrade());
  EXPECT_EQ(shed.Level(), 1);
  EXPECT_FALSE(shed.Upgrading());
  // Still 1 after the second EndUpgrade, so a repeated call does not pay the reward again.
  EXPECT_EQ(Takes(0), 1);
  EXPECT_EQ(events.back(), "Shed level 1");
  EXPECT_NE(BuildingsFile().find("\"_level\":1"), std::string::npos);
}

TEST_F(BuildingsTest, TheFirstBuildTakesTheBuildRewardOnlyWithTheDistinctMechanic) {
  for (bool distinct : {true, false}) {
    SCOPED_TRACE(distinct);
    struct Fresh : BuildingsTest {
      void TestBody() override {}
    } run;
    auto& model = run.AddBuilding("Shed");
    model._distinctBuildMechanic = distinct;
    model._buildReward = std::make_unique<CountedReward>();
    auto* build = static_cast<CountedReward*>(model._buildReward.get());
    run.Start();
    run.Fund(run.coins, 100);
    // Two levels at 50 coins each use up the 100. With the distinct mechanic the first takes the
    // build reward and the second the upgrade reward, giving 1 and 1. Without it both take the
    // upgrade reward, giving 0 and 2.
    for (int level = 1; level <= 2; ++level) {
      ASSERT_TRUE(run.B(0).Purchase());
      run.Away(100);
      ASSERT_TRUE(run.B(0).EndUpgrade());
    }
    EXPECT_EQ(build->takes, distinct ? 1 : 0);
    EXPECT_EQ(run.Takes(0), distinct ? 1 : 2);
  }
}

TEST_F(BuildingsTest, TheSkipChargesEveryStartedMinuteAndNothingOnceTheTimeHasRunOut) {
  AddBuilding("Shed");
  Start();
  auto& shed = B(0);
  Fund(coins, 50);
  ASSERT_TRUE(shed.Purchase());
  struct Case {
    float left;
    double cost;
  };
  // The price is 2 gems for each minute, rounded up: 100 s and 61 s both count as two minutes and
  // cost 4, while 60 s is exactly one and costs 2. Half a second still costs a full minute.
  for (const Case& c : std::vector<Case>{{100, 4}, {61, 4}, {60, 2}, {0.5f, 2}}) {
    // Cuts by the difference, so each case lands on its own `left` whatever the one before it left
    // behind. The cases must therefore run from long to short.
    shed.ReduceRemainingUpgradeTime(shed.RemainingUpgradeTime() - c.left);
    EXPECT_EQ(shed.GetSkipCost(), c.cost) << c.left;
  }
  // A stay in the background reaches the timer as one large frame: it stops at zero, which a save may hold.
  Away(250);
  ASSERT_EQ(shed.RemainingUpgradeTime(), 0);
  EXPECT_EQ(shed.GetSkipCost(), 0);
  // With the time gone, confirming a skip spends nothing and announces nothing again.
  Fund(gems, 10);
  // Taken after the timer has run out, so the ready notice is already counted and only a second
  // one would change the size.
  const size_t noticed = events.size();
  shed.PurchaseSkipTime();
  EXPECT_EQ(gems.FrameCurrencyValue(), 10);
  EXPECT_EQ(events.size(), noticed);
  EXPECT_EQ(spent.size(), 1u);  // the purchase only
  EXPECT_TRUE(shed.EndUpgrade());
}

TEST_F(BuildingsTest, TheSkipPaysInGemsAndLeavesTheUpgradeToBeCollected) {
  AddBuilding("Shed");
  Start();
  auto& shed = B(0);
  Fund(coins, 50);
  Fund(gems, 3);
  ASSERT_TRUE(shed.Purchase());
  Run(30);  // 70 s left: two minutes, 4 gems
  EXPECT_FALSE(shed.CanAffordSkipTime());
  shed.PurchaseSkipTime();
  // The 3 gems do not cover the price of 4, so the refused skip must leave the timer alone.
  EXPECT_GT(shed.RemainingUpgradeTime(), 60);
  Fund(gems, 2);
  shed.PurchaseSkipTime();
  // 3 + 2 - 4 = 1.
  EXPECT_EQ(gems.FrameCurrencyValue(), 1);
  EXPECT_EQ(shed.RemainingUpgradeTime(), 0);
  EXPECT_TRUE(shed.Upgrading());
  // No frame runs between the skip and this check, so the ready notice comes from the skip itself
  // and not from the timer's next step.
  EXPECT_EQ(events, (std::vector<std::string>{"Shed bought", "Shed ready"}));
  // A skip only empties the timer. The level, like the reward, waits for EndUpgrade.
  EXPECT_EQ(shed.Level(), 0);
  EXPECT_NE(EconomyFile().find("\"HardCurrency\""), std::string::npos);
  ASSERT_TRUE(shed.EndUpgrade());
}

TEST_F(BuildingsTest, AdsAreLimitedPerLevelUntilTheWaitIsShortEnoughToSkipFree) {
  // 75 s is chosen so that the two allowed ads, at 30 s each, leave 15 s: the limit is used up
  // while the wait is still too long for the free skip.
  AddBuilding("Shed")._upgradeDuration = Eq(75);
  Start();
  auto& shed = B(0);
  Fund(coins, 100);
  ASSERT_TRUE(shed.Purchase());
  EXPECT_FALSE(shed.VideoReduceUnlockTime());
  EXPECT_FALSE(shed.VideoReduceUnlockTime());
  EXPECT_FLOAT_EQ(shed.RemainingUpgradeTime(), 15);
  EXPECT_EQ(shed.TimesWatchedVideo(), 2);
  EXPECT_FALSE(shed.CanWatchReduceUnlockTimeVideo());  // 15 s left, free only at 10 s
  // Refused without effect: the count stays at 2, so a blocked call does not use anything up.
  shed.VideoReduceUnlockTime();
  EXPECT_EQ(shed.TimesWatchedVideo(), 2);
  // Brings the wait from 15 s to about 9 s, under the 10 s limit, where the ad limit no longer
  // applies.
  Run(6);
  EXPECT_TRUE(shed.CanWatchReduceUnlockTimeVideo());
  shed.VideoReduceUnlockTime();  // the free skip counts too
  EXPECT_EQ(shed.TimesWatchedVideo(), 3);
  EXPECT_TRUE(shed.CanEndUpgrade());
  EXPECT_NE(BuildingsFile().find("\"_timesWatchedVideo\":3"), std::string::npos);
  ASSERT_TRUE(shed.EndUpgrade());
  // Ending the upgrade resets the count, so the next level starts with its full number of ads.
  EXPECT_EQ(shed.TimesWatchedVideo(), 0);
  shed.VideoReduceUnlockTime();  // nothing to cut while idle
  EXPECT_EQ(shed.TimesWatchedVideo(), 0);
}

TEST_F(BuildingsTest, APrerequisiteUnlocksTheNextBuildingOnceAndStaysMetAfterAReload) {
  auto& shed = AddBuilding("Shed");
  AddBuildingAfter("Garage", shed, 1);
  Start();
  EXPECT_TRUE(B(0).Unlocked());
  EXPECT_FALSE(B(1).Unlocked());
  // Exactly enough for the shed's two upgrades, so the second one would fail if the refused
  // purchase of the garage had taken any coins.
  Fund(coins, 100);
  EXPECT_FALSE(B(1).Purchase());  // locked, though affordable
  ASSERT_TRUE(B(0).Purchase());
  Away(100);
  ASSERT_TRUE(B(0).EndUpgrade());
  EXPECT_TRUE(B(1).Unlocked());
  // Raises the shed past the level the garage asks for, to show that going beyond the target does
  // not announce the unlock again.
  ASSERT_TRUE(B(0).Purchase());
  Away(100);
  ASSERT_TRUE(B(0).EndUpgrade());
  EXPECT_EQ(std::count(events.begin(), events.end(), "Garage unlock"), 1);
  events.clear();
  Start(10);
  Fund(coins, 50);
  EXPECT_TRUE(B(1).Unlocked());
  EXPECT_TRUE(events.empty());  // met at set-up: no notice
  EXPECT_TRUE(B(1).Purchase());
}

TEST_F(BuildingsTest, TheLevelConditionReadsTheLevelOnlyOnceTheBuildingIsUnlocked) {
  auto& shed = AddBuilding("Shed");
  auto& garage = AddBuildingAfter("Garage", shed, 1);
  Start();
  struct Case {
    int target;
    bool completeAtStart;
  };
  // The first case leaves the loop body before anything is bought, so the second still finds the
  // garage locked. The order of the cases matters.
  for (const Case& c : std::vector<Case>{{0, true}, {1, false}}) {
    BuildingLevelCondition condition;
    condition.SetModel(&garage);  // locked
    condition._targetLevel = c.target;
    auto controller = condition.GetController();
    int completions = 0;
    controller->OnComplete.Subscribe([&](IConditionController&) { ++completions; });
    EXPECT_EQ(controller->Start(), c.completeAtStart) << c.target;
    // Progress reads 0 in both cases, even for target 0, which has already completed: a locked
    // building contributes no level.
    EXPECT_EQ(controller->Progress(), 0);
    if (c.completeAtStart) {
      EXPECT_EQ(completions, 1);
      continue;
    }
    // Pays for one upgrade of the shed and two of the garage.
    Fund(coins, 150);
    ASSERT_TRUE(B(0).Purchase());
    Away(100);
    ASSERT_TRUE(B(0).EndUpgrade());  // the garage unlocks at level 0
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(B(1).Purchase());
    Away(100);
    ASSERT_TRUE(B(1).EndUpgrade());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(controller->Progress(), 1);
    // A second garage level goes past the target of 1, and the completion must not be raised
    // again.
    ASSERT_TRUE(B(1).Purchase());
    Away(100);
    ASSERT_TRUE(B(1).EndUpgrade());
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(BuildingsTest, TheCostTextColoursEachCurrencyAndSaysFreeWhenNothingIsDue) {
  auto& shed = AddBuilding("Shed");
  shed._upgradePrices.emplace_back();
  shed._upgradePrices.back()._currency.Set(&tokens);
  // The equation receives the level as its first value: no tokens at level 0 and 5 from level 1
  // on.
  shed._upgradePrices.back()._equation = Eq([](const std::vector<double>& v) { return v[0] == 0 ? 0 : 5; });
  Start();
  Fund(coins, 60);
  const Color yes = Color::Hex("#00ff00"), no = Color::Hex("#ff0000");
  // The zero token price is left out altogether and not shown as a 0. Each price that is shown is
  // followed by two spaces, the last one included.
  EXPECT_EQ(shed.GetCostText(*engine, 0, yes, no), "<color=#00ff00>50</color>  ");
  // The 60 coins cover 50, so that part is green. No tokens were given, so the 5 is red.
  EXPECT_EQ(shed.GetCostText(*engine, 1, yes, no), "<color=#00ff00>50</color>  <color=#ff0000>5</color>  ");
  // With this change both prices are 0 at level 0, and the localized word replaces the list.
  shed._upgradePrices.front()._equation = Eq(0);
  EXPECT_EQ(shed.GetCostText(*engine, 0, yes, no), "Free");
  EXPECT_TRUE(B(0).CanPurchaseUpgrade());
}

TEST_F(BuildingsTest, AReloadSubtractsTheTimeAwayFromTheSavedUpgrade) {
  // Of the 100 s saved, 40 s away leaves 60, while 150 s would give -50 and must stop at 0.
  for (double away : {40.0, 150.0}) {
    SCOPED_TRACE(away);
    struct Fresh : BuildingsTest {
      void TestBody() override {}
    } run;
    run.AddBuilding("Shed");
    run.Start();
    run.Fund(run.coins, 50);
    ASSERT_TRUE(run.B(0).Purchase());  // saved with 100 s left
    run.saves.WaitAll();
    // Drops the notice of the purchase, so the check at the end sees only what the reload raised.
    run.events.clear();
    run.Start(away);
    // Fetched again because the reload replaced the controllers.
    auto& shed = run.B(0);
    EXPECT_TRUE(shed.Upgrading());
    EXPECT_NEAR(shed.RemainingUpgradeTime(), away < 100 ? 60 : 0, 0.5);
    EXPECT_EQ(shed.CanEndUpgrade(), away >= 100);
    // Gives the timer some frames in which it could wrongly treat a wait loaded at zero as one
    // that has just run out.
    run.Run(1);
    EXPECT_TRUE(run.events.empty());  // a wait that ran out while closed raises no notice
  }
}

TEST_F(BuildingsTest, AClockSetBackNeitherShortensNorLengthensTheWait) {
  AddBuilding("Shed");
  const double now = engine->Service<TimeHelper>().GetTimestamp();
  WriteText(Path("Restaurant0Buildings_1.gd"),
            R"({"_buildings": [{"_key": "Shed", "_level": 1, "_upgrading": true, "_remainingUpgradeTime": 60,)"
            R"( "_timesWatchedVideo": 1}], "_saveTimestamp": )" +
                std::to_string(now + 30) + "}");
  Start();
  EXPECT_NEAR(B(0).RemainingUpgradeTime(), 60, 0.5);
  EXPECT_EQ(B(0).Level(), 1);
  EXPECT_EQ(B(0).TimesWatchedVideo(), 1);
}

TEST_F(BuildingsTest, TheFileKeepsEveryBuildingInOrderAndDropsRecordsOfUnknownOnes) {
  AddBuilding("Shed");
  AddBuilding("Garage");
  WriteText(Path("Restaurant0Buildings_1.gd"),
            R"({"_buildings": [{"_key": "Tower", "_level": 4}, {"_key": "Garage", "_level": 2},)"
            R"( {"_key": "Garage", "_level": 7}], "_saveTimestamp": 0})");
  Start();
  EXPECT_EQ(B(0).Level(), 0);  // no record
  EXPECT_EQ(B(1).Level(), 2);  // the first of two records
  // The record was let go at initialisation; pausing writes the file from the live state.
  PauseManager::Instance(*engine)->OnApplicationPause(true);
  const std::string file = BuildingsFile();
  EXPECT_EQ(file.find("Tower"), std::string::npos);
  ASSERT_NE(file.find("Shed"), std::string::npos);
  // The order follows the settings and not the file that was read, which had no shed at all.
  EXPECT_LT(file.find("Shed"), file.find("Garage"));
  EXPECT_NE(file.find("\"_saveTimestamp\""), std::string::npos);
}
