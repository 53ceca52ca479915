// The developer console as a developer uses it in a restaurant: amounts that are finite numbers only, the
// managers' tokens, the no-ads deal while locked, the rewarded-video limits, the restaurant's looks, and commands that
// die with their scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/locations/MultiManagementModule.h"
#include "managers/GeneratorManagersController.h"
#include "managers/GeneratorManagersModule.h"
#include "platform/DebugConsole.h"
#include "primitives/economy/CurrencyController.h"
#include "production/buildings/BuildingsController.h"
#include "production/buildings/BuildingsModule.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "services/console/DebugConsoleMaxVideosAllowed.h"
#include "services/console/DebugConsoleVariables.h"

using namespace bw;

namespace {

struct Game {
  std::ostringstream out, err;
  std::unique_ptr<PlaytestRunner> runner;
  std::vector<std::string> events;
  Log::Sink previous;
  Game() {
    PlaytestOptions options = test::ShippedOptions();
    Log::ResetErrorCount();
    previous = Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Event) events.push_back(line);
      if (level == LogLevel::Error) err << line << "\n";
    });
    runner = std::make_unique<PlaytestRunner>(options, out, err);
    Line("wait-for TermsOfUse/AcceptButton");
    Line("tap TermsOfUse/AcceptButton");
    Line("wait-for Settings/SettingsButton");
  }
  ~Game() {
    EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
    runner.reset();
    Log::SetSink(previous);
    Log::ResetErrorCount();
  }
  Engine& GetEngine() { return runner->App().GetEngine(); }
  DebugConsole& Console() { return GetEngine().Service<DebugConsole>(); }
  void Line(const std::string& line) { ASSERT_TRUE(runner->Line(line)) << line << ": " << runner->Error(); }
  template <class T>
  T* Load(const std::string& address) {
    return GetEngine().Service<Assets>().LoadNow<T>(address);
  }
  bool Logged(const std::string& text) {
    return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.find(text) != std::string::npos; });
  }
};

}  // namespace

TEST(ConsoleTest, AnAmountIsAFiniteNumberAndTheWholeText) {
  struct Case {
    const char* text;
    std::optional<double> amount;
  } cases[] = {{"2500", 2500.0},      {"-3.5", -3.5},        {"1e6", 1e6},
               {"abc", std::nullopt}, {"", std::nullopt},    {"12abc", std::nullopt},
               {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(DebugConsoleVariables::ParseAmount(c.text), c.amount) << c.text;
}

// The gems take a typed amount from the next late frame, their counter with them; what is no number changes nothing.
TEST(ConsoleTest, TheGemsTakeATypedAmountAndIgnoreTheRest) {
  Game game;
  auto* gems = game.Load<CurrencyController>("HardCurrencyController");
  ASSERT_TRUE(gems);
  game.Line("console (Currency) Hard Currency amount = 2500");
  EXPECT_EQ(gems->Value(), 2500);
  for (const char* bad : {"abc", "1e999", "nan"}) {
    game.Line(std::string("console (Currency) Hard Currency amount = ") + bad);
    EXPECT_EQ(gems->Value(), 2500) << bad;
  }
  game.Line("console (Currency) Print HardCurrency");
  EXPECT_TRUE(game.Logged("HardCurrency: 2.5K")) << game.events.back();
}

TEST(ConsoleTest, EveryManagerGainsAHundredTokensForEachManager) {
  Game game;
  auto* managers = game.Load<GeneratorManagersModule>("Restaurant1Managers");
  ASSERT_TRUE(managers && managers->Controller());
  const auto& list = managers->Controller()->Managers();
  ASSERT_GE(list.size(), 2u);
  std::vector<int> before;
  for (auto* manager : list) before.push_back(manager->TokenAmount());
  game.Line("console (Misc) Get All Chefs!");
  for (size_t i = 0; i < list.size(); ++i)
    EXPECT_EQ(list[i]->TokenAmount(), before[i] + 100 * static_cast<int>(list.size()));
}

// While the no-ads deal is locked there is nothing to redeem: no crash, and no success reported.
TEST(ConsoleTest, RemovingAdsWhileTheDealIsLockedDoesNothing) {
  Game game;
  game.Line("console (Misc) Remove Ads!");
  EXPECT_FALSE(game.Logged("Ads Removed successfully"));
}

// A look equal to the current one or unknown is refused and logged; another one swaps with the current one.
TEST(ConsoleTest, TheRestaurantsLookIsSwappedOrRefused) {
  Game game;
  auto* locations = game.Load<MultiManagementModule>("MultiManagement");
  ASSERT_TRUE(locations && locations->Settings() && locations->Settings()->Locations().size() >= 2);
  auto& all = locations->Settings()->Locations();
  const std::string first = all[0].ViewKey(), second = all[1].ViewKey();
  game.Line("console (Misc) Print Restaurant View Keys");
  EXPECT_TRUE(game.Logged("Restaurant View Keys:\n" + first + "\n" + second));
  const std::string variable = DebugConsoleVariables::CurrentRestaurantViewKey;
  game.Line("console " + variable + " = " + first);
  EXPECT_TRUE(game.Logged("Input ViewKey is Current Restaurant View Key"));
  game.Line("console " + variable + " = NoSuchLook");
  EXPECT_TRUE(game.Logged("View Key not found"));
  EXPECT_EQ(all[0].ViewKey(), first);
  game.Line("console " + variable + " = " + second);
  EXPECT_EQ(all[0].ViewKey(), second);
  EXPECT_EQ(all[1].ViewKey(), first);
  EXPECT_TRUE(game.Logged("Current Restaurant View Key changed to: " + second));
  game.Line("wait-for Settings/SettingsButton");
}

// A scene change destroys the old commands before the new scene registers its own: each action is there once,
// and running one after the change reaches the living scene, not the destroyed one.
TEST(ConsoleTest, ActionsEndWithTheSceneThatRegisteredThem) {
  Game game;
  auto count = [&](const std::string& name) {
    const auto& actions = game.Console().Actions();
    return std::count_if(actions.begin(), actions.end(), [&](const auto& a) { return a.name == name; });
  };
  const std::string print = "(Currency) Print HardCurrency";
  EXPECT_EQ(count(print), 1);
  game.Line("console (Misc) Reload Current Restaurant");
  game.Line("wait 3");
  game.Line("wait-for Settings/SettingsButton");
  EXPECT_EQ(count(print), 1);
  EXPECT_EQ(count("(Misc) Get All Chefs!"), 1);
  game.events.clear();
  game.Line("console " + print);
  EXPECT_TRUE(game.Logged("HardCurrency: "));
}

// A hidden header stays hidden in the next scene, and showing it again reaches the new scene's header, not the
// destroyed one; the boards hide and show again.
TEST(ConsoleTest, HiddenPartsStayHiddenAcrossASceneChangeAndComeBack) {
  Game game;
  auto active = [&](const std::string& path) { return game.GetEngine().FindAll(path).size() == 1; };
  const std::string header = DebugConsoleVariables::HeaderActive, panels = DebugConsoleVariables::GameplayPanelsActive;
  ASSERT_TRUE(active("Hud/TopBar"));
  game.Line("console " + header + " = false");
  EXPECT_FALSE(active("Hud/TopBar"));
  game.Line("console (Misc) Reload Current Restaurant");
  game.Line("wait 3");
  game.Line("wait-for Settings/SettingsButton");
  EXPECT_FALSE(active("Hud/TopBar"));
  game.Line("console " + header + " = true");
  EXPECT_TRUE(active("Hud/TopBar"));
  ASSERT_TRUE(active("MealsBoard"));
  game.Line("console " + panels + " = false");
  EXPECT_FALSE(active("MealsBoard"));
  game.Line("console " + panels + " = true");
  EXPECT_TRUE(active("MealsBoard"));
  EXPECT_FALSE(game.runner->Line("console " + header + " = maybe"));
}

// The side buttons hide as one parent, and every progress bar of the boards and the carriers hides and comes back,
// however many there are.
TEST(ConsoleTest, TheSideButtonsAndEveryProgressBarHideAndComeBack) {
  Game game;
  auto count = [&](const std::string& path) { return game.GetEngine().FindAll(path).size(); };
  const std::string lateral = DebugConsoleVariables::LateralButtonsActive;
  const std::string sliders = DebugConsoleVariables::GameplaySlidersActive;
  ASSERT_EQ(count("Hud/LateralButtons"), 1u);
  game.Line("console " + lateral + " = false");
  EXPECT_EQ(count("Hud/LateralButtons"), 0u);
  EXPECT_EQ(count("Boost/BoostButton"), 0u);
  game.Line("console " + lateral + " = true");
  EXPECT_EQ(count("Boost/BoostButton"), 1u);
  for (const char* line :
       {"tap MealsBoard/Locked/UnlockButton", "wait 1", "tap MealsBoard/Unlocked/BuyButton", "wait 2"})
    game.Line(line);
  const size_t gauges = count("Gauge");
  ASSERT_GT(gauges, 1u);
  game.Line("console " + sliders + " = false");
  EXPECT_EQ(count("Gauge"), 0u);
  EXPECT_EQ(count("Hud/LateralButtons"), 1u);
  game.Line("console " + sliders + " = true");
  EXPECT_EQ(count("Gauge"), gauges);
}

// Lifting the limits gives every line and building of the restaurant the largest 32-bit count; restoring puts back
// each one's own equation. The two stay across a scene change, once each, and reach the new scene's restaurant.
TEST(ConsoleTest, TheVideoLimitsAreLiftedAndRestoredExactly) {
  Game game;
  auto limits = [&](bool lifted) {
    auto* lines = game.Load<MergeableGeneratorsModule>("Restaurant1Generators");
    auto* buildings = game.Load<BuildingsModule>("Restaurant1Buildings");
    ASSERT_TRUE(lines && lines->Controller() && buildings && buildings->Controller());
    ASSERT_FALSE(lines->Controller()->Generators().empty());
    ASSERT_FALSE(buildings->Controller()->Buildings().empty());
    auto check = [&](IEquation* now, IEquation* own) {
      if (!lifted) {
        EXPECT_EQ(now, own);
        return;
      }
      ASSERT_TRUE(now);
      EXPECT_NE(now, own);
      EXPECT_EQ(now->Calc({1}), 2147483647.0);
    };
    for (auto* line : lines->Controller()->Generators())
      check(line->MaxVideosAllowedEquation(), line->Model().MaxVideosAllowedEquation());
    for (auto* building : buildings->Controller()->Buildings())
      check(building->MaxVideosAllowedEquation(), building->Model().MaxVideosAllowedEquation());
  };
  const std::string disable = DebugConsoleMaxVideosAllowed::kDisable, enable = DebugConsoleMaxVideosAllowed::kEnable;
  game.Line("console " + disable);
  limits(true);
  game.Line("console " + enable);
  limits(false);
  game.Line("console (Misc) Reload Current Restaurant");
  game.Line("wait 3");
  game.Line("wait-for Settings/SettingsButton");
  const auto& actions = game.Console().Actions();
  EXPECT_EQ(std::count_if(actions.begin(), actions.end(), [&](const auto& a) { return a.name == disable; }), 1);
  game.Line("console " + disable);
  limits(true);
  game.Line("console " + enable);
  limits(false);
}

// The test notification goes through the restaurant's provider, due in five seconds.
TEST(ConsoleTest, TheTestNotificationIsDueInFiveSeconds) {
  Game game;
  game.Line("console (Notifications) Test Notification");
  EXPECT_TRUE(game.Logged("ScheduleNotification: Test Notification - This is a test :P - 00:00:05"));
}
