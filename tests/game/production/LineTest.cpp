// The rules of one line: moving and merging, adding and buying, base levels, unlocking, slots and their timer,
// multipliers and storage.
#include <cmath>

#include "ProductionFixture.h"

using namespace bw;
using namespace bw::test;

namespace {
struct LineTest : ProductionFixture {
  std::vector<std::string> events;
  // All four handlers write to one list, so a test can check the order across different events as
  // well as their number. Watch is called after the set-up steps, which keeps their events out of
  // the list.
  void Watch(MergeableGeneratorController& line) {
    line.OnItemMove.Subscribe([this](MergeableGeneratorController&, int a, int b) {
      events.push_back("move " + std::to_string(a) + ">" + std::to_string(b));
    });
    line.OnItemMerge.Subscribe(
        [this](auto&, auto& target) { events.push_back("merge " + std::to_string(target.Level())); });
    line.OnUnlockNewItem.Subscribe(
        [this](MergeableGeneratorController&, int l) { events.push_back("new " + std::to_string(l)); });
    line.OnItemAdd.Subscribe([this](auto& item) { events.push_back("add " + std::to_string(item.Level())); });
  }
};
}  // namespace

TEST_F(LineTest, FreshLineTakesDefaultsAndItsHighestLevelSilently) {
  auto& m = AddLine("Meals");
  m._defaultLevels = {3, 1};
  auto& locked = AddLine("Staff");
  locked._unlockCost = 0;
  LoadProduction();
  // Level 0 stands for an empty slot. The two defaults fill the first slots in the order given and
  // the other two slots stay empty.
  EXPECT_EQ(Levels(0), (std::vector<int>{3, 1, 0, 0}));
  EXPECT_EQ(Line(0).MaxItemUnlocked(), 3);
  EXPECT_TRUE(Line(0).Unlocked());
  EXPECT_FALSE(Line(1).Unlocked());  // a cost of 0 still needs its unlock
  EXPECT_EQ(Line(1).MaxItemUnlocked(), 1);
  for (auto& item : Line(0).Items()) EXPECT_TRUE(item->Active());
}

TEST_F(LineTest, MovesSwapUnlessBothItemsAreActiveAndAlike) {
  auto& m = AddLine("Meals");
  m._defaultLevels = {2, 2, 3, 0};
  LoadProduction();
  auto& line = Line(0);
  Watch(line);
  // Slots 0 and 1 both hold level 2 and would merge if both were active. Switching one off turns
  // the first move into a swap.
  line.Items()[1]->SetActive(false);
  struct Case {
    int from, to;
    std::vector<int> levels;
    std::string event;
  };
  // Onto an inactive item of equal level, onto another level, onto an empty slot, an empty slot itself, out of range.
  for (const Case& c : std::vector<Case>{{0, 1, {2, 2, 3, 0}, "move 0>1"},
                                         {0, 2, {3, 2, 2, 0}, "move 0>2"},
                                         {2, 3, {3, 2, 0, 2}, "move 2>3"},
                                         {2, 0, {3, 2, 0, 2}, ""},
                                         {0, 4, {3, 2, 0, 2}, ""}}) {
    events.clear();
    line.TryMove(c.from, c.to);
    EXPECT_EQ(Levels(0), c.levels) << c.from << ">" << c.to;
    EXPECT_EQ(events, c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event});
  }
  EXPECT_FALSE(line.Items()[3]->Active());  // the inactive item travelled with its slot
}

TEST_F(LineTest, MergeSumsCarriedGoodsFillsFromTheQueueAndAnnouncesOnlyNewHeights) {
  auto& m = AddLine("Meals");
  m._defaultLevels = {3, 3, 4, 1};
  LoadProduction();
  auto& line = Line(0);
  // The base has to rise before the item is queued, because a queued level is stored as given and
  // raised only on entry. The board is now 3, 3, 4, 2 and the highest level reached is 4.
  line.UpgradeBaseLevel();  // base 2: the level-1 item rises
  line.Items()[0]->SetCurrentAmount(5);
  line.Items()[1]->SetCurrentAmount(7);
  ASSERT_TRUE(line.AddItem(true, false, 1, false));  // board full: queued as given
  EXPECT_EQ(line.ItemsQueue(), std::vector<int32_t>{1});
  Watch(line);
  // The target in slot 1 becomes level 4 and carries 5 + 7 = 12. Slot 0 is freed and at once
  // refilled from the queue, where level 1 becomes the base level 2. The refill is announced
  // before the merge, so a merge listener already sees the slot taken.
  line.TryMove(0, 1);
  EXPECT_EQ(Levels(0), (std::vector<int>{2, 4, 4, 2}));  // the queued item entered at the base level
  EXPECT_EQ(line.Items()[1]->CurrentAmount(), 12);
  EXPECT_FALSE(line.Items()[0]->Active());
  EXPECT_TRUE(line.ItemsQueue().empty());
  EXPECT_EQ(events, (std::vector<std::string>{"add 2", "merge 4"}));  // 4 was reached before
  EXPECT_TRUE(Restaurant().IncomePerSecondDirty());
  events.clear();
  // Two level-4 items give level 5, which is above the highest reached so far, so this merge also
  // announces a new level. The queue is empty by now and no add event comes with it.
  line.TryMove(1, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"merge 5", "new 5"}));
}

TEST_F(LineTest, GiftsQueueWhatDoesNotFitAndPurchasesNever) {
  auto& m = AddLine("Meals");
  m._defaultLevels = {1, 1, 1};
  // The weight of 10 keeps the two inputs apart in the result. The first is the value of a new
  // item plus the value bought so far, the second is the value on the board.
  m._itemCostEquation = Eq([](const std::vector<double>& v) { return 10 * v[0] + v[1]; });
  LoadProduction();
  auto& line = Line(0);
  // One slot is free, so the first gift lands there and the other two wait in the queue. Gifts do
  // not count as bought and so do not raise the price through the first input.
  for (int i = 0; i < 3; ++i) line.AddItem(true, false, 2, false);
  EXPECT_EQ(Levels(0), (std::vector<int>{1, 1, 1, 2}));
  EXPECT_EQ(line.ItemsQueue(), (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(line.ItemsBoughtTotalValue(), 0u);
  // Clearing the board leaves the queue as it is: its two items neither move into the empty slots
  // nor take part in the purchases below.
  line.RemoveAllItemsValue();
  EXPECT_EQ(line.BuyItemCost(), 10);  // [2^0 + 0 bought, 0 on the board]
  Give(9.99);
  EXPECT_FALSE(line.CanBuyItem());
  EXPECT_FALSE(line.TryBuyItem());
  Give(0.01);  // exactly the cost
  EXPECT_TRUE(line.TryBuyItem());
  EXPECT_EQ(line.ItemsBoughtTotalValue(), 1u);
  EXPECT_EQ(coins.FrameCurrencyValue(), 0);
  EXPECT_EQ(line.BuyItemCost(), 21);  // [1 + 1, 1]
  Give(1000);
  // The prices are 21, 32 and 43, so 1000 coins cover all three. They fill the last free slots,
  // which leaves the full board as the only reason for the refusal that follows.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(line.TryBuyItem());
  EXPECT_FALSE(line.TryBuyItem());  // full board, money enough
  EXPECT_EQ(line.ItemsQueue().size(), 2u);
}

TEST_F(LineTest, BaseLevelLiftsLowerItemsAndCountsTheirOldValue) {
  auto& m = AddLine("Meals");
  m._defaultLevels = {1, 2, 3, 5};
  m._minSlots = 5;
  LoadProduction();
  auto& line = Line(0);
  line.AddItem(true, false, 1, false);  // fills the fifth slot at level 1
  line.AddItem(true, false, 1, false);  // queued
  // An item is lifted only if it is below the new base, and what is added to the bought total is
  // its value before the lift. Two level-1 items add 1 each here. The next upgrade finds three
  // items at level 2 and adds 2 each, for a total of 8; counting their new value of 4 would give
  // 14.
  line.UpgradeBaseLevel();
  EXPECT_EQ(line.ItemsBoughtTotalValue(), 2u);  // the two level-1 items
  std::vector<int> bases;
  line.OnUpgradeItemsBaseLevel.Subscribe([&](MergeableGeneratorController&, int l) { bases.push_back(l); });
  // A frame settles the income rate that the steps above marked for recalculation, so the flag
  // checked later reflects the second upgrade alone.
  Frames(1);
  ASSERT_FALSE(Restaurant().IncomePerSecondDirty());
  line.UpgradeBaseLevel();
  EXPECT_EQ(Levels(0), (std::vector<int>{3, 3, 3, 5, 3}));
  EXPECT_EQ(line.ItemsBoughtTotalValue(), 2u + 2 + 2 + 2);  // three level-2 items worth 2 each
  EXPECT_EQ(line.ItemsQueue(), std::vector<int32_t>{1});
  EXPECT_EQ(bases, std::vector<int>{3});
  EXPECT_FALSE(Restaurant().IncomePerSecondDirty());
  // Paid: in the unlock currency, at [base - 1].
  m._upgradeBaseItemLevelCostEquation = Eq([](const std::vector<double>& v) { return 100 * v[0]; });
  // The base is 3, so the equation receives 2 and asks for 200. One coin short is refused and the
  // exact amount is accepted, after which the base is 4.
  Give(199);
  EXPECT_FALSE(line.TryPurchaseBaseLevel());
  Give(1);
  EXPECT_TRUE(line.TryPurchaseBaseLevel());
  EXPECT_EQ(line.BaseItemLevel(), 4);
}

TEST_F(LineTest, UnlockingPaysOnceAndTheRewardUnlocksAgain) {
  auto& m = AddLine("Meals");
  m._unlockCost = 30;
  LoadProduction();
  auto& line = Line(0);
  int unlocks = 0;
  line.OnUnlock.Subscribe([&] { ++unlocks; });
  Give(29);
  EXPECT_FALSE(line.PurchaseUnlock());
  Give(1);
  EXPECT_TRUE(line.PurchaseUnlock());
  EXPECT_FALSE(line.PurchaseUnlock());
  // Unlike PurchaseUnlock, which refuses a line that is already open, Unlock raises OnUnlock each
  // time it is called. Listeners must therefore cope with a repeat. It charges nothing, as the
  // balance of 0 below shows.
  line.Unlock();
  EXPECT_EQ(unlocks, 2);
  EXPECT_EQ(coins.FrameCurrencyValue(), 0);
}

TEST_F(LineTest, SlotNeedsMoreThanItsPriceRunsItsTimerAndIsSavedWhenPaid) {
  auto& m = AddLine("Meals");
  m._maxSlots = 5;
  m._slotVideoSkipTime = 10;
  m._slotUnlockVideoTimeReduction = 20;
  LoadProduction();
  auto& line = Line(0);
  // The slot costs 50. Items and base levels can be bought with exactly their price, but a slot
  // needs a balance above it.
  Give(50);
  EXPECT_FALSE(line.BuySlot());  // strictly more than the price
  Give(0.5);
  ASSERT_TRUE(line.BuySlot());
  EXPECT_FALSE(line.CanBuySlot());  // one timer at a time
  Run(1.5);
  EXPECT_NE(ProductionFile().find("\"_unlockingSlot\":true"), std::string::npos);  // payment and timer together
  int available = 0;
  line.OnUnlockSlotAvailable.Subscribe([&] { ++available; });
  // The timer starts at 60 seconds and each video takes off 20. After 1.5 seconds of play and two
  // videos 18.5 seconds remain, which is above the skip time of 10, so the limit of two videos
  // applies. Nine more seconds bring it to about 9.5, where the limit no longer counts.
  EXPECT_TRUE(line.VideoReduceSlotUnlockTime());
  EXPECT_TRUE(line.VideoReduceSlotUnlockTime());
  EXPECT_NEAR(line.RemainingSlotUnlockTime(), 60 - 1.5 - 40, 0.1);
  EXPECT_FALSE(line.CanWatchReduceSlotUnlockTimeVideo());  // two allowed, 18.5 s left
  Run(9);
  EXPECT_TRUE(line.CanWatchReduceSlotUnlockTimeVideo());  // at or below the skip time a video is always offered
  EXPECT_FALSE(line.CanUnlockSlot());
  // Taking 20 seconds from the remaining 9.5 ends the timer, which only announces that the slot is
  // available. The slot itself is added by TryUnlockSlot, which also resets the count of watched
  // videos for the next one.
  EXPECT_TRUE(line.VideoReduceSlotUnlockTime());
  EXPECT_EQ(available, 1);
  std::vector<int> sizes;
  line.OnSlotsSizeChange.Subscribe([&](int n) { sizes.push_back(n); });
  ASSERT_TRUE(line.TryUnlockSlot());
  EXPECT_EQ(sizes, std::vector<int>{5});
  EXPECT_EQ(line.TimesWatchedVideo(), 0);
  Give(1000);
  EXPECT_FALSE(line.CanBuySlot());  // MaxSlots reached
}

TEST_F(LineTest, AFullLineFreezesItsItemsAndItsSlotTimer) {
  auto& m = AddLine("Meals");
  m._defaultLevels = {1};
  m._hasMaxStorage = true;
  m._maxStorageEquation = Eq(100);
  LoadProduction();
  auto& line = Line(0);
  Give(60);
  ASSERT_TRUE(line.BuySlot());
  // The purchase left 10 of the 60 coins, so this makes 110 against a limit of 100. The slot had
  // to be paid for first, so that its timer is already running when the line freezes.
  Give(100);  // 110 committed: over the limit
  // Taken after the storage has overflowed, so time the item used up before that does not disturb
  // the comparison.
  const float spent = line.Items()[0]->RemainingTime();
  Run(2);
  EXPECT_EQ(line.RemainingSlotUnlockTime(), 60);
  EXPECT_EQ(line.Items()[0]->RemainingTime(), spent);
  EXPECT_FALSE(line.CanGenerate());
  // Drops are clamped to what the storage has left.
  coins.Set(99.5);
  coins.SyncSilent();
  // Only 0.5 of the 10 fits under the limit of 100; the rest of the drop is lost.
  line.Drop(10);
  Frames(1);
  EXPECT_DOUBLE_EQ(coins.Value(), 100);
}

TEST_F(LineTest, MultipliersCostReductionAndUnchangedPower) {
  AddLine("Meals");
  LoadProduction();
  auto& line = Line(0);
  std::vector<float> reductions;
  line.OnCostReductionMultiplierChange.Subscribe([&](float r) { reductions.push_back(r); });
  // The reduction is a sum held between 0 and 1, and the event fires only when it changes. Adding
  // 0 is silent, 0.6 + 0.6 stops at 1, and taking off 2 stops at 0.
  line.ImproveCostReductionMultiplier(0);
  line.ImproveCostReductionMultiplier(0.6f);
  line.ImproveCostReductionMultiplier(0.6f);
  line.ImproveCostReductionMultiplier(-2);
  EXPECT_EQ(reductions, (std::vector<float>{0.6f, 1, 0}));
  // The clamped value is what the line stores. From 0 the reduction becomes 0.25 and the price 10
  // × 0.75 = 7.5; had the sum stayed below zero, the 0.25 would have been swallowed and the price
  // would still be 10.
  line.ImproveCostReductionMultiplier(0.25f);
  EXPECT_DOUBLE_EQ(line.BuyItemCost(), 7.5);
  Frames(1);
  line.MultiplyPower(1);
  EXPECT_FALSE(Restaurant().IncomePerSecondDirty());
  // Temporary factors go into the total and are also tracked on their own. Dividing the total by 2
  // without the temporary flag leaves 4 / 2 = 2 as the power and the temporary part at 4.
  line.ImprovePowerMultiplier(4, true);
  line.DecreasePowerMultiplier(2, false);
  EXPECT_EQ(line.Power(), 2);
  EXPECT_EQ(line.PowerTemporaryMultiplier(), 4);
  EXPECT_TRUE(Restaurant().IncomePerSecondDirty());
}

TEST_F(LineTest, ValuesStayExactAndSaturateInsteadOfWrapping) {
  auto& m = AddLine("Meals");
  m._itemCostEquation = Eq([](const std::vector<double>& v) { return v[0] + v[1]; });
  LoadProduction();
  auto& line = Line(0);
  // An item of level L is worth 2^(L-1), and an empty slot 0. Level 64 is the last whose value
  // fits in 64 bits; from level 65 on the largest number stands in for it.
  for (auto [level, value] : std::vector<std::pair<int, uint64_t>>{{0, 0},
                                                                   {1, 1},
                                                                   {5, 16},
                                                                   {33, uint64_t{1} << 32},
                                                                   {64, uint64_t{1} << 63},
                                                                   {65, UINT64_MAX},
                                                                   {400, UINT64_MAX}})
    EXPECT_EQ(MergeableGeneratorItemController::ValueOfLevel(level), value) << level;
  line.SetAllItemsLevel(40);
  double previous = line.BuyItemCost();
  EXPECT_DOUBLE_EQ(previous, std::ldexp(1.0, 39) * 5);  // 2^39 next, 4 × 2^39 on the board
  // The loop runs past the point where the sums stop fitting: at base 63 the four items are worth
  // 4 × 2^62 = 2^64, one more than the type can hold. A wrapped sum would make the price drop
  // suddenly. The check allows equality because a saturated price no longer grows.
  for (int base = 41; base < 80; ++base) {
    line.UpgradeBaseLevel();
    const double cost = line.BuyItemCost();
    EXPECT_GE(cost, previous) << base;  // the price never collapses
    previous = cost;
  }
  EXPECT_EQ(line.ItemsBoughtTotalValue(), UINT64_MAX);
  EXPECT_EQ(line.GetTotalItemsValue(), UINT64_MAX);
}

TEST_F(LineTest, DefinitionEstimatesAndBalancingReports) {
  auto& m = AddLine("Vehicles", 2, 0);
  m._powerEquation = Eq([](const std::vector<double>& v) { return 8 * std::pow(2.2, v[0]); });
  m._hasMovementTime = true;
  m._movementTimeEquation = Eq(3);
  m._itemCostEquation = Eq([](const std::vector<double>& v) { return 100 * v[0]; });
  EXPECT_DOUBLE_EQ(m.EstimateIncomePerSecond(1, 1), 2.2);  // 17.6 over a 2 + 2 × 3 s cycle
  m._hasUnloadTime = true;
  // Unloading takes as long as loading, so the cycle is 2 + 2 × 3 + 2 = 10 seconds. The flag stays
  // on for the reports below, which is where their 0.8 × 2.2^L comes from.
  EXPECT_DOUBLE_EQ(m.EstimateIncomePerSecond(2, 2), 8 * 2.2 * 2.2 * 2 / 10);
  // Purchase time at level L: 100 × 2^(L-1) over 0.8 × 2.2^L, so 56.8 s at level 1, falling below 30 s at level 8.
  EXPECT_EQ(m.EditorDetectHardWalls(60, 10, 1, 1), "No hard wall detected.");
  EXPECT_EQ(m.EditorDetectHardWalls(20, 10, 1, 1), "Hard wall detected at level 1");
  EXPECT_EQ(m.EditorDetectSoftProgression(30, 10, 1, 1), "Soft progression detected at level 8");
  EXPECT_EQ(m.EditorDetectSoftProgression(1, 10, 5, 1), "No soft progression detected.");
  // Any purchase time would exceed a threshold of 0, so this answer shows that a range from 3 to 3
  // holds no level at all.
  EXPECT_EQ(m.EditorDetectHardWalls(0, 3, 3, 1), "No hard wall detected.");  // an empty range
  EXPECT_EQ(m.EditorCalcLevelValues(1, 1).rfind("Purchase cost: ", 0), 0u);
}

// Each case clears the module from a listener while the line's own method is still running further
// up the call stack. After raising an event, that method must not use the line, its items or the
// module again without checking that they still exist.
TEST_F(LineTest, AModuleStoppedInsideALineEventLeavesNothingToTouch) {
  struct Case {
    const char* event;
    std::function<void(LineTest&, std::function<void()>)> subscribe;
    std::function<void(LineTest&)> act;
  };
  const std::vector<Case> cases{
      {"merge", [](LineTest& t, auto stop) { t.Line(0).OnItemMerge.Subscribe([stop](auto&, auto&) { stop(); }); },
       [](LineTest& t) { t.Line(0).TryMove(0, 1); }},
      {"new level", [](LineTest& t, auto stop) { t.Line(0).OnUnlockNewItem.Subscribe([stop](auto&, int) { stop(); }); },
       [](LineTest& t) { t.Line(0).UpgradeBaseLevel(); }},
      {"drop", [](LineTest& t, auto stop) { t.Line(0).Items()[0]->OnDrop.Subscribe([stop](double) { stop(); }); },
       [](LineTest& t) { t.Run(2); }},
      {"slot", [](LineTest& t, auto stop) { t.Line(0).OnSlotBuy.Subscribe([stop] { stop(); }); },
       [](LineTest& t) {
         t.Give(100);
         t.Line(0).BuySlot();
         t.Line(0).ReduceSlotUnlockTime(100);
         t.Line(0).TryUnlockSlot();
       }},
  };
  for (auto& c : cases) {
    // Test fixtures leave TestBody pure virtual, so an empty one is needed to create an object by
    // hand. Every case gets its own engine state this way. The test framework does not call SetUp
    // on such an object, so only what the constructors prepare is available.
    struct Fresh : LineTest {
      void TestBody() override {}
    } t;
    t.AddLine("Meals")._defaultLevels = {1, 1};
    t.LoadProduction();
    c.subscribe(t, [&t] { t.production.Clear(); });
    c.act(t);
    EXPECT_EQ(t.production.Controller(), nullptr) << c.event;
    t.Run(2);  // nothing of the stopped module ticks or saves
    EXPECT_EQ(t.models[0]->Controller(), nullptr) << c.event;
  }
}
