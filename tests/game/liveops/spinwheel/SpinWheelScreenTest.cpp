// The shipped wheel popup played through taps: the back key waits for the spin and its prize, and a prize the
// reward popup cannot present ends the spin at once instead of leaving the wheel stuck.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/text/Text.h"
#include "game/framework/ShippedGame.h"
#include "liveops/spinwheel/SpinWheelScreen.h"
#include "presentation/screens/ViewManager.h"

using namespace bw;
using namespace bw::test;

namespace {

PlaytestOptions WheelOptions(const std::filesystem::path& testContent, int64_t utcMillis) {
  PlaytestOptions options = FreshGame::ShippedOptions();
  options.utcMillis = utcMillis;
  options.app.testContentDir = testContent;
  return options;
}

struct Wheel : FreshGame {
  explicit Wheel(const std::filesystem::path& testContent = {}, int64_t utcMillis = 1772452800000)
      : FreshGame(Start::AtTerms, WheelOptions(testContent, utcMillis)) {}
  // A new player buys the first three lines, which opens the wheel, and opens it.
  void Open() {
    AcceptTerms();
    for (const char* line :
         {"wait-for MealsBoard/Locked/UnlockButton", "wait 1", "tap MealsBoard/Locked/UnlockButton", "wait 1",
          "tap MealsBoard/Unlocked/BuyButton", "wait-for StaffBoard/Locked/UnlockButton", "wait 1",
          "tap StaffBoard/Locked/UnlockButton", "wait 1", "tap StaffBoard/Unlocked/BuyButton",
          "wait-for VehiclesBoard/Locked/UnlockButton", "wait 1", "tap VehiclesBoard/Locked/UnlockButton", "wait 1",
          "tap VehiclesBoard/Unlocked/BuyButton", "wait-for SpinWheel/SpinWheelButton", "tap SpinWheel/SpinWheelButton",
          "wait-for Free/Button", "wait 1"})
      Line(line);
  }
  void FreeSpin() {
    Line("tap Free/Button");
    Line("wait 5");
    Line("tap TestRewardedAdCard/Card/Window/Close");
    Line("wait 1");  // the card closes, then the wheel starts turning
  }
  SpinWheelScreen* Screen() { return Find<SpinWheelScreen>("SpinWheelScreen"); }
  std::vector<std::string> Amounts() {
    std::vector<std::string> amounts;
    for (auto& panel : Screen()->Sectors())
      if (panel) amounts.push_back(panel->GetObject().Find("Amount")->GetComponent<Text>()->GetText());
    return amounts;
  }
  ViewManager::EScreen Current() { return runner->App().GetEngine().Service<ViewManager>().CurrentScreenType(); }
};

}  // namespace

TEST(SpinWheelScreenTest, TheBackKeyWaitsForTheSpinAndItsPrize) {
  Wheel game({}, 1772442000000);  // 09:00 on a Monday: the morning's first spin pays coins
  game.Open();
  game.FreeSpin();
  ASSERT_TRUE(game.Screen());
  EXPECT_TRUE(game.Screen()->Spinning());
  game.Line("key back");
  game.Line("wait 0.5");
  EXPECT_EQ(game.Current(), ViewManager::EScreen::SpinWheel);
  game.Line("wait-for RewardScreen/Claim");
  game.Line("wait 1");
  game.Line("tap RewardScreen/Claim");
  game.Line("wait 3");
  ASSERT_TRUE(game.Screen());
  EXPECT_FALSE(game.Screen()->Spinning());
  game.Line("key back");
  game.Line("wait 1");
  EXPECT_EQ(game.Screen(), nullptr);
}

TEST(SpinWheelScreenTest, APrizeTheRewardPopupCannotPresentEndsTheSpinAtOnce) {
  // Noon's wheel holds only time jumps, which the reward popup does not present.
  const auto folder = std::filesystem::temp_directory_path() / ("wheel-content-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    std::ofstream yaml(folder / "UnpresentableWheel.yaml");
    yaml << "assets:\n"
            "  Restaurant1WheelJump: {type: ScriptableDefaultSpinWheelSectorModel, _rarity: WheelCommon, _reward: "
            "{type: TimeJumpReward, _generatorsModule: Restaurant1Generators, _time: 600, _availableRewardCurrencies: "
            "[Restaurant1SoftCurrencyController]}}\n"
            "  Restaurant1WheelEvening:\n    type: ScriptableSpinWheelSetModel\n    _chances:\n";
    for (int i = 0; i < 8; ++i) yaml << "      - {_sector: Restaurant1WheelJump, _chances: 1, _firstTimeChances: 1}\n";
  }
  {
    Wheel game(folder);
    game.Open();
    game.FreeSpin();
    game.Line("wait 4");
    ASSERT_TRUE(game.Screen());
    EXPECT_FALSE(game.Screen()->Spinning());
    EXPECT_TRUE(game.Screen()->FreeSpinButton()->Interactable());
    game.Line("expect Window/Counter/Text Free spins: 2/3");
    game.Line("key back");
    game.Line("wait 1");
    EXPECT_EQ(game.Screen(), nullptr);
  }
  std::filesystem::remove_all(folder);
}

TEST(SpinWheelScreenTest, NoonBringsTheNewPrizesInBehindAVeilWhileThePopupIsOpen) {
  Wheel game({}, 1772452800000 - 60'000);  // 11:59 on a Monday
  game.Open();
  ASSERT_TRUE(game.Screen());
  const auto morning = game.Amounts();
  ASSERT_EQ(morning.size(), 8u);
  EXPECT_EQ(morning[0], "300");
  game.Line("expect Window/Counter/Text Free spins: 3/3");
  game.Line("wait 1");
  game.Line("tap Free/Button");
  game.Line("wait 5");
  game.Line("tap TestRewardedAdCard/Card/Window/Close");
  game.Line("wait-for RewardScreen/Claim");
  game.Line("wait 1");
  game.Line("tap RewardScreen/Claim");
  game.Line("wait 2");
  game.Line("expect Window/Counter/Text Free spins: 2/3");
  // The clock passes noon: the veil comes down, the back key waits, and the evening's prizes come in.
  for (int i = 0; i < 60 && !game.Screen()->ChangingActiveSet(); ++i) game.Line("wait 1");
  ASSERT_TRUE(game.Screen()->ChangingActiveSet());
  game.Line("key back");
  game.Line("wait 3");
  ASSERT_TRUE(game.Screen());
  EXPECT_FALSE(game.Screen()->ChangingActiveSet());
  EXPECT_EQ(game.Amounts()[0], "1.50K");
  game.Line("expect Window/Counter/Text Free spins: 3/3");
  EXPECT_TRUE(game.Screen()->FreeSpinButton()->Interactable());
}
