// Small world pieces on a real line and module list: what a line's unlock switches, and the camera held still
// until the modules have loaded.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/production/ProductionFixture.h"
#include "presentation/camera/VerticalDraggableCamera.h"
#include "production/world/ActiveWhenGeneratorUnlocked.h"
#include "production/world/CameraOnLoadLocker.h"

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
