// The shipped yards: each restaurant's buildings as the design asks (prerequisites first, waits above zero, ads
// that cover the free skip, rewards that the upgrade popup's rows can show, the workshop's one-line production),
// and the world panel, which lowers the coin counter as it pays and announces only an upgrade it really collected.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/scene/Object.h"
#include "game/framework/ShippedGame.h"
#include "presentation/counters/CurrencyView.h"
#include "production/actions/ProductionRewards.h"
#include "production/buildings/BuildingLevelCondition.h"
#include "production/buildings/BuildingModel.h"
#include "production/buildings/BuildingPanel.h"
#include "production/buildings/BuildingsModule.h"
#include "production/module/MergeableGeneratorsModule.h"

using namespace bw;
using namespace bw::test;

namespace {

struct Game : FreshGame {
  Game() : FreshGame(Start::AtTerms) {}
  template <class T>
  T* Load(const std::string& address) {
    return GetEngine().Service<Assets>().LoadNow<T>(address);
  }
  bool Showing(const std::string& name) { return !GetEngine().FindAll(name).empty(); }
};

}  // namespace

TEST(ShippedBuildingsTest, EachYardIsAuthoredAsTheDesignAsks) {
  Game game;
  for (int n = 1; n <= 3; ++n) {
    const std::string restaurant = "Restaurant" + std::to_string(n);
    SCOPED_TRACE(restaurant);
    auto* module = game.Load<BuildingsModule>(restaurant + "Buildings");
    auto* upgrade = game.Load<MergeableGeneratorsModule>(restaurant + "UpgradeGenerators");
    ASSERT_TRUE(module && module->Settings() && upgrade && upgrade->Settings());
    const auto& list = module->Settings()->Buildings();
    ASSERT_GE(list.size(), 3u);
    auto indexOf = [&](const BuildingModel* model) {
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == model) return static_cast<int>(i);
      return -1;
    };
    BuildingModel* workshop = list[0].Get();
    for (size_t i = 0; i < list.size(); ++i) {
      BuildingModel& b = *list[i].Get();
      SCOPED_TRACE(b.Key());
      if (auto* condition = dynamic_cast<BuildingLevelCondition*>(b.UnlockCondition())) {
        EXPECT_GE(indexOf(condition->Model()), 0);
        EXPECT_LT(indexOf(condition->Model()), static_cast<int>(i));
      } else {
        EXPECT_EQ(b.UnlockCondition(), nullptr);  // any other kind might not stay met
      }
      for (int level = 0; level < 30; ++level) EXPECT_GT(CalcOrZero(b.UpgradeDuration(), {double(level)}), 0) << level;
      EXPECT_GE(b.AdTimeReduction(), b.AdSkipTime());
      EXPECT_EQ(b.ReduceTimeCurrency()->Key(), "HardCurrency");
      // The popup's rows read a line's base level: the reward must raise one.
      EXPECT_NE(dynamic_cast<UpgradeBaseLevelReward*>(b.UpgradeReward()), nullptr);
      ASSERT_FALSE(b.UpgradePrices().empty());
      const std::string currency = b.UpgradePrices()[0]._currency->Key();
      EXPECT_EQ(currency, restaurant + (i == 0 ? "SoftCurrency" : "UpgradeCurrency"));
    }
    // The workshop opens and raises the one line that earns the upgrade currency.
    const auto& settings = *upgrade->Settings();
    ASSERT_EQ(settings.Generators().size(), 1u);
    MergeableGeneratorModel& line = *settings.Generators()[0].Get();
    EXPECT_TRUE(settings.Warehouses().empty());
    EXPECT_EQ(settings.CollectCurrency()->Key(), restaurant + "UpgradeCurrency");
    EXPECT_FALSE(line.HasMovementTime());
    EXPECT_EQ(line.MaxSlots(), 1u);
    EXPECT_EQ(line.DefaultLevels(), std::vector<int32_t>{1});
    EXPECT_TRUE(line.HasMaxStorage());
    EXPECT_GE(line.UnlockCost(), 0);  // closed until built
    auto* build = dynamic_cast<UnlockGeneratorReward*>(workshop->BuildReward());
    ASSERT_TRUE(workshop->DistinctBuildMechanic() && build);
    EXPECT_EQ(build->_mergeableGeneratorModel.Get(), &line);
    EXPECT_EQ(static_cast<UpgradeBaseLevelReward*>(workshop->UpgradeReward())->_mergeableGeneratorModel.Get(), &line);
    auto* init = dynamic_cast<BuildingLevelCondition*>(settings.InitCondition());
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->Model(), workshop);
    EXPECT_EQ(init->TargetLevel(), 1);
  }
}

TEST(ShippedBuildingsTest, ThePanelPaysOnTheCounterAndAnnouncesOnlyAnUpgradeItCollected) {
  Game game;
  game.AcceptTerms();
  game.Line("give Restaurant1SoftCurrency 1000");
  game.Line("give Restaurant1SoftCurrency 50000");  // the bridge, which opens the yard
  game.Line("tap Bridge/Sign/BuyButton");
  game.Line("wait 1");
  game.Line("tap Yard/Workshop/Build");
  game.Line("wait-for UpgradeWorkshopScreen/Window/Purchase/Buy");
  game.Line("wait 0.5");
  auto coins = game.GetEngine().FindAll("TopBar/Coins");
  ASSERT_EQ(coins.size(), 1u);
  auto* counter = coins[0]->GetComponent<CurrencyView>();
  ASSERT_NE(counter, nullptr);
  const double shown = counter->CurrencyValue();
  game.Line("tap UpgradeWorkshopScreen/Window/Purchase/Buy");
  // The counter follows the purchase at once, ahead of the economy.
  EXPECT_EQ(counter->CurrencyValue(), shown - 100);
  game.Line("key back");
  game.Line("wait 1");
  auto found = game.GetEngine().FindAll("Yard/Workshop");
  ASSERT_EQ(found.size(), 1u);
  auto* panel = found[0]->GetComponent<BuildingPanel>();
  ASSERT_TRUE(panel && panel->Building() && panel->Building()->Upgrading());
  // Still building: nothing to collect, nothing to announce.
  panel->Unlock();
  game.Line("wait 1");
  EXPECT_FALSE(game.Showing("BuildingUpgradedScreen/Window"));
  EXPECT_EQ(panel->Building()->Level(), 0);
  game.Line("wait 20");
  panel->Unlock();
  game.Line("wait 1");
  EXPECT_TRUE(game.Showing("BuildingUpgradedScreen/Window"));
  EXPECT_EQ(panel->Building()->Level(), 1);
}
