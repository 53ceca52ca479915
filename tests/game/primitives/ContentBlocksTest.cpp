// Blocks written in a content file: nested equations, actions, rewards, conditions and timers read by their
// registered names and behave as authored.
#include "EconomyFixture.h"
#include "engine/assets/Assets.h"
#include "primitives/actions/MultipleActions.h"
#include "primitives/conditions/MultipleConditions.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/improvements/SpecialImprovementsModule.h"
#include "primitives/rewards/MultipleRewards.h"
#include "primitives/timerrewards/TimerActionRewardedModule.h"

using namespace bw;
using namespace bw::test;

namespace {
// Nested blocks carry a type of their own, at any depth, and the remaining entries are that
// block's fields. The level equations are listed with key 3 before key 0, so the reader cannot
// count on them being in order.
constexpr const char* kAuthored = R"(# Blocks as a designer writes them.
assets:
  Speed:
    type: SpecialImprovementModel
    _maxLevel: 5
    _mechanic:
      type: MultipleActions
      _actions:
        - {type: SetCurrencyValueAction, _currency: HardCurrencyController, _currencyValue: 77}
    _upgradeCost:
      type: MultipleEquation
      _levelEquations:
        - {key: 3, value: {type: SimpleValueEquation, _value: 900}}
        - {key: 0, value: {type: LinearEquation, _baseValue: 5, _levelMultiplier: 2}}
  Videos:
    type: TimerActionRewardedSettings
    _maxActions: 2
    _restartTimerMode: WhenCanAddActions
    _refreshTimer: {type: CountdownTimer, _countdownDuration: 10, _distinctFirstTimeDuration: true, _firstTimeCountdownDuration: 4}
    _reward:
      type: RandomReward
      _rewardsChances:
        - {_reward: {type: CurrencyReward, _currency: HardCurrencyController, _currencyValue: 5}, _chances: 1, _cacheController: true}
    _initCondition:
      type: MultipleConditions
      _conditionsRequired: 1
      _conditions:
        - {type: DayOfWeekCondition, _dayOfWeek: Monday, _useUtc: true}
)";
}  // namespace

TEST(ContentBlocksTest, AuthoredBlocksReadByNameAndBehave) {
  test::TempFolder extra;
  WriteText((extra.Path() / "Authored.yaml").string(), kAuthored);
  FrameworkWorld world;
  // Timers and date conditions read the time from the bound engine, so it is bound before any
  // block is loaded or started, and unbound at the end while the world still exists.
  TimerClock::Bind(world.engine.get());
  Assets& assets = world.engine->AddService<Assets>(*world.engine);
  // Both folders are searched by asset name. The authored blocks refer to HardCurrencyController,
  // which their own file does not define.
  assets.AddRoot(BRASSWICK_CONTENT_DIR);
  assets.AddRoot(extra.Path());
  // Clearing the count here makes the check after the two loads speak for those loads alone.
  Log::ResetErrorCount();

  auto* speed = assets.LoadNow<SpecialImprovementModel>("Speed");
  auto* videos = assets.LoadNow<TimerActionRewardedSettings>("Videos");
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(videos, nullptr);
  EXPECT_EQ(Log::ErrorCount(), 0);
  EXPECT_EQ(speed->MaxLevel(), 5);
  EXPECT_EQ(speed->UpgradeCost()->Calc({2}), 9);  // keys are sorted: level 2 uses the key-0 equation
  // Each key is the level from which its equation holds. Level 2 is below 3 and gives 5 + 2 * 2 =
  // 9, while level 4 is past it and gives the flat 900.
  EXPECT_EQ(speed->UpgradeCost()->Calc({4}), 900);
  auto* actions = dynamic_cast<MultipleActions*>(speed->Mechanic());
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->Get<SetCurrencyValueAction>()->_currencyValue, 77);

  auto& timer = dynamic_cast<CountdownTimer&>(*videos->RefreshTimer());
  // A timer that has not run yet uses its separate first duration of 4, not the regular 10.
  EXPECT_EQ(timer.CurrentCountdownDuration(), 4);
  EXPECT_EQ(videos->RestartTimerMode(), ERestartTimerMode::WhenCanAddActions);
  auto* random = dynamic_cast<RandomReward*>(videos->Reward());
  ASSERT_NE(random, nullptr);
  auto* currency = dynamic_cast<CurrencyReward*>(random->RewardsChances().at(0).Reward());
  ASSERT_NE(currency, nullptr);
  // The field names the controller asset, and the key read through it is the currency's own, which
  // differs from the asset name.
  EXPECT_EQ(currency->Currency()->Key(), "HardCurrency");
  // The clock starts on a Monday.
  EXPECT_TRUE(videos->InitCondition()->GetController()->Start());
  // And each authored block with a config structure can travel as a remote holder.
  EXPECT_EQ(EquationConfig(speed->UpgradeCost()).Get()->Calc({4}), 900);
  // Writing the composite out and reading it back must keep its nested day condition and the
  // required count, or it would not be met on this Monday.
  EXPECT_TRUE(ConditionConfig(videos->InitCondition()).Get(nullptr)->GetController()->Start());
  TimerClock::Bind(nullptr);
  Log::ResetErrorCount();
}
