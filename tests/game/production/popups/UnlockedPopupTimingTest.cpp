// The announcements of a new item, a base level and a building take the closing tap, and say so, only half a
// second after their panel has opened; the boost's news waits 0.6 s. The upgrade popups darken the room fully, the
// announcements to 0.8, in 0.2 s, and clear it in 0.3 s.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/Textures.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextAssets.h"
#include "game/presentation/PresentationFixture.h"

namespace bw::test {
namespace {

struct UnlockedPopupTimingTest : PresentationFixture {
  Assets& assets = engine->AddService<Assets>(*engine);
  UnlockedPopupTimingTest() {
    auto& fonts = engine->AddService<Fonts>(engine->AddService<Textures>());
    fonts.OpenDefaults();
    engine->Service<SpriteLoader>().Install(assets);
    assets.AddRoot(BRASSWICK_CONTENT_DIR);
    assets.Index();
    RegisterTextAssets(assets, fonts);
  }
};

}  // namespace

TEST_F(UnlockedPopupTimingTest, CloseAndTapToContinueComeAfterTheDelay) {
  const struct {
    const char* address;
    const char* trigger;
    const char* tapText;
    double delay;
  } popups[] = {{"MergeableFoodItemUnlockedScreen", "Dim", "Window/TapToContinue", 0.5},
                {"MergeableTransportItemUnlockedScreen", "Dim", "Window/TapToContinue", 0.5},
                {"BaseLevelUpgradedScreen", "Dim", "Window/TapToContinue", 0.5},
                {"BuildingUpgradedScreen", "Dim", "Window/TapToContinue", 0.5},
                {"TemporaryBoostSuccess", "Window/Tap", "Window/TapToContinue", 0.6}};
  for (const auto& p : popups) {
    SCOPED_TRACE(p.address);
    Object* root = assets.InstantiateNow(p.address, hud);
    ASSERT_NE(root, nullptr);
    Frames(1);
    auto* popup = root->GetComponent<PopupScreen>();
    ASSERT_NE(popup, nullptr);
    Object* trigger = root->Find(p.trigger);
    Object* tapText = root->Find(p.tapText);
    ASSERT_TRUE(trigger && tapText);
    // Hidden and waiting, the instance takes no tap.
    EXPECT_FALSE(trigger->Interactable());
    ASSERT_TRUE(popup->Show());
    RunFor(0.3 + p.delay - 0.05);  // opened, and still within the delay
    EXPECT_TRUE(popup->ShowAnimationCompleted());
    EXPECT_FALSE(trigger->Interactable());
    EXPECT_FALSE(tapText->ActiveInHierarchy());
    EXPECT_FALSE(popup->IsFullyVisible());
    RunFor(0.1);
    EXPECT_TRUE(trigger->Interactable());
    EXPECT_TRUE(tapText->ActiveInHierarchy());
    EXPECT_TRUE(popup->IsFullyVisible());
    if (Object* close = root->Find("Window/Close")) {
      EXPECT_EQ(close->ActiveInHierarchy(), p.delay == 0.5);  // the announcements' close button comes with it
    }
    popup->Hide();
    EXPECT_FALSE(tapText->ActiveInHierarchy());
    EXPECT_FALSE(trigger->Interactable());
    RunFor(0.5);
    engine->Destroy(*root);
    Frames(1);
  }
}

TEST_F(UnlockedPopupTimingTest, EachPopupDarkensTheRoomToItsOwnStrength) {
  const struct {
    const char* address;
    float alpha;
  } popups[] = {{"BaseLevelUpgradeScreen", 1},
                {"UpgradeBuildingScreen", 1},
                {"BaseLevelUpgradedScreen", 0.8f},
                {"MergeableFoodItemUnlockedScreen", 0.8f},
                {"BuildingUpgradedScreen", 0.8f}};
  for (const auto& p : popups) {
    SCOPED_TRACE(p.address);
    Object* root = assets.InstantiateNow(p.address, hud);
    ASSERT_NE(root, nullptr);
    Frames(1);
    auto* popup = root->GetComponent<PopupScreen>();
    auto* overlay = root->Find("Dim") ? root->Find("Dim")->GetComponent<Image>() : nullptr;
    ASSERT_TRUE(popup && overlay);
    ASSERT_TRUE(popup->Show());
    auto between = [&](float lo, float hi) { return overlay->GetColor().a > lo && overlay->GetColor().a < hi; };
    RunFor(0.1);
    EXPECT_TRUE(between(0, p.alpha)) << "half way through its 0.2 s";
    RunFor(0.15);
    EXPECT_FLOAT_EQ(overlay->GetColor().a, p.alpha);
    RunFor(1);
    popup->Hide();
    RunFor(0.2);
    EXPECT_TRUE(between(0, p.alpha / 2)) << "two thirds through its 0.3 s";
    RunFor(0.15);
    EXPECT_FLOAT_EQ(overlay->GetColor().a, 0);
    engine->Destroy(*root);
    Frames(1);
  }
}

}  // namespace bw::test
