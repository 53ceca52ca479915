// Small world pieces on a real line and module list: what a line's unlock switches, and the camera held still
// until the modules have loaded.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteLoader.h"
#include "game/production/ProductionFixture.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "production/world/ActiveWhenGeneratorUnlocked.h"
#include "production/world/CameraOnLoadLocker.h"
#include "production/world/CarrierPanel.h"
#include "production/world/Lightning.h"
#include "production/world/RoadLoop.h"

namespace bw::test {
namespace {

struct WorldComponentsTest : ProductionFixture {
  Object* on = scene.CreateObject("Sign");
  Object* off = scene.CreateObject("Padlock");
  ActiveWhenGeneratorUnlocked& Switcher(MergeableGeneratorModel& model) {
    Object* holder = scene.CreateObject("Switch");
    holder->SetActive(false);
    auto& switcher = holder->AddComponent<ActiveWhenGeneratorUnlocked>();
    switcher.SetParts(&model, {on}, {off});
    holder->SetActive(true);
    return switcher;
  }
};

TEST_F(WorldComponentsTest, ALockedLineKeepsItsObjectsSwitchedUntilItUnlocks) {
  auto& meals = AddLine("Meals");
  meals._unlockCost = 0;  // locked, free to open
  LoadProduction();
  ASSERT_FALSE(Line(0).Unlocked());
  Switcher(meals);
  EXPECT_FALSE(on->ActiveSelf());
  EXPECT_TRUE(off->ActiveSelf());
  ASSERT_TRUE(Line(0).PurchaseUnlock());
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());
}

TEST_F(WorldComponentsTest, AnUnlockedLineSwitchesAtOnceAndOneNotSetUpWaitsForItsSetUp) {
  auto& meals = AddLine("Meals");
  Switcher(meals);  // before the module list has set the line up
  EXPECT_FALSE(on->ActiveSelf());
  LoadProduction();
  ASSERT_TRUE(Line(0).Unlocked());
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());
}

TEST_F(WorldComponentsTest, TheCameraStaysStillUntilTheModulesHaveLoaded) {
  AddLine("Meals");
  Object* cameraObject = scene.CreateObject("Camera");
  cameraObject->AddComponent<Camera>().SetOrthographicSize(5);
  auto& camera = cameraObject->AddComponent<VerticalDraggableCamera>();
  Object* holder = scene.CreateObject("Locker");
  holder->SetActive(false);
  holder->AddComponent<CameraOnLoadLocker>().SetParts(&manager, &camera);
  holder->SetActive(true);
  EXPECT_TRUE(camera.MovementLocked());
  LoadProduction();
  ASSERT_TRUE(manager.IsLoaded());
  EXPECT_FALSE(camera.MovementLocked());
}

}  // namespace
}  // namespace bw::test

namespace bw::test {

// The lightning flashes for 0.4 s as it rises and grows, then switches its object off; enabled again mid-flash it
// starts over.
TEST_F(WorldComponentsTest, TheLightningFlashesOnceEachTimeItIsSwitchedOn) {
  Object* flash = scene.CreateObject("Flash", true);
  flash->SetActive(false);
  auto& bolt = flash->CreateChild("Bolt", true)->AddComponent<Image>();
  auto& lightning = flash->AddComponent<Lightning>();
  lightning.SetImage(&bolt);
  flash->SetActive(true);
  EXPECT_EQ(bolt.Alpha(), 0.f);
  EXPECT_EQ(bolt.GetObject().LocalScale(), glm::vec2(0, 0));
  RunFor(0.1);
  EXPECT_NEAR(bolt.Alpha(), 1.f, 1e-4f);  // up in 0.06 s
  RunFor(0.15);
  flash->SetActive(false);
  flash->SetActive(true);  // starts over
  EXPECT_EQ(bolt.GetObject().AnchoredPosition().y, 0.f);
  RunFor(0.2);
  EXPECT_GT(bolt.GetObject().AnchoredPosition().y, 30.f);
  RunFor(0.25);
  EXPECT_FALSE(flash->ActiveSelf());
  EXPECT_NEAR(bolt.GetObject().AnchoredPosition().y, 120.f, 1e-3f);
  EXPECT_NEAR(bolt.Alpha(), 0.f, 1e-4f);
}

// The road picture slides down by its repeat and starts over, without end.
TEST_F(WorldComponentsTest, TheRoadLoopScrollsWithoutEnd) {
  Object* road = scene.CreateObject("Road", true);
  road->AddComponent<RoadLoop>();
  Frames(1);
  RunFor(0.525 / 2);
  EXPECT_NEAR(road->AnchoredPosition().y, -140.f, 20.f);
  RunFor(0.525 * 4);
  EXPECT_LT(road->AnchoredPosition().y, 0.f);
  EXPECT_GT(road->AnchoredPosition().y, -280.f);
}

}  // namespace bw::test

namespace bw::test {

// The shipped waiter: each state plays its animation on the figure's bone, which carries the body and its tray.
TEST_F(WorldComponentsTest, TheWaiterWalksAndWorksThroughItsSkeleton) {
  Assets& assets = engine->AddService<Assets>(*engine);
  assets.AddRoot(BRASSWICK_CONTENT_DIR);
  engine->Service<SpriteLoader>().Install(assets);
  Object* waiter = assets.InstantiateNow("StaffCarrier", nullptr, &scene);
  ASSERT_NE(waiter, nullptr);
  Frames(1);
  auto* panel = waiter->GetComponent<StaffCarrierPanel>();
  auto* skeleton = waiter->GetComponent<SkeletonAnimation>();
  Object* body = waiter->Find("Body");
  Object* tray = waiter->Find("Body/Tray");
  ASSERT_TRUE(panel && skeleton && body && tray);
  panel->SetTravelingToTarget(true);
  EXPECT_EQ(skeleton->Animation(0), "Walk");
  EXPECT_TRUE(tray->ActiveSelf());
  RunFor(0.125);  // a walk's loop takes half a second at twice the pace: a quarter of it, the top of a bob
  EXPECT_NEAR(body->LocalPosition().y, 0.12f, 0.02f);
  EXPECT_NEAR(body->LocalRotation(), 6.f, 1.f);
  panel->SetLoading();
  EXPECT_EQ(skeleton->Animation(0), "Idle");
  EXPECT_FALSE(tray->ActiveSelf());
  panel->SetUnloading(false);
  EXPECT_FALSE(tray->ActiveSelf());
  EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace bw::test
