// Line actions and the composite: each execution replaces the last one's effect; binding and predefined lines;
// the restaurant-wide income and offline-time actions.
#include "ProductionFixture.h"
#include "primitives/holders/ConfigHolder.h"
#include "production/actions/GeneratorLineAction.h"
#include "production/actions/MergeableGeneratorMultipleActions.h"
#include "production/actions/RestaurantActions.h"

using namespace bw;
using namespace bw::test;

namespace {
// Both lines exist before any test calls LoadProduction, so Line(0) is Meals and Line(1) is Staff
// throughout, and models[1] is the definition of Staff.
struct LineActionsTest : ProductionFixture {
  LineActionsTest() {
    AddLine("Meals");
    AddLine("Staff");
  }
  // An action whose value is the level (vars[0]) mapped through the table.
  template <class A>
  std::unique_ptr<A> Action(std::map<int, double> values, bool temporary = false) {
    auto a = std::make_unique<A>();
    a->_isTemporary = temporary;
    // The table is captured by value, so the equation can outlive the argument. The lookup uses
    // at(), which throws for a level that is not listed: a table has to name each level its test
    // evaluates, including 0 when the effect is switched off again.
    a->_multiplierEquation = Eq([values](const std::vector<double>& v) { return values.at(static_cast<int>(v[0])); });
    return a;
  }
};
}  // namespace

TEST_F(LineActionsTest, EachKindReplacesItsPreviousValue) {
  LoadProduction();
  auto& line = Line(0);
  auto power = Action<ImproveGeneratorItemsPowerAction>({{0, 0}, {1, 2}, {2, 3}}, true);
  auto load = Action<ImproveGeneratorItemsLoadTimeAction>({{0, 0}, {1, 0.5}, {2, 0.2}});
  auto cost = Action<ReduceGeneratorItemsCostAction>({{1, 1.3}});
  auto p = power->GetController();
  auto l = load->GetController();
  auto c = cost->GetController();
  // Without a predefined line the controller has nothing to act on until SetGenerator is called.
  // It reports this by returning false instead of throwing.
  EXPECT_FALSE(p->Execute({1}));  // not bound yet
  for (auto* bound : {p.get(), l.get(), c.get()})
    dynamic_cast<IMergeableGeneratorActionController*>(bound)->SetGenerator(&line);
  std::vector<float> reductions;
  line.OnCostReductionMultiplierChange.Subscribe([&](float r) { reductions.push_back(r); });
  // Each second execution takes the first one's value back before applying its own. Power goes 1,
  // 2, 3, where stacking would give 2 × 3 = 6. Load speed goes 1, 1.5, 1.2, where adding up would
  // give 1.7. The cost action runs twice with the same 1.3, which lies above the upper limit of 1.
  for (int level : {1, 2}) {
    EXPECT_TRUE(p->Execute({double(level)}));
    EXPECT_TRUE(l->Execute({double(level)}));
    EXPECT_TRUE(c->Execute({1}));
  }
  EXPECT_DOUBLE_EQ(line.PowerMultiplier(), 3);  // not 6
  EXPECT_DOUBLE_EQ(line.PowerTemporaryMultiplier(), 3);
  EXPECT_FLOAT_EQ(line.LoadSpeedMultiplier(), 1.2f);
  EXPECT_EQ(reductions, std::vector<float>{1});  // clamped once, then no change
  // A table value of 0 means no effect. For power, which is a factor, that brings the line back to
  // 1 and does not multiply it by zero.
  p->Execute({0});
  l->Execute({0});
  EXPECT_DOUBLE_EQ(line.Power(), 1);
  EXPECT_FLOAT_EQ(line.LoadSpeedMultiplier(), 1);
  EXPECT_THROW(power->GetConfig(), NotImplemented);
}

// The composite holds one member tied to Staff by its predefined model and one that takes whatever
// line is bound. Binding the composite therefore reaches only the second member, while executing
// it runs both with the same level.
TEST_F(LineActionsTest, PredefinedLinesIgnoreBindingAndCompositesBindTheRest) {
  LoadProduction();
  auto composite = std::make_unique<MergeableGeneratorMultipleActions>();
  auto fixed = Action<ImproveGeneratorItemsPowerAction>({{0, 0}, {3, 2}, {4, 5}});
  fixed->_hasPredefinedGeneratorModel = true;
  fixed->_generatorModel.Set(models[1].get());
  composite->Actions().push_back(std::move(fixed));
  composite->Actions().push_back(Action<ImproveGeneratorItemsMovementTimeAction>({{0, 0}, {3, 1}, {4, 2}}, true));
  auto manager = composite->GetController();
  auto other = composite->GetController();  // a second manager with the same mechanic
  auto& bound = dynamic_cast<MergeableGeneratorMultipleActionsController&>(*manager);
  bound.SetGenerator(&Line(0));
  // The composite hands the binding on to its members and reports no line of its own, even right
  // after SetGenerator.
  EXPECT_EQ(bound.Generator(), nullptr);
  // At level 3 the factor on Staff is 2 and the speed bonus on Meals is 1; level 4 replaces them
  // with 5 and 2. Speed bonuses are added to a base of 1, hence 3 in total, while the temporary
  // part counts the bonus alone, hence 2.
  for (double level : {3.0, 4.0}) EXPECT_TRUE(bound.Execute({level}));
  EXPECT_DOUBLE_EQ(Line(1).PowerMultiplier(), 5);  // the predefined member kept its own line
  EXPECT_FLOAT_EQ(Line(0).MovementSpeedMultiplier(), 3);
  EXPECT_FLOAT_EQ(Line(0).MovementSpeedTemporaryMultiplier(), 2);
  bound.Execute({0});  // leaving a line switches the effect off first
  EXPECT_DOUBLE_EQ(Line(1).PowerMultiplier(), 1);
  EXPECT_FLOAT_EQ(Line(0).MovementSpeedMultiplier(), 1);
  bound.SetGenerator(&Line(1));  // moving moves only the unfixed member
  bound.Execute({3});
  EXPECT_FLOAT_EQ(Line(1).MovementSpeedMultiplier(), 2);
  EXPECT_DOUBLE_EQ(Line(1).PowerMultiplier(), 2);
  // The second manager starts with nothing remembered, so it takes back nothing the first one
  // applied. Level 4 puts 1 + 2 on Meals, and on Staff its factor 5 meets the first manager's 2,
  // which makes 10.
  dynamic_cast<IMergeableGeneratorActionController&>(*other).SetGenerator(&Line(0));
  EXPECT_TRUE(other->Execute({4}));
  EXPECT_FLOAT_EQ(Line(0).MovementSpeedMultiplier(), 3);  // its own remembered values
  EXPECT_DOUBLE_EQ(Line(1).PowerMultiplier(), 10);        // independent controllers: their factors stack
  EXPECT_THROW(bound.GetImprovement({1}), NotImplemented);
}

TEST_F(LineActionsTest, CompositeWithUnboundMembersChangesNothing) {
  LoadProduction();
  MergeableGeneratorMultipleActions composite;
  composite.Actions().push_back(Action<ImproveGeneratorItemsPowerAction>({{1, 2}}));
  auto controller = composite.GetController();
  EXPECT_FALSE(controller->Execute({1}));
  EXPECT_DOUBLE_EQ(Line(0).Power(), 1);
}

// Within one income controller the values of successive levels are summed, and that sum stands as
// one factor of the restaurant's multiplier. The offline action instead multiplies once for each
// level.
TEST_F(LineActionsTest, IncomeIncrementsAddUpAndOfflineFactorsMultiply) {
  auto values = [](const std::vector<double>& v) {
    return std::map<int, double>{{1, 0.5}, {2, 0.25}, {3, 0.25}}.at(int(v[0]));
  };
  ImproveGeneratorsIncomeAction income(&production, Eq(values), false);
  auto early = income.GetController();
  EXPECT_FALSE(early->Execute({1}));  // before the module is initialised
  LoadProduction();
  auto c = income.GetController();
  std::vector<double> multipliers;
  Restaurant().OnGlobalMultiplierChange.Subscribe([&](double m) { multipliers.push_back(m); });
  c->Execute({1});
  c->Execute({2});
  EXPECT_EQ(multipliers, (std::vector<double>{0.5, 0.75}));
  EXPECT_DOUBLE_EQ(dynamic_cast<ImproveGeneratorsIncomeActionController&>(*c).CurrentMultiplier(), 0.75);
  auto replay = income.GetController();
  // The pair means up to, but not including, level 4, starting from level 1; the table has no
  // entry for 4, so a lookup of it would throw. The sum 0.5 + 0.25 + 0.25 = 1 enters as a factor
  // beside the first controller's 0.75, so the product stays 0.75. Added to it, the result would
  // be 1.75.
  replay->Execute({4, 1});  // levels 1 to 3
  EXPECT_DOUBLE_EQ(Restaurant().IncomeMultiplier(), 0.75 * 1.0);
  OfflineTimeMultiplyAction offline(&production, Eq(2));
  // Levels 0, 1 and 2 are replayed, each doubling the limit: 2 × 2 × 2 = 8 times 86400 seconds.
  offline.GetController()->Execute({3, 0});
  EXPECT_FLOAT_EQ(production.Offline()->MaxOfflineTime(), 86400 * 8);
  // The restaurant actions travel as config holders; the module is found by key.
  ImproveGeneratorsIncomeAction authored(&production, Eq(0.5), true);
  ActionConfig holder(&authored);
  auto rebuilt = holder.Get(&manager);
  EXPECT_EQ(dynamic_cast<ImproveGeneratorsIncomeAction&>(*rebuilt).GeneratorsModule(), &production);
}
