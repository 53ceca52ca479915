// The purchase confirmation: buttons only after the opening, confirm without hiding, no camera hold.
#include "game/presentation/PresentationFixture.h"
#include "monetisation/purchase/ConfirmPurchaseView.h"

using namespace bw;

namespace {

class Screen : public ConfirmPurchaseScreen {
 public:
  void Build() {
    _panel.Set(GetObject().CreateChild("Panel", true));
    _buttons.emplace_back(_panel->CreateChild("Confirm", true));
  }
  Object* ConfirmButton() const { return _buttons[0].Get(); }
};

}  // namespace

TEST(ConfirmPurchaseTest, ConfirmingRaisesOnlyTheNoticeAndTheCallerHides) {
  test::PresentationWorld world;
  world.provider->templates["Confirm"] = [&](Object* parent) -> Component* {
    auto& s = parent->CreateChild("Confirm", true)->AddComponent<Screen>();
    s.Build();
    return &s;
  };
  world.provider->templates["DefaultVirtualPurchasableIconPanel"] = [&](Object* parent) -> Component* {
    return &parent->CreateChild("Icon", true)->AddComponent<DefaultVirtualPurchasableIconPanel>();
  };
  auto& view = world.hud->CreateChild("ConfirmView", true)->AddComponent<ConfirmPurchaseView>();
  view.SetAssetKey("Confirm");
  view.SetCameraDrag(world.camera);
  int confirms = 0, hides = 0;
  view.OnConfirm.Subscribe([&] {
    ++confirms;
    view.Hide();
  });
  view.OnHide.Subscribe([&] { ++hides; });
  view.Show(nullptr, "Skip", "Finish the upgrade now?", "10");
  world.Frames(2);
  auto* screen = static_cast<Screen*>(view.Screen());
  ASSERT_TRUE(screen);
  EXPECT_EQ(world.Stack().CurrentScreenType(), ViewManager::EScreen::ConfirmPurchase);
  EXPECT_FALSE(world.camera->MovementLocked());
  EXPECT_FALSE(screen->ConfirmButton()->ActiveSelf());  // not before the opening has ended
  world.RunFor(0.35);
  EXPECT_TRUE(screen->ConfirmButton()->ActiveSelf());
  screen->Confirm();
  EXPECT_EQ(confirms, 1);
  EXPECT_TRUE(screen->Confirmed());
  world.RunFor(0.4);
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(view.HasScreen());
}
