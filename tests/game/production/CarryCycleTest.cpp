// The carry cycle: states by the line's flags, one state end per tick, loads from a warehouse, and durations
// that follow speed changes.
#include "ProductionFixture.h"

using namespace bw;
using namespace bw::test;

namespace {
struct CarryCycleTest : ProductionFixture {
  std::string trace;
  MergeableGeneratorItemController* item = nullptr;
  // Lines with one level-1 item, locked while the modules load so that only the test ticks them.
  MergeableGeneratorModel& AddOneItemLine(const std::string& key, double loadTime = 1, double power = 1) {
    auto& m = AddLine(key, loadTime, power);
    m._defaultLevels = {1};
    m._minSlots = 1;
    m._unlockCost = 0;
    return m;
  }
  // The line's item, its states and drops traced as L U S T and D.
  MergeableGeneratorController& Trace(MergeableGeneratorModel& m) {
    if (!production.IsInitialized()) LoadProduction();
    auto& line = *m.Controller();
    line.Unlock();
    trace.clear();
    item = line.Items()[0].get();
    item->OnStateChange.Subscribe([this](EItemState s) { trace += "LUST"[static_cast<int>(s)]; });
    item->OnDrop.Subscribe([this](double) { trace += 'D'; });
    return line;
  }
  MergeableGeneratorController& OneItem(MergeableGeneratorModel& m) { return Trace(m); }
};
}  // namespace

TEST_F(CarryCycleTest, CyclesFollowTheLineFlags) {
  struct Case {
    bool movement, unload;
    std::string trace;
  };
  const std::vector<Case> cases{{true, true, "TUDSLTUDSL"},
                                {true, false, "TSDLTSDLTSD"},
                                {false, true, "UDLUDLUDLUDL"},
                                {false, false, "DDDDDDDD"}};
  std::vector<MergeableGeneratorModel*> lines;
  for (auto& c : cases) {
    auto& m = AddOneItemLine("Line" + std::to_string(lines.size()), 1, 3);
    m._hasMovementTime = c.movement;
    m._hasUnloadTime = c.unload;
    lines.push_back(&m);
  }
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    auto& line = Trace(*lines[k]);
    double dropped = 0;
    item->OnDrop.Subscribe([&](double amount) { dropped += amount; });
    // A very long frame still ends one state only.
    for (int i = 0; i < 8; ++i) line.Tick(100);
    EXPECT_EQ(trace, c.trace) << c.movement << c.unload;
    EXPECT_EQ(dropped, 3.0 * std::count(c.trace.begin(), c.trace.end(), 'D'));
  }
}

TEST_F(CarryCycleTest, ALineWithoutStepsKeepsLoadingAtTheSpeedOfNow) {
  auto& line = OneItem(AddOneItemLine("Meals", 2));
  line.Tick(1.5);
  line.Tick(0.5);
  EXPECT_EQ(trace, "D");
  line.ImproveLoadSpeedMultiplier(1, false);  // twice as fast once the running load is done
  line.Tick(1);
  EXPECT_EQ(trace, "D");
  line.Tick(1);
  EXPECT_EQ(item->CurrentMaxTime(), 1);
  line.Tick(1);
  EXPECT_EQ(trace, "DDD");
  item->SetLevel(2);
  EXPECT_EQ(trace, "DDD");  // no state entered, and none for a level change
}

TEST_F(CarryCycleTest, LoadsFromAWarehouseTakeWhatIsThere) {
  auto& stock = AddWarehouse("Kitchen");
  auto& m = AddOneItemLine("Staff", 2, 10);
  m._sourceWarehouse.Set(&stock);
  m._hasMovementTime = true;
  m._hasMinLoadTime = true;
  m._minLoadTime = 0.5f;
  auto& line = OneItem(m);
  auto& kitchen = *line.SourceWarehouse();
  line.Tick(0.25);
  EXPECT_EQ(trace, "");  // empty, waiting out the minimum
  line.Tick(0.25);
  EXPECT_EQ(trace, "T");
  EXPECT_EQ(item->CurrentAmount(), 0);
  line.Tick(1);
  line.Tick(1);  // back at the source, loading
  EXPECT_EQ(trace, "TSDL");
  kitchen.AddAmount(4);
  line.Tick(0.5);  // grown to 2.5 of 4: still loading
  EXPECT_EQ(item->CurrentAmount(), 2.5);
  line.Tick(0.5);  // grown past the stock: leaves early with all of it
  EXPECT_EQ(trace, "TSDLT");
  EXPECT_EQ(item->CurrentAmount(), 4);
  EXPECT_EQ(kitchen.CurrentAmount(), 0);
}

TEST_F(CarryCycleTest, LevelsValuesAndTimes) {
  auto& m = AddOneItemLine("Meals");
  m._movementTimeEquation.reset();
  auto& line = OneItem(m);
  EXPECT_EQ(item->MovementTime(), -1);
  EXPECT_EQ(item->Value(), 1u);
  item->Stop();
  EXPECT_EQ(item->Value(), 0u);
  item->SetCurrentAmount(9);
  trace.clear();
  item->SetLevel(3);  // an empty slot filled starts loading; it keeps its old load until the first pick-up
  EXPECT_EQ(trace, "L");
  EXPECT_EQ(item->CurrentAmount(), 9);
  item->SetActive(false);
  line.Tick(5);
  EXPECT_EQ(item->RemainingTime(), 0);  // an inactive item stands still
}
