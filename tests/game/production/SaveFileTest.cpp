// The production save file: what a reload restores and restarts, when the file is written, and the stop that
// saves before it drops the lines.
#include <fmt/format.h>

#include "ProductionFixture.h"
#include "framework/time/TimeHelper.h"

using namespace bw;
using namespace bw::test;

namespace {
struct SaveFileTest : ProductionFixture {
  std::vector<std::unique_ptr<ModulesManager>> lists;
  std::vector<std::pair<float, double>> offline;
  // A scene change to the same restaurant after some seconds, as the modules manager runs it.
  void Reload(double secondsAway = 0) {
    production.Clear();
    economy.Clear();
    clock.Advance(secondsAway);
    auto& next = *lists.emplace_back(std::make_unique<ModulesManager>());
    next.AddModule(economy);
    next.AddModule(production);
    next.Load(*engine);
    // Watch the payment that comes with the load.
    for (int i = 0; i < 30 && !production.Offline(); ++i) Frames(1);
    production.Offline()->OnOfflineRewardEarn.Subscribe([this](float s, double a) { offline.emplace_back(s, a); });
    for (int i = 0; i < 30 && !next.IsLoaded(); ++i) Frames(1);
    ASSERT_TRUE(next.IsLoaded());
  }
  double Now() { return engine->Service<TimeHelper>().GetTimestamp(); }
};
}  // namespace

TEST_F(SaveFileTest, AReloadFindsTheSameLinesAndRestartsTheirCycles) {
  auto& kitchen = AddWarehouse("Kitchen");
  auto& meals = AddLine("Meals", 2, 2);
  meals._targetWarehouse.Set(&kitchen);
  meals._defaultLevels = {2, 2, 1};
  meals._unlockCost = 5;
  AddLine("Staff", 1, 1)._sourceWarehouse.Set(&kitchen);
  LoadProduction();
  auto& line = Line(0);
  Give(1000);
  ASSERT_TRUE(line.PurchaseUnlock());
  line.TryMove(0, 1);
  ASSERT_TRUE(line.TryBuyItem());
  line.AddItem(true, false, 4, false);
  line.AddItem(true, false, 5, false);  // the board is full: queued
  ASSERT_TRUE(line.BuySlot());
  line.VideoReduceSlotUnlockTime();
  line.Items()[2]->SetActive(false);
  Run(3);  // some loads into the kitchen, and the debounced save
  const auto levels = Levels(0);
  const double stock = kitchen.GetController().CurrentAmount();
  const float timer = line.RemainingSlotUnlockTime();
  const uint64_t bought = line.ItemsBoughtTotalValue();
  ASSERT_GT(stock, 0);
  Reload(20);
  auto& again = Line(0);
  EXPECT_EQ(Levels(0), levels);
  EXPECT_FALSE(again.Items()[2]->Active());
  EXPECT_EQ(again.ItemsQueue(), std::vector<int32_t>{5});
  EXPECT_TRUE(again.Unlocked());
  EXPECT_EQ(again.ItemsBoughtTotalValue(), bought);
  EXPECT_EQ(again.MaxItemUnlocked(), 3);
  EXPECT_EQ(again.TimesWatchedVideo(), 1);
  EXPECT_TRUE(again.UnlockingSlot());
  EXPECT_NEAR(again.RemainingSlotUnlockTime(), timer - 20 - 1.0 / 60, 0.1);  // the time away counts
  EXPECT_DOUBLE_EQ(kitchen.Controller()->CurrentAmount(), stock);
  for (auto& item : again.Items()) EXPECT_EQ(item->CurrentAmount(), 0);
}

TEST_F(SaveFileTest, ARecordRestoresItsShapeOnlyAndLosesUnknownLines) {
  AddLine("Meals")._slotUnlockTimeEquation = Eq(300);
  AddLine("Staff")._defaultLevels = {1, 1};
  WriteText(ProductionPath(), fmt::format(R"({{"_saveTimestamp":{},"_generators":[
    {{"_key":"Gone","_items":[{{"_level":9,"_active":true}}]}},
    {{"_key":"Meals","_items":[{{"_level":3,"_state":3,"_currentAmount":5,"_nextGenerationCounter":0.5,"_active":true}}],
     "_itemBuyLevel":2,"_maxItemUnlocked":3,"_unlockingSlot":true,"_remainingSlotUnlockTime":30}}]}})",
                                          Now() - 100));
  LoadProduction();
  auto& meals = Line(0);
  int available = 0;
  meals.OnUnlockSlotAvailable.Subscribe([&] { ++available; });
  EXPECT_EQ(Levels(0), std::vector<int>{3});
  EXPECT_EQ(meals.Items()[0]->State(), EItemState::Loading);
  EXPECT_LE(meals.Items()[0]->CurrentAmount(), 1);  // what the few loading frames carried, never the saved 5
  EXPECT_EQ(meals.BaseItemLevel(), 2);
  EXPECT_TRUE(meals.CanUnlockSlot());  // 30 s left, read 100 s later
  EXPECT_EQ(available, 0);
  EXPECT_EQ(Levels(1), (std::vector<int>{1, 1, 0, 0}));  // no record: fresh
  ASSERT_TRUE(production.Persistence()->Save());
  const std::string file = ProductionFile();
  EXPECT_EQ(file.find("Gone"), std::string::npos);
  EXPECT_NE(file.find("Staff"), std::string::npos);
}

TEST_F(SaveFileTest, StopSavesWhatWasPaidAndNoLaterSaveUndoesIt) {
  AddLine("Meals")._defaultLevels = {1};
  LoadProduction();
  Give(100);
  ASSERT_TRUE(Line(0).TryBuyItem());  // a debounced save is pending
  production.Clear();
  EXPECT_NE(ProductionFile().find("\"_itemsBoughtTotalValue\":1,"), std::string::npos) << ProductionFile();
  const std::string stopped = ProductionFile();
  Run(2);  // the pending debounce and one-frame saves are gone with the stop
  EXPECT_EQ(ProductionFile(), stopped);
}

TEST_F(SaveFileTest, AStopDuringPlayMeasuresTheNextAbsenceFromItself) {
  AddLine("Meals")._defaultLevels = {1};
  LoadProduction();
  Line(0).TryMove(0, 1);  // one change, saved a second later
  Run(300);               // five minutes of play without changes
  Reload(0);
  EXPECT_TRUE(offline.empty());  // the played time is not paid again
  Reload(120);
  ASSERT_EQ(offline.size(), 1u);
  EXPECT_NEAR(offline[0].first, 120, 1);
}

TEST_F(SaveFileTest, PausesWriteOnlyOnceLoadedAndRestartTheClockOfTheNextRead) {
  AddLine("Meals")._defaultLevels = {1};
  manager.AddModule(economy);
  manager.AddModule(production);
  manager.Load(*engine);
  Frames(2);
  ASSERT_FALSE(manager.IsLoaded());
  engine->Pause(true);
  engine->Pause(false);
  EXPECT_EQ(ProductionFile(), "");
  for (int i = 0; i < 30 && !manager.IsLoaded(); ++i) Frames(1);
  Run(10);
  engine->Pause(true);
  EXPECT_NE(ProductionFile(), "");
  engine->Pause(false);
  Run(5);
  EXPECT_NEAR(production.Persistence()->TimeSinceLastSave(), 5, 0.1);  // from the pause's save, read now
}

TEST_F(SaveFileTest, AsynchronousSavesWaitAFrameAndFillAfresh) {
  AddLine("Meals")._defaultLevels = {1};
  LoadProduction();
  int ends = 0;
  Owner owner;
  routines.Delay(owner, 0, [&] {  // inside a frame, as features save
    production.Persistence()->SaveAsync([&] { ++ends; });
    Line(0).AddItem(false, true, 3, false);  // after the request, before the write
    production.Persistence()->SaveAsync([&] { ++ends; });
  });
  Frames(1);
  EXPECT_EQ(ProductionFile(), "");
  Frames(1);
  Settle();
  EXPECT_EQ(ends, 2);
  EXPECT_NE(ProductionFile().find("\"_level\":3"), std::string::npos);
}
