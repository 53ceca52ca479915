// A restaurant left alone allocates nothing in a frame in which no text was laid out again, no object came or went
// and nothing was saved: its idle motions, timers, counters, rising amounts and draw list run on what they already
// hold, so a long session never churns the heap. Nor does the runner at its top speed in any frame in which no object
// came or went: its road takes its pieces from pools, its sounds, sparks and tweens reuse what ended, the distance
// label is laid out again into the room it already has, a glyph met for the first time lands on the atlas in room
// taken ahead, and a run won in the middle of the ride saves into the record kept for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "AllocationCounter.h"
#include "ReachRestaurant.h"
#include "RunnerGame.h"
#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "platform/TempFolder.h"
#include "production/world/CarrierPanel.h"
#include "production/world/MergeableGeneratorIncomeEffectView.h"
#include "runner/EndlessRunnerController.h"

using namespace bw;

namespace {

struct SceneState {
  uint64_t texts = 0;
  size_t objects = 0;
  uint64_t saves = 0;  // the save files' write times and sizes, summed with wrap-around
  bool operator==(const SceneState&) const = default;
};

SceneState StateOf(Engine& engine, const std::filesystem::path& data) {
  SceneState state;
  for (auto& entry : std::filesystem::recursive_directory_iterator(data))
    if (entry.is_regular_file())
      state.saves += static_cast<uint64_t>(entry.last_write_time().time_since_epoch().count()) + entry.file_size();
  for (auto& scene : engine.Scenes())
    scene->Visit([&](Object& o) {
      ++state.objects;
      for (auto& component : o.Components())
        if (auto* text = dynamic_cast<Text*>(component.get())) state.texts += text->MeshVersion();
    });
  return state;
}

}  // namespace

TEST(QuietFrameTest, ARestaurantLeftAloneAllocatesNothingInAQuietFrame) {
  test::TempFolder data;
  PlaytestOptions options = test::ShippedOptions(data.Path());
  std::ostringstream out, err;
  auto previous = Log::SetSink([](LogLevel, const std::string&) {});
  {
    PlaytestRunner runner(options, out, err);
    ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
    Engine& engine = runner.App().GetEngine();
    Renderer& renderer = engine.Service<Renderer>();
    // A frame as the window plays it: the game's update, then its draw list.
    const auto frame = [&] {
      runner.Frames(1);
      renderer.Build();
    };
    // Long enough for every idle motion to run many legs and every timer to tick.
    for (int i = 0; i < 120; ++i) frame();
    int quiet = 0, allocating = 0;
    uint64_t worst = 0;
    SceneState state = StateOf(engine, data.Path());
    for (int i = 0; i < 30 * PlaytestRunner::kFramesPerSecond; ++i) {
      const uint64_t before = bench::AllocationCount();
      frame();
      const uint64_t allocs = bench::AllocationCount() - before;
      const SceneState now = StateOf(engine, data.Path());
      if (now == state) {
        ++quiet;
        if (allocs > 0) ++allocating;
        worst = std::max(worst, allocs);
      }
      state = now;
    }
    EXPECT_GT(quiet, 10 * PlaytestRunner::kFramesPerSecond) << "too few quiet frames to judge";
    EXPECT_EQ(allocating, 0) << "of " << quiet << " quiet frames; the worst made " << worst << " allocations";

    // A carrier dropping an amount already shown, as in a late restaurant whose counters no drop changes: the float
    // comes from the pool at once and its text is written into room the view holds.
    for (const char* line :
         {"wait-for MealsBoard/Locked/UnlockButton", "tap MealsBoard/Locked/UnlockButton", "wait 1",
          "tap MealsBoard/Unlocked/BuyButton", "wait-for StaffBoard/Locked/UnlockButton",
          "tap StaffBoard/Locked/UnlockButton", "wait 1", "tap StaffBoard/Unlocked/BuyButton", "wait 2"})
      ASSERT_TRUE(runner.Line(line)) << line << ": " << runner.Error();
    MergeableGeneratorIncomeEffectView* floats = nullptr;
    CarrierPanel* carrier = nullptr;
    for (auto& scene : engine.Scenes())
      scene->Visit(
          [&](Object& o) {
            if (!floats) floats = o.GetComponent<MergeableGeneratorIncomeEffectView>();
            if (!carrier) carrier = o.GetComponent<CarrierPanel>();
          },
          true);
    ASSERT_TRUE(floats && carrier);
    uint64_t dropAllocs = 0;
    // The first round shows the amount on each float it takes for the first time; the second reuses them.
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < 5; ++i) {
        const uint64_t before = bench::AllocationCount();
        floats->Drop(*carrier, 12);
        if (round == 1) dropAllocs += bench::AllocationCount() - before;
        frame();
      }
      for (int i = 0; i < 3 * PlaytestRunner::kFramesPerSecond; ++i) frame();
    }
    EXPECT_EQ(dropAllocs, 0u) << "allocations in five drops";
  }
  Log::SetSink(previous);
  Log::ResetErrorCount();
}

TEST(QuietFrameTest, TheRunnerAtTopSpeedAllocatesNothingInASteadyFrame) {
  auto previous = Log::SetSink([](LogLevel, const std::string&) {});
  {
#ifdef BRASSWICK_GENERATED_AUDIO_DIR
    bench::RunnerGame game(BRASSWICK_CONTENT_DIR, BRASSWICK_GENERATED_AUDIO_DIR);
#else
    bench::RunnerGame game(BRASSWICK_CONTENT_DIR, {});
#endif
    // From the run's first frame: the pools, tables, lanes and labels took their room as the runner was made.
    // The items' counter shrinks a pixel every second, as a counter that meets a longer number does, so its next
    // frame draws its digits at a size met for the first time.
    Object* counter = game.Engine().Find("Counters/Common/Count");
    ASSERT_NE(counter, nullptr);
    Text& items = *counter->GetComponent<Text>();
    float largest = 48;
    // Steady: no object came or went. The distance changes in most such frames, so its label is laid out again.
    int steady = 0, relaid = 0, freshGlyphs = 0, allocating = 0;
    uint64_t worst = 0;
    for (int frame = 0; frame < 20 * PlaytestRunner::kFramesPerSecond; ++frame) {
      if (!game.Playing()) continue;
      game.Steer();
      if (frame % PlaytestRunner::kFramesPerSecond == 0) items.SetAutoSize(true, 26, --largest);
      const uint64_t texts = game.TextVersions();
      const size_t objects = game.ObjectCount(), glyphs = game.GlyphCount();
      const uint64_t before = bench::AllocationCount();
      game.Frame();
      const uint64_t allocs = bench::AllocationCount() - before;
      if (game.ObjectCount() != objects) continue;
      ++steady;
      if (game.TextVersions() != texts) ++relaid;
      if (game.GlyphCount() != glyphs) ++freshGlyphs;
      if (allocs > 0) ++allocating;
      worst = std::max(worst, allocs);
    }
    EXPECT_GT(steady, 10 * PlaytestRunner::kFramesPerSecond) << "too few steady frames to judge";
    EXPECT_GT(relaid, 3 * PlaytestRunner::kFramesPerSecond) << "too few frames with a label laid out again";
    EXPECT_GT(freshGlyphs, 10) << "too few frames drawing a glyph for the first time";
    EXPECT_EQ(allocating, 0) << "of " << steady << " steady frames; the worst made " << worst << " allocations";

    // A run won in the middle of the ride saves the missions in that frame: with the rest of them done, the next
    // common item wins, and the road goes on to the finish.
    EndlessRunnerController& controller = *game.Controller();
    for (EndlessRunnerMission* mission : {&controller.DistanceMission(), &controller.RareItemMission()})
      mission->Set(mission->ConditionValue());
    EndlessRunnerMission& common = controller.CommonItemMission();
    common.Set(common.ConditionValue() - 1);
    int wins = 0;
    for (int frame = 0; frame < 60 * PlaytestRunner::kFramesPerSecond && wins == 0; ++frame) {
      if (!game.Playing()) continue;
      game.Steer();
      const size_t objects = game.ObjectCount();
      const uint64_t before = bench::AllocationCount();
      game.Frame();
      const uint64_t allocs = bench::AllocationCount() - before;
      if (game.Controller()->CurrentEndlessRunnerState() != EEndlessRunnerState::Win) continue;
      ++wins;
      EXPECT_EQ(game.ObjectCount(), objects) << "the winning frame made or ended an object";
      EXPECT_EQ(allocs, 0u) << "allocations in the frame the run was won";
    }
    EXPECT_EQ(wins, 1) << "no run was won";
  }
  Log::SetSink(previous);
  Log::ResetErrorCount();
}
