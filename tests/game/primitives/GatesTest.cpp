// Widgets gated by conditions, and the summing aid.
#include "PrimitivesFixture.h"
#include "TestBlocks.h"
#include "engine/scene/Object.h"
#include "primitives/conditions/ActiveCondition.h"
#include "primitives/equations/Equations.h"
#include "primitives/gauges/SummatoryCalculator.h"

using namespace bw;
using namespace bw::test;

namespace {
// Puts a condition under manual control on a widget's ActiveCondition and watches the widget show
// or hide itself. The modules manager is loaded with no modules before a gate is made, and Gate
// hands back the raw condition so that a test can complete it later. The separate calculator test
// sums an equation over a range of levels.
struct GatesTest : PrimitivesFixture {
  ModulesManager modules;
  GatesTest() {
    modules.Load(*engine);
    for (int i = 0; i < 10 && !modules.IsLoaded(); ++i) Frames(1);
  }
  ActiveCondition& Gate(ManualCondition*& manual, bool met) {
    auto condition = std::make_unique<ManualCondition>();
    condition->met = met;
    // The raw pointer is taken before ownership moves into the gate, so it is good only while the
    // gate keeps the condition.
    manual = condition.get();
    auto* object = scene.CreateObject("Widget");
    auto& gate = object->AddComponent<ActiveCondition>();
    gate.SetModulesManager(&modules);
    gate.SetCondition(std::move(condition));
    return gate;
  }
};
}  // namespace

TEST_F(GatesTest, ActiveConditionHidesUntilItsConditionCompletes) {
  ManualCondition* met = nullptr;
  auto& shown = Gate(met, true);
  ManualCondition* later = nullptr;
  auto& hidden = Gate(later, false);
  int actives = 0;
  // Subscribed before the first frame, so the count would include a wrong activation at start-up.
  hidden.OnActive.Subscribe([&](ActiveCondition&) { ++actives; });
  Frames(1);
  EXPECT_TRUE(shown.Initialized() && shown.Active());
  EXPECT_TRUE(shown.GetObject().ActiveSelf());
  EXPECT_FALSE(hidden.GetObject().ActiveSelf());
  // No frame runs after this call: the widget must appear during Complete itself.
  later->Complete();
  EXPECT_TRUE(hidden.GetObject().ActiveSelf());
  EXPECT_TRUE(hidden.Active());
  EXPECT_EQ(actives, 1);
}

TEST(SummatoryCalculatorTest, SumsOverTheRangeOrNothing) {
  SummatoryCalculator calculator;
  auto linear = std::make_unique<LinearEquation>();
  linear->_levelMultiplier = 1;
  calculator._equation = std::move(linear);
  calculator._from = 1;
  calculator._to = 3;
  // Both ends of the range count: 1 + 2 + 3.
  EXPECT_EQ(calculator.Calc(), "6 (6)");
  auto item = std::make_unique<ItemCostEquation>();
  item->_baseValue = 1;
  item->_exponentialValue = 1;
  item->_highestLevelUnlockedMultiplier = 1;
  calculator._equation = std::move(item);
  calculator._useVars = true;
  calculator._vars = {0, 2};  // the level goes into vars[0]; vars[1] stays 2
  // With the second variable at 2 the cost is three times the level, so levels 1 to 3 add up to 3
  // + 6 + 9.
  EXPECT_EQ(calculator.Calc(), "18 (18)");
  calculator._from = 5;
  // The range now runs from 5 to 3 and holds no level, so the sum is 0.
  EXPECT_EQ(calculator.Calc(), "0 (0)");
}
