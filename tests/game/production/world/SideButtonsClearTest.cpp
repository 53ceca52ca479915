// The HUD's side buttons leave the world's boards and stock pills readable: the world is scrolled from the road to
// the bridge in every restaurant, at the narrowest, the reference and the widest screen, and at each step no side
// button covers a stock pill, a board's own buttons or more than a sliver of a board.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"

using namespace bw;

namespace {

struct Box {
  long x, y, w, h;
  long Overlap(const Box& o) const {
    const long w0 = std::min(x + w, o.x + o.w) - std::max(x, o.x), h0 = std::min(y + h, o.y + o.h) - std::max(y, o.y);
    return w0 > 0 && h0 > 0 ? w0 * h0 : 0;
  }
};

bool EndsWith(const std::string& s, const std::string& end) { return s.ends_with(end); }

bool IsSideButton(const std::string& path) {
  for (const char* end : {"Boost/BoostButton", "SpinWheel/SpinWheelButton", "DailyReward/DailyRewardButton",
                          "Managers/CollectionButton", "Seasons/SeasonButton"})
    if (path.starts_with("Hud/") && EndsWith(path, end)) return true;
  // A gift's or a deal's button, one level into its column.
  for (const std::string column : {"Gifts/SidePanel/Gifts/", "Deals/SidePanel/Buttons/"})
    if (const auto at = path.find(column); at != std::string::npos)
      return path.find('/', at + column.size()) == std::string::npos;
  return false;
}

bool IsBoard(const std::string& path) {
  if (!path.starts_with("World/Boards/")) return false;
  const std::string rest = path.substr(13);
  return rest.find('/') == std::string::npos || EndsWith(rest, "/Tab");
}

// What must never be covered: the stock pills, and the boards' buy, upgrade and unlock buttons.
bool IsKept(const std::string& path) {
  if (!path.starts_with("World/")) return false;
  for (const char* end : {"/Stock/Pill", "/Unlocked/BuyButton", "/Unlocked/UpgradeButton", "/Locked/UnlockButton"})
    if (EndsWith(path, end)) return true;
  return false;
}

// Plays the script a line at a time, and after each scroll looks at where the side buttons stand.
void Check(const glm::ivec2& screen, const std::vector<std::string>& script) {
  PlaytestOptions options;
  options.app.contentDir = BRASSWICK_CONTENT_DIR;
  options.app.seed = 1;
#ifdef BRASSWICK_GENERATED_AUDIO_DIR
  options.app.soundsDir = BRASSWICK_GENERATED_AUDIO_DIR;
#endif
  options.screen = screen;
  options.utcMillis = 1772442000000;  // a Monday morning
  std::ostringstream out, err;
  Log::ResetErrorCount();
  {
    PlaytestRunner runner(options, out, err);
    int steps = 0;
    size_t seen = 0;
    for (const std::string& line : script) {
      ASSERT_TRUE(runner.Line(line)) << screen.x << "x" << screen.y << ": " << line << ": " << runner.Error();
      if (!line.starts_with("swipe")) continue;
      out.str("");
      ASSERT_TRUE(runner.Line("wait 1.5"));
      ASSERT_TRUE(runner.Line("dump"));
      ++steps;
      std::vector<std::pair<std::string, Box>> buttons, boards, kept;
      const auto dump = nlohmann::json::parse(out.str());
      for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        const auto& r = o["rect"];
        const Box box{r[0].get<long>(), r[1].get<long>(), r[2].get<long>(), r[3].get<long>()};
        if (IsSideButton(path)) buttons.push_back({path, box});
        if (IsBoard(path)) boards.push_back({path, box});
        if (IsKept(path)) kept.push_back({path, box});
      }
      seen += buttons.size();
      for (const auto& [button, b] : buttons) {
        long covered = 0;
        for (const auto& [board, r] : boards) covered += b.Overlap(r);
        // A button level with the gap between two rooms may graze a board's frame on either side.
        EXPECT_LE(covered, b.w * b.h / 3) << screen.x << "x" << screen.y << " step " << steps << ": " << button
                                          << " covers " << covered << " of the boards' pixels";
        for (const auto& [pill, r] : kept)
          EXPECT_EQ(b.Overlap(r), 0) << screen.x << "x" << screen.y << " step " << steps << ": " << button << " covers "
                                     << pill;
      }
    }
    EXPECT_GT(seen, 0u) << "no side buttons were seen";
  }
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
}

// Opens the first restaurant's three lines, then travels on twice; each restaurant is scrolled from the top of the
// world down to the bridge in short steps.
std::vector<std::string> Script() {
  const std::string scroll =
      "swipe 540 400 540 1800\nswipe 540 400 540 1800\nswipe 540 400 540 1800\n"
      "swipe 540 1300 540 950\nswipe 540 1300 540 950\nswipe 540 1300 540 950\nswipe 540 1300 540 950\n"
      "swipe 540 1300 540 950\nswipe 540 1300 540 950\nswipe 540 1300 540 950\nswipe 540 1300 540 950\n";
  const std::string travel = "wait 1\ntap NextRestaurantButton\nwait-for MealsBoard/Locked/UnlockButton\n";
  std::istringstream in(R"(wait-for TermsOfUse/AcceptButton
tap TermsOfUse/AcceptButton
wait-for MealsBoard/Locked/UnlockButton
tap MealsBoard/Locked/UnlockButton
wait 1
tap MealsBoard/Unlocked/BuyButton
wait-for StaffBoard/Locked/UnlockButton
wait 1
tap StaffBoard/Locked/UnlockButton
wait 1
tap StaffBoard/Unlocked/BuyButton
wait-for VehiclesBoard/Locked/UnlockButton
wait 1
tap VehiclesBoard/Locked/UnlockButton
wait 1
tap VehiclesBoard/Unlocked/BuyButton
)" + scroll + "give Restaurant1SoftCurrency 1e7\n" +
                        travel + scroll + "give Restaurant2SoftCurrency 1e9\n" + travel + scroll);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SideButtons, LeaveTheBoardsAndPillsClearAtEveryScrollInEveryRestaurant) {
  const auto script = Script();
  for (const glm::ivec2 screen : std::array{glm::ivec2{823, 1920}, glm::ivec2{1080, 1920}, glm::ivec2{1440, 1920}})
    Check(screen, script);
}

}  // namespace
