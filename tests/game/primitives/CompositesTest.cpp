// Composite, random and selective blocks; weighted walks, seeded picks; gauges and experience levels.
#include <gtest/gtest.h>

#include "TestBlocks.h"
#include "engine/scene/ManualClock.h"
#include "primitives/actions/MultipleActions.h"
#include "primitives/gauges/ExperienceLevel.h"
#include "primitives/gauges/Gauges.h"
#include "primitives/rewards/MultipleRewards.h"
#include "primitives/timers/TimerClock.h"

using namespace bw;
using namespace bw::test;

namespace {
// Both Range overloads ignore their bounds and return the field the test has set. That lets a test
// place a draw exactly on the edge of a slice, the upper bound included.
struct FixedRandom : Random {
  float value = 0;
  int index = 0;
  int Range(int, int) override { return index; }
  float Range(float, float) override { return value; }
  void Seed(uint64_t) override {}
};
// The random source, the tally and the action log are shared by all tests in the program, so each
// test starts by setting them afresh. The destructor must take the source out again, because it
// points to a member of this fixture and would dangle once the test ends.
struct CompositesTest : testing::Test {
  FixedRandom random;
  CompositesTest() {
    RandomHelper::SetSource(&random);
    gTally = 0;
    gActionLog.clear();
  }
  ~CompositesTest() override { RandomHelper::SetSource(nullptr); }
};
// A pickable entry that answers its own id, so a test can tell from the result which slice the
// walk landed in.
struct Weighted : IPickChances<int> {
  int id;
  float weight;
  Weighted(int i, float w) : id(i), weight(w) {}
  int Pick() override { return id; }
  float Chances() const override { return weight; }
};
}  // namespace

TEST_F(CompositesTest, MultipleActionsRunEveryChildAndAnswerAny) {
  std::vector<std::unique_ptr<IAction>> children;
  // The first child fails and the second succeeds. A true answer together with both log lines
  // shows that a failed child neither stops the run nor decides the result.
  for (auto [name, result] : {std::pair{"a", false}, {"b", true}}) {
    auto a = std::make_unique<LogAction>();
    a->name = name;
    a->result = result;
    children.push_back(std::move(a));
  }
  MultipleActions actions(std::move(children));
  auto controller = actions.GetController();
  EXPECT_TRUE(controller->Execute({3, 0}));
  EXPECT_EQ(gActionLog, (std::vector<std::string>{"a 3 0", "b 3 0"}));
  // Of several children of the asked type, the first one is given.
  EXPECT_EQ(actions.Get<LogAction>()->name, "a");
  MultipleActions none;
  EXPECT_FALSE(none.GetController()->Execute({1}));
}

TEST_F(CompositesTest, MultipleRewardsMultiplyEachAndSkipInvalidHolders) {
  std::vector<std::unique_ptr<IReward>> children;
  for (double a : {1.0, 2.0, 3.0}) children.push_back(Tally(a));
  MultipleRewards rewards(std::move(children));
  auto controller = rewards.GetController();
  // The factor reaches each child: (1 + 2 + 3) * 2 = 12.
  controller->Multiply(2);
  controller->Take();
  EXPECT_EQ(gTally, 12);

  RewardConfig holder(&rewards);
  // Mirrors the fields of the stored config, so the field name given to Describe has to match the
  // one the reader expects.
  struct Document : Describable {
    std::vector<RewardConfig> rewards;
    void Describe(Fields& f) override { f("rewards", rewards); }
  } document;
  document.rewards.emplace_back(rewards.Rewards()[0].get());
  document.rewards.emplace_back();  // not valid: left out
  document.rewards.emplace_back(rewards.Rewards()[2].get());
  RewardConfig config;
  // Get chooses which kind of reward to build by this name and fills it from the JSON in data.
  config.type = "com.TessalyStudios.VantrelFramework.MultipleRewardsConfig";
  config.data = WriteConfigJson(document);
  auto rebuilt = config.Get(nullptr);
  EXPECT_EQ(dynamic_cast<MultipleRewards&>(*rebuilt).Rewards().size(), 2u);
  gTally = 0;
  // The earlier doubling belonged to the first controller, not to the reward. A controller made
  // anew from the holder therefore gives the plain 1 + 2 + 3 = 6.
  holder.Get(nullptr)->GetController()->Take();
  EXPECT_EQ(gTally, 6);
}

TEST_F(CompositesTest, RandomRewardWalksWeightsAndCachesMultiplications) {
  std::vector<RandomRewardChances> entries;
  entries.emplace_back(Tally(1), 1.f, true);
  entries.emplace_back(Tally(10), 0.f, true);
  entries.emplace_back(Tally(100), 3.f, true);
  RandomReward reward(std::move(entries));
  RandomRewardController controller(reward);
  struct Draw {
    float r;
    int index;
  };
  // The first entry owns the top slice [3, 4]; the weight-0 entry is never picked.
  for (auto [r, index] : {Draw{4, 0}, {3, 0}, {2.99f, 2}, {0, 2}}) {
    // The weights add up to 4 and the walk goes down from there. The first entry takes 4 - 1 = 3
    // and above, the second has no width, and the third holds the rest down to 0. So 3 still gives
    // index 0, while 2.99 gives index 2.
    random.value = r;
    controller.Take();
    ASSERT_NE(controller.PickedReward(), nullptr);
    EXPECT_EQ(controller.PickedReward()->Index(), index) << r;
  }
  gTally = 0;
  // Multiplying comes before the draw, when the entry to be picked is not yet known. An entry with
  // the cache flag set still gets the factor, so the draw at 0 picks the third one and gives 100 *
  // 2 = 200.
  controller.Multiply(2);
  random.value = 0;
  controller.Take();
  EXPECT_EQ(gTally, 200);

  std::vector<RandomRewardChances> uncached;
  // With the cache flag off, a factor applied before the draw is lost: the result is 5 and not 15.
  uncached.emplace_back(Tally(5), 1.f, false);
  RandomReward lossy(std::move(uncached));
  RandomRewardController lossyController(lossy);
  lossyController.Multiply(3);
  gTally = 0;
  lossyController.Take();
  EXPECT_EQ(gTally, 5);
}

TEST_F(CompositesTest, SelectiveRewardSwitchesOnceWhenItsConditionCompletes) {
  auto condition = std::make_unique<ManualCondition>();
  // The condition is about to move into the reward, so this pointer is the test's only handle on
  // it and is valid as long as the reward lives.
  auto* manual = condition.get();
  SelectiveReward reward(std::move(condition), Tally(100), Tally(1));
  auto controller = std::make_unique<SelectiveRewardController>(reward);
  int changes = 0;
  controller->OnRewardChange.Subscribe([&] { ++changes; });
  controller->Take();
  EXPECT_EQ(gTally, 1);
  manual->Complete();
  EXPECT_EQ(changes, 1);
  controller->Take();
  EXPECT_EQ(gTally, 101);
  manual->Complete();
  EXPECT_EQ(changes, 1);

  // Already met at creation: the completed reward from the start, no change event; destroyed inside its event.
  SelectiveRewardController met(reward);
  EXPECT_EQ(met.SelectedReward(), reward.CompletedReward());
  // Puts the condition back to unmet, so that the next controller starts on the other reward and
  // has a switch left to make.
  manual->met = false;
  auto dying = std::make_unique<SelectiveRewardController>(reward);
  // The handler destroys the controller while it is still raising the event, so the controller
  // must not touch its own members after that call.
  dying->OnRewardChange.Subscribe([&] { dying.reset(); });
  manual->Complete();
  EXPECT_EQ(dying, nullptr);
}

TEST(RandomTest, WalksAndResidue) {
  std::vector<std::unique_ptr<Weighted>> owned;
  std::vector<Weighted*> entries;
  for (auto [id, w] : {std::pair{1, 1.f}, {2, 1.f}, {3, 2.f}}) {
    owned.push_back(std::make_unique<Weighted>(id, w));
    entries.push_back(owned.back().get());
  }
  struct Case {
    float r;
    int id;
  };
  // Weights 1, 1 and 2 cut the range 0 to 4 from the top: [3, 4] is entry 1, [2, 3) is entry 2 and
  // [0, 2) is entry 3. A draw on a border belongs to the upper slice.
  for (auto [r, id] : {Case{4, 1}, {3, 1}, {2.5f, 2}, {2, 2}, {1.99f, 3}, {0, 3}})
    EXPECT_EQ(RandomHelper::WalkEntries(entries, 4, r)->id, id) << r;
  // A total larger than the weights' sum leaves a sliver: arrays give the last entry, pairs the last positive one.
  EXPECT_EQ(RandomHelper::WalkEntries(entries, 4.0001f, 0)->id, 3);
  // Taking 0.1 and 0.2 from 0.30001 leaves about 0.00001, so a draw of 0 lies below each slice.
  // The fallback passes over entry 9, whose weight is 0, and gives 8.
  std::vector<std::pair<int, float>> pairs = {{7, 0.1f}, {8, 0.2f}, {9, 0.f}};
  EXPECT_EQ(RandomHelper::WalkPairs(pairs, 0.30001f, 0), 8);
  // With no pairs at all, the answer is the value-initialized result, 0 for an int.
  EXPECT_EQ(RandomHelper::WalkPairs<int>({}, 0, 0), 0);
}

TEST(RandomTest, SeededPicksRepeat) {
  RandomWithSeed a(42), b(42);
  std::vector<std::pair<int, float>> set = {{1, 1}, {2, 2}, {3, 3}};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.PickWithChances(set), b.PickWithChances(set));
  EXPECT_EQ(a.State(), b.State());
  RandomWithSeed zero(0);
  EXPECT_EQ(zero.Draw(), 0.f);
  RandomWithSeed one(1);  // the first draw uses step(1) = 0x42021
  // The top 23 bits of the state become the mantissa of a float in [1, 2), and subtracting 1 moves
  // it to [0, 1). Here 0x42021 >> 9 is 528, so the draw is 528 / 2^23, about 0.000063.
  EXPECT_EQ(one.Draw(), std::bit_cast<float>(0x3F800000u | (0x42021u >> 9)) - 1.f);
}

TEST(GaugesTest, ClampOrIgnoreBounds) {
  GaugeInt g(0, 5, 3);
  // The flag says whether to ignore the bounds: 3 + 4 = 7 is cut to 5 with false and kept as 7
  // with true.
  EXPECT_EQ(g.AddValue(4, false), 5);
  GaugeInt h(0, 5, 3);
  EXPECT_EQ(h.AddValue(4, true), 7);
  EXPECT_EQ(GaugeInt(2, 4).CurrentValue(), 2);
  GaugeDouble d(0, 10, 4);
  // Subtracting answers with a new gauge and leaves d alone, which is why the next line starts
  // from 4 again and d still holds 4 at the end.
  EXPECT_EQ(d.SubtractValue(6, true).CurrentValue(), -2);
  EXPECT_EQ(d.SubtractValue(6, false).CurrentValue(), 0);
  EXPECT_EQ(d.CurrentValue(), 4);
  GaugeDouble e(2, 8, 5);
  EXPECT_EQ(e.SetCurrentValueToMax().CurrentValue(), 8);
  EXPECT_EQ(e.SetCurrentValueToMin().CurrentValue(), 2);
  EXPECT_EQ(GaugeDouble(0, 1, 9).CurrentValue(), 1);
}

TEST(ExperienceLevelTest, LevelsClampsAndPendingLevelUps) {
  const std::vector<double> costs = {100, 200, 300};
  ExperienceLevel xp(350, costs);
  // Levels count from 1. Of 350, the first two costs take 100 + 200, which leaves 50 unused at
  // level 3. All costs together are 600, so only 250 more fits.
  EXPECT_EQ(xp.Level(), 3);
  EXPECT_EQ(xp.NotUsedExperience(), 50);
  EXPECT_EQ(xp.NextLevelCost(), 300);
  EXPECT_EQ(xp.GetExperienceClampedToMaxTotalExperience(1000), 250);
  EXPECT_THROW(xp.AddExperience(300), std::invalid_argument);
  // A refused addition leaves the total as it was.
  EXPECT_EQ(xp.TotalExperience(), 350);
  xp.AddExperience(250);
  // Adding experience does not raise the level by itself. The unused 50 + 250 = 300 just pays the
  // last cost, so one level-up is pending until LevelUp spends it.
  EXPECT_EQ(xp.GetPendingLevelUps(), 1);
  xp.LevelUp(1);
  EXPECT_TRUE(xp.Maxed());
  EXPECT_EQ(xp.NotUsedExperience(), 0);
  EXPECT_EQ(xp.NextLevelCost(), -1);
  EXPECT_EQ(xp.GetExperienceClampedToMaxTotalExperience(5), 0);
  xp.AddExperience(0);
  EXPECT_THROW(xp.LevelUp(1), std::invalid_argument);

  ExperienceLevel fresh(0, costs);
  fresh.AddExperience(10000);
  EXPECT_EQ(fresh.GetPendingLevelUps(), 3);
  fresh.LevelUp(3);
  // Three level-ups spend 100 + 200 + 300, and the surplus of 10000 - 600 = 9400 is kept.
  EXPECT_EQ(fresh.NotUsedExperience(), 9400);
  ExperienceLevel empty(0, {});
  EXPECT_TRUE(empty.Maxed());
  EXPECT_EQ(empty.NextLevelCost(), -1);
}

TEST(RandomSourceTest, EachEngineDrawsAfreshAndBlocksDrawFromTheBoundOne) {
  ManualClock clock;
  auto first = std::make_unique<Engine>(clock);
  std::vector<int> draws;
  // These draws name their engine, while the ones further down ask the bound engine; equal numbers
  // show that both ways reach a source that starts in the same state.
  for (int i = 0; i < 3; ++i) draws.push_back(RandomHelper::Source(*first).Range(0, 1000000));
  first.reset();
  // A new engine is a restarted game: nothing of the last one's draws carries over.
  Engine second(clock);
  TimerClock::Bind(&second);
  for (int draw : draws) EXPECT_EQ(RandomHelper::Source().Range(0, 1000000), draw);
  // Unbinding before the engine goes out of scope leaves no binding to a destroyed engine, and
  // without one there is no source to ask.
  TimerClock::Bind(nullptr);
  EXPECT_THROW(RandomHelper::Source(), std::logic_error);
}
