// The world camera: drag with resistance, glide, spring-back, rigid limits, locks, and the pointer's hold test.
#include "PresentationFixture.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/format/Extensions.h"
#include "presentation/camera/ResponsiveVerticalCamera.h"
#include "presentation/camera/ViewEdgeAnchor.h"
#include "presentation/input/PointerInputController.h"

using namespace bw;

namespace {

struct CameraTest : test::PresentationFixture {
  Input& input = engine->Service<Input>();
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

TEST_F(CameraTest, AJumpPastAnEndRestsAtTheSoftLimitSoADragStillPullsTheWorldOnward) {
  camera->SetMaxPosition(60);  // soft range 0..55
  camera->SetSoftLimitLength(1.5f);
  Frames(1);
  for (const auto& [target, rest, pull] : {std::tuple{100.f, 55.f, 2.f}, std::tuple{-100.f, 0.f, -2.f}}) {
    camera->MoveTo(target);
    EXPECT_FLOAT_EQ(Y(), rest);
    // Pulled on past the end, the world gives a little, then springs back.
    Drag(-pull, 10, false);
    EXPECT_GT(std::abs(Y() - rest), 0.1f);
    EXPECT_LE(std::abs(Y() - rest), 1.5f + 1e-4f);
    input.PointerUp(0, {540, 960});
    RunFor(2);
    EXPECT_NEAR(Y(), rest, 1e-3);
  }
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

// A prop held against the side of the view: the narrowest phone sees the reference width, a 3:4 tablet more,
// and a view wider than the scenery stops it at its limit; a scaled, off-centre parent moves no edge.
TEST_F(CameraTest, AnEdgeAnchoredPropStandsInFromTheSideOfEveryScreenShape) {
  Object* road = engine->ActiveScene().CreateObject("Road", true);
  road->SetLocalPosition({0.5f, 2, 0});
  road->SetLocalScale({1.3f, 1});
  Object* light = road->CreateChild("Light", true);
  auto& anchor = light->AddComponent<ViewEdgeAnchor>();
  struct Case {
    Viewport viewport;
    ViewEdgeAnchor::Side side;
    float maxOffset, x;
  } cases[] = {
      {{0, 0, 1080, 1920}, ViewEdgeAnchor::Side::Right, 9, 2.8125f - 0.375f},  // 9:16 sees 5.625 across
      {{0, 0, 600, 1400}, ViewEdgeAnchor::Side::Right, 9, 2.8125f - 0.375f},   // 9:21: the same width, taller
      {{0, 0, 1050, 1400}, ViewEdgeAnchor::Side::Right, 9, 3.75f - 0.375f},    // 3:4 sees 7.5 across
      {{0, 0, 1050, 1400}, ViewEdgeAnchor::Side::Left, 9, -3.375f},
      {{0, 0, 1050, 1400}, ViewEdgeAnchor::Side::Right, 3, 3},  // the scenery ends first
  };
  for (const Case& c : cases) {
    Camera::SetViewport(*engine, c.viewport);
    anchor.Set(c.side, 0.375f, c.maxOffset);
    Frames(1);
    EXPECT_NEAR(light->Position().x, c.x, 1e-4) << c.viewport.width << "x" << c.viewport.height;
    EXPECT_FLOAT_EQ(light->Position().y, 2);
  }
  Camera::SetViewport(*engine, {0, 0, 1080, 1920});
}

// A move asked for behind a popup waits for the last one to let go, then eases all the way; a drag or a jump
// ends it.
TEST_F(CameraTest, AnAskedMoveWaitsForThePopupsToLetGo) {
  camera->SetMaxPosition(60);
  Frames(1);
  int first = 0, second = 0;
  camera->AddPopupLock(&first);
  camera->AddPopupLock(&second);
  camera->DoMoveTo(20, 0.5f);
  camera->RemovePopupLock(&first);
  RunFor(1);
  EXPECT_FLOAT_EQ(Y(), 0.f);
  EXPECT_TRUE(camera->MovePending());
  camera->RemovePopupLock(&second);
  EXPECT_FALSE(camera->MovePending());
  RunFor(0.25);
  EXPECT_GT(Y(), 0.f);
  EXPECT_LT(Y(), 20.f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Y(), 20.f);
  // The finger, or a jump, takes over from an eased move: nothing carries the camera off afterwards.
  camera->DoMoveTo(40, 2);
  Drag(-1, 10);
  const float dragged = Y();
  RunFor(3);
  EXPECT_LT(Y(), dragged + 2);
  camera->DoMoveTo(0, 2);
  camera->MoveTo(30);
  RunFor(3);
  EXPECT_FLOAT_EQ(Y(), 30.f);
}

// The world keeps the reference width on every shape, fitted once, not twice; the HUD still gets the whole
// reference height when a wide screen shows less of the world.
TEST_F(CameraTest, ResponsiveCameraKeepsTheReferenceWidth) {
  Camera* cam = camera->GetCamera();
  auto& responsive = camera->GetObject().AddComponent<ResponsiveVerticalCamera>();
  Object* canvas = scene.CreateObject("Canvas", true);
  canvas->AddComponent<CanvasScaler>();
  const struct {
    Viewport viewport;
    float size;
  } cases[] = {{{0, 0, 1080, 2340}, 12.1875f}, {{0, 0, 540, 960}, 10}, {{0, 0, 1500, 2000}, 7.5f}};
  for (const auto& c : cases) {
    Camera::SetViewport(*engine, c.viewport);
    responsive.Set({1080, 1920}, 10);
    Frames(1);
    EXPECT_NEAR(cam->OrthographicSize(), c.size, 1e-4f) << c.viewport.width << " x " << c.viewport.height;
    EXPECT_NEAR(cam->HalfHeight(), c.size, 1e-4f);
    EXPECT_NEAR(cam->ViewRect().Size().x, 20 * 1080.f / 1920, 1e-3f);
    // 11.25 units across at a hundred reference pixels a unit, until the height would fall short of the reference.
    const float seen = c.size * 200, height = std::max(1920.f, seen);
    EXPECT_NEAR(canvas->Size().y, height, 1e-2f);
    EXPECT_NEAR(canvas->Size().x, 1125 * height / seen, 1e-2f);
  }
  // A resized window is fitted again without a call.
  Camera::SetViewport(*engine, {0, 0, 1080, 2340});
  Frames(1);
  EXPECT_NEAR(cam->OrthographicSize(), 12.1875f, 1e-4f);
  Camera::SetViewport(*engine, {0, 0, 1080, 1920});
}
