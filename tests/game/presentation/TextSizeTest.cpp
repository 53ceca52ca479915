// No text is drawn under 26 reference pixels: the playtest scripts are played in both languages on the reference
// screen, and every text the dump shows is measured. A popup grows in and a float shrinks away, so a text counts at
// the largest size it reaches while it shows the same length of text.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"

using namespace bw;

namespace {

const std::filesystem::path kPlay = std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests" / "play";
constexpr int kSmallest = 26;

// The largest drawn size of each text, by its path and its length, with the text that reached it.
using Sizes = std::map<std::pair<std::string, size_t>, std::pair<int, std::string>>;

void Measure(const std::string& dump, Sizes& sizes) {
  const auto parsed = nlohmann::json::parse(dump);
  for (const auto& o : parsed["objects"]) {
    if (!o.contains("size")) continue;
    const std::string text = o["text"];
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    auto& best = sizes[{o["path"].get<std::string>(), text.size()}];
    if (o["size"].get<int>() > best.first) best = {o["size"].get<int>(), text};
  }
}

Sizes Play(const std::filesystem::path& script, const std::string& language,
           const std::filesystem::path& testContent = {}) {
  PlaytestOptions options;
  options.app.contentDir = BRASSWICK_CONTENT_DIR;
  options.app.testContentDir = testContent;
  options.app.seed = 1;
#ifdef BRASSWICK_GENERATED_AUDIO_DIR
  options.app.soundsDir = BRASSWICK_GENERATED_AUDIO_DIR;
#endif
  std::ostringstream out, err;
  Log::ResetErrorCount();
  Sizes sizes;
  {
    PlaytestRunner runner(options, out, err);
    EXPECT_TRUE(runner.Line("language " + language));
    std::ifstream in(script);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (line.empty() || line[0] == '#' || line.starts_with("expect") || line.starts_with("screenshot")) continue;
      if (!runner.Line(line)) {
        ADD_FAILURE() << script.filename() << ":" << number << ": " << runner.Error();
        break;
      }
      out.str("");
      if (runner.Line("dump")) Measure(out.str(), sizes);
    }
  }
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
  return sizes;
}

void ExpectEveryTextAtLeastTheSmallest(const std::string& language) {
  struct Run {
    std::filesystem::path script, testContent;
  };
  std::vector<Run> runs = {{kPlay / "travel" / "travel.play", kPlay / "travel" / "content"}};
  for (const char* script :
       {"first-ten-minutes.play", "boost.play", "gifts.play", "buildings.play", "popups.play", "managers.play",
        "managers-assign.play", "welcome-back.play", "ads.play", "restaurant-ads.play", "restaurant-slots.play",
        "refusals.play", "bridge.play", "terms.play", "startup.play", "support.play"})
    runs.push_back({kPlay / script, {}});
  for (const Run& run : runs)
    for (const auto& [key, best] : Play(run.script, language, run.testContent))
      if (best.first < kSmallest)
        ADD_FAILURE() << language << " " << run.script.filename() << ": " << key.first << " \"" << best.second
                      << "\" at " << best.first << " px";
}

TEST(TextSizeTest, EveryEnglishTextTheScriptsReachIsDrawnAtLeast26PixelsHigh) {
  ExpectEveryTextAtLeastTheSmallest("English");
}

TEST(TextSizeTest, EverySpanishTextTheScriptsReachIsDrawnAtLeast26PixelsHigh) {
  ExpectEveryTextAtLeastTheSmallest("Spanish");
}

}  // namespace
