// A background element in the shipped restaurant: hidden until the current restaurant's own picture arrives,
// and a restaurant without one fails with the address.
#include <gtest/gtest.h>

#include <sstream>

#include "app/PlaytestRunner.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "presentation/effects/BackgroundElementGraphicSetter.h"

using namespace bw;

namespace {
// Built from __FILE__, so the extra content in "background" is looked up beside this source file.
const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();
}  // namespace

TEST(BackgroundElementTest, TheCurrentRestaurantsPictureShowsOnceLoadedAndAMissingOneFails) {
  std::ostringstream out, err;
  PlaytestOptions options;
  options.app.contentDir = BRASSWICK_CONTENT_DIR;
  options.app.testContentDir = kHere / "background";
#ifdef BRASSWICK_GENERATED_AUDIO_DIR
  options.app.soundsDir = BRASSWICK_GENERATED_AUDIO_DIR;
#endif
  // The count is shared by the whole process. Cleared here, the exact count of 1 below covers this
  // test's own run only.
  Log::ResetErrorCount();
  auto runner = std::make_unique<PlaytestRunner>(options, out, err);
  ASSERT_TRUE(runner->Line("wait-for TermsOfUse/AcceptButton")) << runner->Error();
  Engine& engine = runner->App().GetEngine();
  auto* locations = Assets::Of(engine).LoadNow<MultiManagementModule>("MultiManagement");
  ASSERT_NE(locations, nullptr);
  // The parts are set before a frame runs on the new object. The key is only the tail of the
  // address: "Sign" is expected to load "Restaurant1_Sign".
  auto place = [&](const std::string& key) {
    Object* o = engine.ActiveScene().CreateObject("Element" + key);
    auto& renderer = o->AddComponent<SpriteRenderer>();
    auto& element = o->AddComponent<BackgroundElementGraphicSetter>();
    element.SetParts(locations, key, &renderer);
    return std::pair{o, &renderer};
  };
  auto [sign, signRenderer] = place("Sign");
  runner->Frames(1);
  EXPECT_FALSE(sign->ActiveSelf());  // hidden while its picture loads
  runner->Frames(3);
  EXPECT_TRUE(sign->ActiveSelf());
  ASSERT_NE(signRenderer->GetSprite(), nullptr);
  EXPECT_EQ(signRenderer->GetSprite(), Assets::Of(engine).LoadNow<Sprite>("Restaurant1_Sign"));
  auto [awning, awningRenderer] = place("Awning");
  // Four frames, as many as the sign had in all (1 + 3), so an empty renderer here means a failed
  // load and not a slow one.
  runner->Frames(4);
  EXPECT_EQ(awningRenderer->GetSprite(), nullptr);
  EXPECT_EQ(Log::ErrorCount(), 1);  // "Object load failed: Restaurant1_Awning"
  // The runner goes first, so errors logged while it shuts down are cleared too and the next test
  // starts from zero.
  runner.reset();
  Log::ResetErrorCount();
}
