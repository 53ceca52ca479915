// The first restaurant played through the real game by taps: ten minutes earn what the HUD's rate line shows,
// and the HUD's coin counter shows the balance all along.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/framework/ShippedGame.h"

using namespace bw;
using namespace bw::test;

namespace {

struct Game : FreshGame {
  // Goes on after a failed line, so the test can stop where it is.
  bool Line(const std::string& line) {
    const bool done = runner->Line(line);
    EXPECT_TRUE(done) << line << ": " << runner->Error();
    return done;
  }
  nlohmann::json Dump() {
    out.str("");
    Line("dump");
    return nlohmann::json::parse(out.str());
  }
};

std::string TextOf(const nlohmann::json& dump, const std::string& path) {
  for (auto& o : dump["objects"])
    if (o["path"] == path && o.contains("text")) return o["text"];
  return {};
}

// "1.25K / s", "24", "3.3<color=#ffe27a>M": the number a HUD text shows, with its suffix applied; NaN when there is
// none.
double Shown(const std::string& shown) {
  std::string text;  // without its colour tags
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == '<') {
      i = shown.find('>', i);
      if (i == std::string::npos) break;
    } else {
      text.push_back(shown[i]);
    }
  }
  size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  size_t end = i;
  while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
  if (end == i) return NAN;
  double value = std::stod(text.substr(i, end - i));
  const std::string suffixes = "KMBT";
  if (end < text.size())
    if (size_t power = suffixes.find(text[end]); power != std::string::npos) value *= std::pow(1000.0, power + 1);
  return value;
}

}  // namespace

TEST(PlayedRestaurantTest, TenMinutesOfTappedPlayEarnTheIncomeShownAndTheCounterShowsTheBalance) {
  Game game;
  for (const char* line :
       {// The lines open in the tutorials' order.
        "wait-for MealsBoard/Locked/UnlockButton", "wait 1", "tap MealsBoard/Locked/UnlockButton", "wait 1",
        "tap MealsBoard/Unlocked/BuyButton", "wait-for StaffBoard/Locked/UnlockButton", "wait 1",
        "tap StaffBoard/Locked/UnlockButton", "wait 1", "tap StaffBoard/Unlocked/BuyButton",
        "wait-for VehiclesBoard/Locked/UnlockButton", "wait 1", "tap VehiclesBoard/Locked/UnlockButton", "wait 1",
        "tap VehiclesBoard/Unlocked/BuyButton", "wait 10"})
    if (!game.Line(line)) return;
  const std::string coins = "Hud/TopBar/Coins", income = "Hud/TopBar/OfflineIncome/Rate";
  const char* buys[] = {"tap MealsBoard/Unlocked/BuyButton", "tap StaffBoard/Unlocked/BuyButton",
                        "tap VehiclesBoard/Unlocked/BuyButton"};
  nlohmann::json dump = game.Dump();
  const double start = dump["currencies"]["Restaurant1SoftCurrency"];
  // The rate shows whole coins: what it promises lies within half a coin a second of what it reads.
  double balance = start, promised = 0, promisedLow = 0, promisedHigh = 0, spent = 0;
  for (int second = 0; second < 600; ++second) {
    // Every half minute the player buys on one board, when the till allows it.
    if (second % 30 == 29) {
      if (!game.Line(buys[(second / 30) % 3])) return;
      const double after = game.Dump()["currencies"]["Restaurant1SoftCurrency"];
      spent += std::max(0.0, balance - after);
    }
    const double rate = Shown(TextOf(dump, income));
    ASSERT_FALSE(std::isnan(rate)) << TextOf(dump, income);
    if (!game.Line("wait 1")) return;
    promised += rate;
    promisedLow += std::max(0.0, rate - 0.5);
    promisedHigh += rate + 0.5;
    dump = game.Dump();
    balance = dump["currencies"]["Restaurant1SoftCurrency"];
    // The counter shows the balance, to the digits it has room for.
    const double counter = Shown(TextOf(dump, coins));
    EXPECT_NEAR(counter, balance, std::max(1.0, balance * 0.01)) << second << ": " << TextOf(dump, coins);
  }
  const double earned = balance - start + spent;
  // Earnings trail the income shown by the cycle a bought item needs before its first drop, by the frame that
  // ends each state, and by the drops still on the road.
  EXPECT_GT(promised, 0);
  EXPECT_GT(earned, 0.9 * promisedLow) << earned << " of " << promised;
  EXPECT_LT(earned, 1.02 * promisedHigh) << earned << " of " << promised;
}
