// Looping motion: legs return exactly to their start, cycles are counted, and disabling ends a pending leg.
#include "PresentationFixture.h"
#include "presentation/motion/ColorFlick.h"
#include "presentation/motion/CyclicMove.h"

using namespace bw;

namespace {

// Sets the loop up as content would.
class TestMove : public CyclicMove {
 public:
  void Configure(glm::vec3 step, bool inverseLoop, float delay, float inverseDelay, int repeat, float duration = 0.5f) {
    SetTranslationOnly(step);
    _inverseLoop = inverseLoop;
    _duration = _inverseDuration = duration;
    _delay = delay;
    _inverseDelay = inverseDelay;
    _repeat = repeat;
    _playOnEnable = false;
    _start = GetObject().LocalPosition();
  }
  void SetTranslationOnly(glm::vec3 step) { _step = step; }
};

}  // namespace

TEST(MotionTest, AnInverseLoopNeverDriftsAndARepeatCountStopsWhereTheLastLegEnds) {
  test::PresentationWorld world;
  Object* o = world.scene.CreateObject("Mover");
  auto& move = o->AddComponent<TestMove>();
  world.Frames(1);
  move.Stop();
  move.Configure({2, 0, 0}, true, 0, 1, 0);
  move.Play();
  world.RunFor(0.55);
  EXPECT_NEAR(o->LocalPosition().x, 2, 1e-4);  // forward
  world.RunFor(0.9);
  EXPECT_NEAR(o->LocalPosition().x, 2, 1e-4);  // waiting its inverse delay
  world.RunFor(0.5);
  EXPECT_NEAR(o->LocalPosition().x, 0, 0.1);  // nearly back
  for (int i = 0; i < 5; ++i) world.RunFor(1.0);
  EXPECT_GE(o->LocalPosition().x, -1e-4);
  EXPECT_LE(o->LocalPosition().x, 2 + 1e-4);

  move.Stop();
  o->SetLocalPosition({0, 0, 0});
  move.Configure({1, 0, 0}, false, 0, 0, 2);
  move.Play();
  world.RunFor(0.45);
  EXPECT_NEAR(o->LocalPosition().x, 1, 0.05);  // nearly at the end of the first leg
  world.RunFor(0.1);
  EXPECT_NEAR(o->LocalPosition().x, 0, 0.05);  // the second leg started from the start again
  world.RunFor(0.5);
  EXPECT_NEAR(o->LocalPosition().x, 1, 1e-4);  // and ended where the first did
  world.RunFor(2);
  EXPECT_NEAR(o->LocalPosition().x, 1, 1e-4);  // stopped where the second leg ended
}

// Steam and passers-by: forward, snap back, wait, forward again, for as long as the game runs.
TEST(MotionTest, AForwardLoopWithADelaySnapsBackEveryCycleAndNeverDrifts) {
  test::PresentationWorld world;
  Object* o = world.scene.CreateObject("Wisp");
  auto& move = o->AddComponent<TestMove>();
  world.Frames(1);
  move.Stop();
  move.Configure({0, 1, 0}, false, 0.3f, 0, 0, 1.8f);
  move.Play();
  float highest = 0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    world.Frames(1);
    highest = std::max(highest, o->LocalPosition().y);
  }
  EXPECT_LE(highest, 1 + 1e-4);
  EXPECT_GT(highest, 0.9f);
}

TEST(MotionTest, ADriftInComponentModeRemovesOnlyItselfAndASpriteFlickSwingsItsColour) {
  test::PresentationWorld world;
  Object* o = world.hud->CreateChild("Drift", true);
  auto& drift = o->AddComponent<MoveAndDestroy>();
  drift.SetMode(MoveAndDestroy::DestroyMode::Component);
  drift.SetVelocity({0, 100});
  drift.SetDuration(0.5f);
  world.RunFor(1);
  EXPECT_FALSE(o->IsDestroying());
  EXPECT_EQ(o->GetComponent<MoveAndDestroy>(), nullptr);
  EXPECT_NEAR(o->AnchoredPosition().y, 50, 3);  // it stays where it has moved

  Object* s = world.scene.CreateObject("Sprite");
  auto& renderer = s->AddComponent<SpriteRenderer>();
  renderer.SetColor(Color{0.2f, 0.4f, 0.6f, 1});
  s->AddComponent<SpriteColorFlick>();
  world.RunFor(0.5);
  EXPECT_NE(renderer.GetColor(), (Color{0.2f, 0.4f, 0.6f, 1}));  // a flick with a duration runs
}
