// What each restaurant draws its own way, in the shipped restaurant: a background element hidden until its
// picture arrives (a restaurant without one fails with the address), and a coin pool named by the restaurant.
#include <gtest/gtest.h>

#include <sstream>

#include "app/PlaytestRunner.h"
#include "app/ReachRestaurant.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "presentation/effects/BackgroundElementGraphicSetter.h"
#include "presentation/flying/CurrencyExplossionEffect.h"

using namespace bw;

namespace {
// From the content folder, which is absolute: a cached compile may hand the test a relative source path.
const std::filesystem::path kHere =
    std::filesystem::path(BRASSWICK_CONTENT_DIR).parent_path() / "tests" / "game" / "presentation";
}  // namespace

TEST(RestaurantOwnLooksTest, PicturesAndCoinsAreNamedByTheCurrentRestaurant) {
  std::ostringstream out, err;
  PlaytestOptions options = test::ShippedOptions();
  options.app.testContentDir = kHere / "ownlooks";
  Log::ResetErrorCount();
  auto runner = std::make_unique<PlaytestRunner>(options, out, err);
  ASSERT_TRUE(runner->Line("wait-for TermsOfUse/AcceptButton")) << runner->Error();
  Engine& engine = runner->App().GetEngine();
  auto* locations = engine.Service<Assets>().LoadNow<MultiManagementModule>("MultiManagement");
  ASSERT_NE(locations, nullptr);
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
  EXPECT_EQ(signRenderer->GetSprite(), engine.Service<Assets>().LoadNow<Sprite>("Restaurant1_Sign"));
  auto [awning, awningRenderer] = place("Awning");
  runner->Frames(4);
  EXPECT_EQ(awningRenderer->GetSprite(), nullptr);
  EXPECT_EQ(Log::ErrorCount(), 1);  // "Object load failed: Restaurant1_Awning"

  Object* burst = engine.ActiveScene().CreateObject("Burst");
  auto& pool = burst->AddComponent<CurrencyExplossionEffectPool>();
  pool.Configure("", 2, 0);
  pool.SetRestaurantCoin(locations, "Soft");
  runner->Frames(4);
  EXPECT_EQ(pool.ObjectKey(), "Restaurant1SoftExplossionEffect");
  EXPECT_EQ(engine.FindAll("Restaurant1SoftExplossionEffect", true).size(), 2u);
  bool landed = false;
  pool.Activate(2, nullptr, {0, 0, 0}, [&] { landed = true; });
  runner->Frames(90);
  EXPECT_TRUE(landed);
  EXPECT_EQ(Log::ErrorCount(), 1);
  runner.reset();
  Log::ResetErrorCount();
}
