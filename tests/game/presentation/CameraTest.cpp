// The world camera: drag with resistance, glide, spring-back, rigid limits, locks, and the pointer's hold test.
#include "PresentationFixture.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/format/Extensions.h"
#include "presentation/input/PointerInputController.h"

using namespace bw;

namespace {

struct CameraTest : test::PresentationFixture {
  Input& input = Input::Of(*engine);
  float Y() const { return camera->GetObject().Position().y; }
  // Window pixels per world unit along y, measured through the camera.
  float PixelsPerUnit() {
    Camera* cam = camera->GetCamera();
    return std::abs(cam->WorldToScreen({0, 1}).y - cam->WorldToScreen({0, 0}).y);
  }
  // Drags the finger by dy world units (positive: finger moves up the world) over frames.
  void Drag(float dy, int frames, bool release = true) {
    const float ppu = PixelsPerUnit();
    glm::vec2 p{540, 960};
    input.PointerDown(0, p);
    Frames(1);
    for (int i = 0; i < frames; ++i) {
      p.y -= dy / frames * ppu;
      input.PointerMove(0, p);
      Frames(1);
    }
    if (release) {
      input.PointerUp(0, p);
      Frames(1);
    }
  }
};

}  // namespace

TEST_F(CameraTest, TheGrabbedPointStaysUnderTheFingerAndAReleaseGlidesAtMostAtTopSpeed) {
  camera->SetMaxPosition(60);  // soft range 0..55
  Frames(1);
  Drag(-2, 20, false);  // the finger pulls the world down by two units
  EXPECT_NEAR(Y(), 2.f, 0.05f);
  input.PointerUp(0, {540, 960 + 2 * PixelsPerUnit()});
  Frames(1);
  const float released = Y();
  RunFor(0.5);
  EXPECT_GT(Y(), released);  // glides on the same way
  RunFor(3);
  const float stopped = Y();
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Y(), stopped);
  // Released at 6 units a second, slowing by 10 a second: about 6 * 0.6 / 2 further.
  EXPECT_NEAR(stopped - released, 1.8f, 0.3f);
}

TEST_F(CameraTest, NoMoveEverPassesARigidLimit) {
  Frames(1);
  camera->MoveTo(100);
  EXPECT_FLOAT_EQ(Y(), 0.f);  // no soft-limit length: the rigid limit is the soft one
  camera->MoveTo(-100);
  EXPECT_FLOAT_EQ(Y(), 0.f);
}

TEST_F(CameraTest, AWindowMadeTallerAtTheTopOfTheWorldBringsTheViewBackInside) {
  camera->SetMaxPosition(60);
  Frames(1);
  camera->MoveTo(55);  // the view's top edge on the world's top
  Camera* cam = camera->GetCamera();
  EXPECT_NEAR(cam->ViewRect().max.y, 60, 1e-4);
  // The phone's narrowest shape sees more height: the top edge would stand above the world.
  Camera::SetViewport(*engine, {0, 0, 900, 2100});
  RunFor(0.5);
  EXPECT_NEAR(cam->ViewRect().max.y, 60, 1e-3);
  EXPECT_GT(cam->HalfHeight(), 5.f);
  // Back to the reference shape, the top stays where it is: still inside.
  Camera::SetViewport(*engine, {0, 0, 1080, 1920});
  RunFor(0.5);
  EXPECT_LE(cam->ViewRect().max.y, 60 + 1e-3);
}

TEST_F(CameraTest, LockingFreezesTheCameraAndAPopupLockSurvivesAOneFrameLock) {
  camera->SetMaxPosition(50);
  Frames(1);
  Drag(-3, 3);  // a quick flick
  const float afterFlick = Y();
  camera->SetMovementLocked(true);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Y(), afterFlick);
  camera->SetMovementLocked(false);
  RunFor(0.2);
  EXPECT_NE(Y(), afterFlick);  // the glide goes on with its stored speed

  camera->LockMovementThisFrame();
  EXPECT_TRUE(camera->MovementLocked());
  Frames(2);
  EXPECT_FALSE(camera->MovementLocked());
  camera->SetMovementLocked(true);  // locked by someone else: a one-frame lock leaves it locked
  camera->LockMovementThisFrame();
  Frames(2);
  EXPECT_TRUE(camera->MovementLocked());
}

TEST_F(CameraTest, AHeldStillPressIsAHoldAndNotAClick) {
  auto& pointer = *PointerInputController::Instance(*engine);
  Object* target = scene.CreateObject("Target");
  target->AddComponent<BoxCollider2D>().SetSize({20, 20});
  Frames(1);
  for (double hold : {0.05, 0.3}) {
    input.PointerDown(0, {540, 960});
    Frames(1);
    EXPECT_TRUE(pointer.IsTouchedDown(target, true));
    RunFor(hold);
    const bool holding = pointer.IsDragging();
    input.PointerUp(0, {540, 960});
    Frames(1);
    EXPECT_EQ(pointer.IsClicked(target, true), hold < 0.1) << hold;
    EXPECT_EQ(holding, hold >= 0.1) << hold;
    Frames(2);
  }
  EXPECT_EQ(pointer.TouchPosition().x, PointerInputController::kInfinity);
}

// What the camera sees: a rectangle counts the corners on screen, a drawn object only needs to meet the view.
TEST_F(CameraTest, VisibilityCountsCornersOnScreenAndBoundsInView) {
  Camera& cam = *camera->GetCamera();
  const Rect view = cam.ViewRect();
  const glm::vec2 centre = (view.min + view.max) * 0.5f;
  Object* inside = engine->ActiveScene().CreateObject("Inside", true);
  inside->SetSizeDelta({1, 1});
  inside->SetPosition({centre.x, centre.y, 0});
  Object* straddling = engine->ActiveScene().CreateObject("Straddling", true);
  straddling->SetSizeDelta({2, 2});
  straddling->SetPosition({view.max.x, centre.y, 0});  // its right half hangs out of view
  Object* away = engine->ActiveScene().CreateObject("Away");
  auto& sprite = away->AddComponent<SpriteRenderer>();
  away->SetPosition({view.max.x + 50, centre.y, 0});
  Frames(1);
  EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(*inside, cam), 4);
  EXPECT_TRUE(RendererExtensions::IsFullyVisibleFrom(*inside, cam));
  EXPECT_EQ(RendererExtensions::CountCornersVisibleFrom(*straddling, cam), 2);
  EXPECT_FALSE(RendererExtensions::IsVisibleFrom(*straddling, cam));
  EXPECT_FALSE(RendererExtensions::IsVisibleFrom(sprite, cam));
  away->SetPosition({centre.x, centre.y, 0});
  EXPECT_TRUE(RendererExtensions::IsVisibleFrom(sprite, cam));
}
