// No text is drawn under 26 reference pixels: the playtest scripts are played in both languages on the reference
// screen, and every text drawn after each line is measured. A popup grows in and a float shrinks away, so a text counts
// at the largest size it reaches while it shows the same length of text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/common.hpp>
#include <map>
#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"

using namespace bw;

namespace {

const std::filesystem::path kPlay = std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests" / "play";
constexpr int kSmallest = 26;

// The largest drawn size of each text, by its path and its length, with the text that reached it.
using Sizes = std::map<std::pair<std::string, size_t>, std::pair<float, std::string>>;

// A popup that grows in may be tapped away before it has grown: the scale that its running tweens still hold
// below one is taken out, so a text counts at the size it rests at. What only shrinks from its rest is measured
// as drawn.
float Growing(Engine& engine, const Object& object) {
  const Tweens& tweens = engine.Service<Tweens>();
  float factor = 1;
  for (const Object* o = &object; o; o = o->Parent()) {
    const float scale = o->LocalScale().y;
    if (scale > 0 && scale < 1 && tweens.IsTweening(o)) factor *= scale;
  }
  return factor;
}

void MeasureOne(Engine& engine, const Camera& camera, Object& object, Sizes& sizes) {
  auto* text = object.GetComponent<Text>();
  if (!text || !text->IsActiveAndEnabled() || !object.IsRect() || object.Size().y <= 0) return;
  const std::string shown = text->ShownText();
  if (shown.find_first_not_of(' ') == std::string::npos) return;
  glm::vec2 corners[4];
  object.WorldCorners(corners);
  glm::vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const glm::vec2& c : corners) {
    const glm::vec2 r = camera.WorldToReference(c);
    lo = glm::min(lo, r);
    hi = glm::max(hi, r);
  }
  if (hi.x < 0 || hi.y < 0 || lo.x > kReferenceScreen.x || lo.y > kReferenceScreen.y) return;
  const float factor = Growing(engine, object);
  if (factor < 0.5f) return;  // too early in its growth to say where it comes to rest
  const float size = text->ShownFontSize() * (hi.y - lo.y) / object.Size().y / factor;
  auto& best = sizes[{object.Path(), shown.size()}];
  if (size > best.first) best = {size, shown};
}

// Every text drawn now, as the screen shows it.
void Measure(Engine& engine, Sizes& sizes) {
  Camera* camera = Camera::Main(engine);
  if (!camera) return;
  std::vector<const Object*> drawn;
  engine.Service<Renderer>().Build(&drawn);
  std::sort(drawn.begin(), drawn.end(), std::less<>());
  for (auto& scene : engine.Scenes())
    scene->Visit([&](Object& object) {
      if (std::binary_search(drawn.begin(), drawn.end(), &object, std::less<>()))
        MeasureOne(engine, *camera, object, sizes);
    });
}

struct Run {
  std::filesystem::path script;
  std::filesystem::path testContent;
  std::string firstScene;
  int64_t utcMillis = 0;     // 0: the playtest's own start
  bool ownLanguage = false;  // the script walks both languages itself, from the game's first
};

Sizes Play(const Run& run, const std::string& language) {
  PlaytestOptions options = test::ShippedOptions();
  options.app.testContentDir = run.testContent;
  options.app.firstScene = run.firstScene;
  options.app.seed = 1;
  if (run.utcMillis) options.utcMillis = run.utcMillis;
  std::ostringstream out, err;
  Log::ResetErrorCount();
  Sizes sizes;
  {
    PlaytestRunner runner(options, out, err);
    if (!run.ownLanguage) {
      EXPECT_TRUE(runner.Line("language " + language));
    }
    std::ifstream in(run.script);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (line.empty() || line[0] == '#' || line.starts_with("expect") || line.starts_with("screenshot")) continue;
      if (!runner.Line(line)) {
        ADD_FAILURE() << run.script.filename() << ":" << number << ": " << runner.Error();
        break;
      }
      Measure(runner.App().GetEngine(), sizes);
    }
  }
  EXPECT_EQ(Log::ErrorCount(), 0) << err.str();
  Log::ResetErrorCount();
  return sizes;
}

// The calendar's scripts start on a Monday morning unless their first line names another start.
int64_t DatedStart(const std::filesystem::path& script) {
  std::ifstream in(script);
  std::string first;
  std::getline(in, first);
  const std::string prefix = "# date: ";
  const auto date = ParseDate(first.starts_with(prefix) ? first.substr(prefix.size()) : "2026-03-02T09:00:00");
  EXPECT_TRUE(date) << script;
  return date.value_or(0);
}

void ExpectEveryTextAtLeastTheSmallest(const std::string& language) {
  const std::filesystem::path street = kPlay / "runner" / "content";
  std::vector<Run> runs = {
      {kPlay / "travel" / "travel.play", kPlay / "travel" / "content"},
      {kPlay / "runner" / "practice.play", street, "Runner"},
      {kPlay / "season-runner" / "enter-from-season.play", street, "",
       DatedStart(kPlay / "season-runner" / "enter-from-season.play")},
      {kPlay / "season-runner" / "season-tutorial.play", street, "",
       DatedStart(kPlay / "season-runner" / "season-tutorial.play")},
  };
  for (const char* script : {"seasons.play", "spinwheel.play"})
    runs.push_back({kPlay / "dated" / script, {}, "", DatedStart(kPlay / "dated" / script)});
  for (const char* script : {"first-ten-minutes.play",
                             "boost.play",
                             "gifts.play",
                             "buildings.play",
                             "popups.play",
                             "managers.play",
                             "managers-assign.play",
                             "managers-chest.play",
                             "welcome-back.play",
                             "ads.play",
                             "restaurant-ads.play",
                             "restaurant-slots.play",
                             "refusals.play",
                             "bridge.play",
                             "terms.play",
                             "startup.play",
                             "support.play",
                             "shop.play",
                             "shop-deals.play",
                             "shop-skip.play",
                             "deals.play",
                             "daily-reward.play",
                             "rate-us.play"})
    runs.push_back({kPlay / script});
  if (language == "English") runs.push_back({kPlay / "settings.play", {}, "", 0, true});
  for (const Run& run : runs)
    for (const auto& [key, best] : Play(run, language))
      if (std::lround(best.first) < kSmallest)
        ADD_FAILURE() << language << " " << run.script.filename() << ": " << key.first << " \"" << best.second
                      << "\" at " << std::lround(best.first) << " px";
}

TEST(TextSizeTest, EveryEnglishTextTheScriptsReachIsDrawnAtLeast26PixelsHigh) {
  ExpectEveryTextAtLeastTheSmallest("English");
}

TEST(TextSizeTest, EverySpanishTextTheScriptsReachIsDrawnAtLeast26PixelsHigh) {
  ExpectEveryTextAtLeastTheSmallest("Spanish");
}

}  // namespace
