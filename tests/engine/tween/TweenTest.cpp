// Tweens: timing, eases and curves, loops, sequences, control by target, pause-all and lifetime.
#include <gtest/gtest.h>

#include <cmath>

#include "AllocationCounter.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

using namespace bw;

namespace {

// A Graphic that draws nothing. The empty Draw makes it concrete, so it can be added as a
// component and give the colour tweens a colour to change.
struct Box : Graphic {
  void Draw(DrawContext&) override {}
};

// The member order matters: the engine is built on the clock, the service and scene come from the
// engine, and the target object from the scene. Destruction runs the other way, so the engine is
// gone before its clock.
struct TweenFixture : testing::Test {
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Tweens& tweens = engine->Service<Tweens>();
  Scene& scene = engine->CreateScene("Test");
  Object* object = scene.CreateObject("Target");
  float value = 0;
  // Advances the clock before each tick, so a tick sees the new time. With the default step, 16
  // frames are 0.25 s and 64 are one second, which is how the frame counts below are reckoned.
  void Frames(int n, double step = 1.0 / 64) {  // a binary fraction keeps sample times exact
    for (int i = 0; i < n; ++i) {
      clock.Advance(step);
      engine->Tick(false);
    }
  }
  // Tweens the fixture's own float through a getter and a setter, with the target object as owner.
  // Tests that check a middle value set the ease themselves; the others check only ends or
  // callbacks.
  Tween& Value(float to, float duration) {
    return tweens.To(
        *object, [this] { return value; }, [this](float v) { value = v; }, to, duration);
  }
};

TEST(EaseTest, SamplePointsAndEnds) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The quad in-out pair covers both halves: 2 * 0.25^2 = 0.125 and 1 - 2 * 0.25^2 = 0.875. The
  // bounce pair mirrors, as 0.765625 + 0.234375 = 1. Back goes above 1 and elastic below 0, so
  // results must not be clamped to the 0 to 1 range.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1 - std::cos(0.7853982f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InElastic, 0.5f, -0.015625f},
  };
  for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
  // Walks the enum by number, so it relies on values without gaps from 0 up to InOutBounce. The
  // ends are compared exactly, not within a tolerance, so that a finished tween lands on its
  // target.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0), 0) << e;
    EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1), 1) << e;
  }
}

TEST(CurveTest, HermiteAndLinearKeys) {
  const Curve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3
  // The last two numbers of a key are its arriving and leaving tangents. At s = 0.5 the leaving
  // tangent weighs s^3 - 2s^2 + s = 0.125, so a tangent of 2 adds 0.25 to the plain 0.5.
  const Curve sloped({{0, 0, 0, 2}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(sloped.Evaluate(0.5f), 0.75f);                 // the leaving tangent lifts the middle
  const Curve lines = Curve::Linear({{1, 10}, {0, 0}, {2, 0}});  // unsorted keys are sorted
  EXPECT_FLOAT_EQ(lines.Evaluate(0.5f), 5);
  EXPECT_FLOAT_EQ(lines.Evaluate(1.5f), 5);
  // Outside the keys the nearest end key holds. Extending the last line instead would give 10 - 10
  // * 8 = -70 at time 9.
  EXPECT_FLOAT_EQ(lines.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(lines.Evaluate(9), 0);
  // A curve without keys evaluates to 0.
  EXPECT_EQ(Curve().Evaluate(0.5f), 0);
}

TEST_F(TweenFixture, TimingDelayAndCompletionCallbacks) {
  std::vector<std::string> log;
  Value(10, 0.5f)
      .SetEase(Ease::Linear)
      .SetDelay(0.25f)
      .OnStart([&] { log.push_back("start"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  Frames(16);  // 0.25 s: the delay has just run out
  EXPECT_EQ(value, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Frames(16);
  EXPECT_FLOAT_EQ(value, 5);
  // Now 47 frames in, 31 of the 32 frames after the delay have been played: the value is 9.6875
  // and the tween still counts as alive. The next frame must land exactly on 10.
  Frames(15);
  EXPECT_LT(value, 10);
  EXPECT_EQ(tweens.Count(), 1u);
  Frames(1);
  EXPECT_EQ(value, 10);
  // A natural end also runs the kill callback, after the complete one.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, EaseAndCurveShapeTheValue) {
  Value(8, 1).SetEase(Ease::InQuad);
  Frames(32);
  EXPECT_FLOAT_EQ(value, 2);
  value = 0;
  tweens.KillAll();
  // This curve reaches 1 at half time and stays there. At 0.25 s it gives 0.5 and so 4; at 0.75 s
  // the value already holds at 8 although the tween is still running.
  Value(8, 1).SetEase(Curve::Linear({{0, 0}, {0.5f, 1}, {1, 1}}));
  Frames(16);
  EXPECT_FLOAT_EQ(value, 4);
  Frames(32);
  EXPECT_FLOAT_EQ(value, 8);
}

TEST_F(TweenFixture, LoopKinds) {
  struct Case {
    LoopType type;
    int loops;
    int frames;  // of 1/64 s, with a 0.5 s linear tween from 0 to 4
    float expected;
    int steps;
  };
  // One loop is 32 frames. Yoyo at 40 is a quarter of the way back, so 4 - 1 = 3; Incremental at
  // 48 is one whole loop plus half, so 4 + 2 = 6. The endless yoyo at 336 frames is 10.5 loops in,
  // and its eleventh loop runs forward, so it stands at 2 after 10 steps. The last loop counts as
  // a step too.
  const Case cases[] = {
      {LoopType::Restart, 2, 48, 2, 1},       {LoopType::Restart, 2, 100, 4, 2},
      {LoopType::Yoyo, 2, 48, 2, 1},          {LoopType::Yoyo, 2, 40, 3, 1},
      {LoopType::Yoyo, 2, 100, 0, 2},         {LoopType::Incremental, 3, 48, 6, 1},
      {LoopType::Incremental, 3, 200, 12, 3}, {LoopType::Yoyo, -1, 64 * 5 + 16, 2, 10},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops << " at " << c.frames);
    // Kills and resets first, so that each case starts from 0 with no earlier tween still writing
    // to the value.
    tweens.KillAll();
    value = 0;
    int steps = 0;
    Value(4, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    Frames(c.frames);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(steps, c.steps);
  }
}

TEST_F(TweenFixture, SequenceTimelineOrderAndWholeEase) {
  std::vector<std::string> log;
  float a = 0, b = 0, c = 0;
  // The name pointer is captured by copy because the parameter is gone once the lambda returns,
  // while the callbacks run frames later. The float is a reference to a local of the test, which
  // outlives the tween.
  auto track = [&](float& v, const char* name, float to, float duration) -> Tween& {
    return tweens
        .To(
            *object, [&v] { return v; }, [&v](float x) { v = x; }, to, duration)
        .SetEase(Ease::Linear)
        .OnStart([&log, name] { log.push_back(std::string(name) + "+"); })
        .OnComplete([&log, name] { log.push_back(std::string(name) + "-"); });
  };
  Sequence& s = tweens.NewSequence(*object);
  // Join starts b together with a, and the next Append goes after the longer of the two. So a runs
  // 0 to 0.25, b 0 to 0.5, the callback falls at 0.5, the interval lasts to 0.75 and c runs to 1.
  // InsertCallback takes an absolute time and does not move the end.
  s.Append(track(a, "a", 1, 0.25f))
      .Join(track(b, "b", 1, 0.5f))
      .AppendCallback([&] { log.push_back("call"); })
      .AppendInterval(0.25f)
      .Append(track(c, "c", 1, 0.25f))
      .InsertCallback(0.125f, [&] { log.push_back("early"); });
  s.OnComplete([&] { log.push_back("done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  EXPECT_EQ(tweens.Count(), 1u);  // the parts belong to the sequence
  Frames(24);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.75f);
  Frames(40);
  // Where b ends and the callback falls at the same 0.5 s, the part finishes first.
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "b+", "early", "a-", "b-", "call", "c+", "c-", "done"}));
  EXPECT_EQ(c, 1);

  // An ease over the whole: at half the time an in-quad sequence has covered a quarter of its timeline.
  a = 0;
  Sequence& eased = tweens.NewSequence(*object);
  eased.Append(tweens
                   .To(
                       *object, [&a] { return a; }, [&a](float x) { a = x; }, 4, 1)
                   .SetEase(Ease::Linear));
  eased.SetEase(Ease::InQuad);
  Frames(32);
  EXPECT_FLOAT_EQ(a, 1);
}

TEST_F(TweenFixture, SequenceLoopsRewindTheirParts) {
  std::vector<float> seen;
  Sequence& s = tweens.NewSequence(*object);
  s.Append(Value(1, 0.25f).SetEase(Ease::Linear)).Append(Value(3, 0.25f).SetEase(Ease::Linear));
  s.AppendCallback([&] { seen.push_back(value); }).SetLoops(2);
  Frames(40);  // into the second loop: back on the first part, from its start
  // 40 frames are one 32-frame loop plus half of the first part. That part must run from 0 again;
  // starting from the 3 left by the first loop would give 2 here.
  EXPECT_FLOAT_EQ(value, 0.5f);
  Frames(30);
  EXPECT_EQ(seen, (std::vector<float>{3, 3}));
  EXPECT_EQ(tweens.Count(), 0u);

  value = 0;
  Sequence& yoyo = tweens.NewSequence(*object);
  yoyo.Append(Value(2, 0.5f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
  Frames(48);
  EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenFixture, CreatorsReachTheirEnds) {
  object->SetLocalPosition({1, 1, 0});
  Object* child = object->CreateChild("Child", true);
  Box& box = object->AddComponent<Box>();
  auto& t = tweens;
  t.Move(*child, {3, 4, 0}, 0.25f);
  t.Scale(*object, 2, 0.25f);
  t.Fade(box, 0.25f, 0.25f);
  t.Fade(*child, 0.5f, 0.25f);
  t.ToColor(box, Color{0, 0.5f, 1, 0.25f}, 0.25f);
  // This works on the same child as the Move above and ends on the same frame. The anchor is
  // expected at (1, 2), so the later tween has the last word; Move is run again alone below to
  // check its own end.
  t.AnchorMove(*child, {1, 2}, 0.25f);
  t.SizeDelta(*child, {5, 6}, 0.25f);
  Frames(16);
  EXPECT_EQ(child->AnchoredPosition(), glm::vec2(1, 2));
  EXPECT_EQ(child->SizeDelta(), glm::vec2(5, 6));
  EXPECT_EQ(object->LocalScale(), glm::vec2(2, 2));
  EXPECT_EQ(box.GetColor(), (Color{0, 0.5f, 1, 0.25f}));
  EXPECT_EQ(child->GroupAlpha(), 0.5f);
  t.Move(*child, {3, 4, 0}, 0.25f);
  Frames(16);
  // The goal is a world position. The parent sits at (1, 1) with scale 2, so the child's local
  // offset is (1, 1.5), and the conversion calls for a tolerance.
  EXPECT_NEAR(child->Position().x, 3, 1e-5f);
  EXPECT_NEAR(child->Position().y, 4, 1e-5f);
}

TEST_F(TweenFixture, RotationTakesTheShortWayOrTheWholeTurn) {
  object->SetLocalRotation(170);
  tweens.LocalRotate(*object, -170, 0.5f).SetEase(Ease::Linear);
  Frames(16);
  EXPECT_NEAR(object->LocalRotation(), 180, 1e-3f);  // through 180, not back through 0
  Frames(16);
  // The angle is not wrapped: the short way from 170 to -170 is +20, which ends at 190.
  EXPECT_NEAR(object->LocalRotation(), 190, 1e-3f);
  object->SetLocalRotation(0);
  // In this mode the whole 810 degrees are turned, so half time gives 405. The short way would
  // cover only 90 and stand at 45.
  tweens.Rotate(*object, 720 + 90, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(16);
  EXPECT_NEAR(object->LocalRotation(), 405, 1e-3f);
}

TEST_F(TweenFixture, JumpHopsAndLandsAndAWalkOfJumpsAllocatesNothing) {
  tweens.LocalJump(*object, {4, 0, 0}, 2, 1, 0.5f).SetEase(Ease::Linear);
  Frames(16);
  EXPECT_NEAR(object->LocalPosition().x, 2, 1e-5f);
  EXPECT_NEAR(object->LocalPosition().y, 2, 1e-5f);
  Frames(16);
  EXPECT_EQ(object->LocalPosition(), glm::vec3(4, 0, 0));
  // A guest's walk makes a jump every leg: once one has ended, the next takes its room.
  int allocating = 0;
  for (int leg = 0; leg < 10; ++leg) {
    const uint64_t before = bench::AllocationCount();
    // Three hops take 16 frames, so the 20 run here leave time after the end. The count spans both
    // creation and ticking, and the first three legs may still allocate while storage warms up.
    tweens.LocalJump(*object, {leg % 2 ? 4.f : 0.f, 0, 0}, 0.12f, 3, 0.25f);
    Frames(20);
    if (leg > 2 && bench::AllocationCount() != before) ++allocating;
  }
  EXPECT_EQ(allocating, 0);
  EXPECT_EQ(object->LocalPosition(), glm::vec3(4, 0, 0));
}

TEST_F(TweenFixture, KillAndCompleteByTarget) {
  Object* other = scene.CreateObject("Other");
  std::vector<std::string> log;
  tweens.LocalMove(*object, {4, 0, 0}, 1).OnComplete([&] { log.push_back("move done"); }).OnKill([&] {
    log.push_back("move killed");
  });
  tweens.Scale(*object, 3, 1).OnComplete([&] { log.push_back("scale done"); });
  tweens.Scale(*other, 3, 1).OnKill([&] { log.push_back("other killed"); });
  Frames(8);
  EXPECT_TRUE(tweens.IsTweening(object));
  // Completing works at once, without a frame, and returns how many tweens it ended. Each tween
  // runs its own callbacks before the next one is finished, and the other object's tween is left
  // alone.
  EXPECT_EQ(tweens.Complete(object), 2);
  EXPECT_EQ(object->LocalPosition(), glm::vec3(4, 0, 0));
  EXPECT_EQ(object->LocalScale(), glm::vec2(3, 3));
  EXPECT_EQ(log, (std::vector<std::string>{"move done", "move killed", "scale done"}));
  EXPECT_FALSE(tweens.IsTweening(object));
  const glm::vec2 before = other->LocalScale();
  EXPECT_EQ(tweens.Kill(other), 1);
  Frames(8);
  EXPECT_EQ(other->LocalScale(), before);  // killed where it was
  EXPECT_EQ(log.back(), "other killed");
  EXPECT_EQ(tweens.Kill(other), 0);
}

TEST_F(TweenFixture, PauseAllStopsOnlyTheTweensThatExist) {
  float later = 0;
  Value(1, 0.5f).SetEase(Ease::Linear);
  tweens.PauseAll();
  tweens
      .To(
          *object, [&] { return later; }, [&](float v) { later = v; }, 1, 0.5f)
      .SetEase(Ease::Linear);
  Frames(16);
  EXPECT_EQ(value, 0);
  EXPECT_FLOAT_EQ(later, 0.5f);
  tweens.ResumeAll();
  Frames(16);
  // The paused time is not caught up: of 32 frames run in all, only the 16 after the resume count.
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenFixture, GameTimeStallsWhereRealTimeRunsOn) {
  float real = 0;
  // Both tweens go linearly from 0 to 1 in one second, so each value equals the seconds its own
  // clock has counted.
  Value(1, 1).SetEase(Ease::Linear);
  tweens
      .To(
          *object, [&] { return real; }, [&](float v) { real = v; }, 1, 1)
      .SetEase(Ease::Linear)
      .SetRealTime();
  Frames(1, 0.75);  // a stall: game time counts at most a third of a second
  EXPECT_NEAR(value, 1.f / 3, 1e-5f);
  EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(TweenFixture, TweenEndsSilentlyWithItsTargetOrLink) {
  int calls = 0;
  Object* link = scene.CreateObject("Link");
  Value(1, 1).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  Sequence& s = tweens.NewSequence();
  s.AppendInterval(1).AppendCallback([&] { ++calls; }).SetLink(*link);
  Frames(4);
  engine->Destroy(*object);
  engine->Destroy(*link);
  Frames(80);
  // Unlike Kill, the loss of a target or link runs neither the complete nor the kill callback. The
  // 80 frames go past the one second both would have needed.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, AnyOfManyLinksEndsTheTween) {
  // The target and two more links: whichever dies first ends it, the last beyond the first two included.
  for (int dying = 0; dying < 3; ++dying) {
    Object* target = scene.CreateObject("Target");
    Object* first = scene.CreateObject("First");
    Object* second = scene.CreateObject("Second");
    Object* owners[] = {target, first, second};
    // Links add up rather than replace each other, and the target counts as one more owner.
    TweenHandle handle = tweens.Scale(*target, 2.f, 1).SetLink(*first).SetLink(*second);
    Frames(4);
    EXPECT_TRUE(handle.IsActive()) << dying;
    engine->Destroy(*owners[dying]);
    Frames(1);
    EXPECT_FALSE(handle.IsActive()) << dying;
    for (Object* owner : owners)
      if (owner != owners[dying]) engine->Destroy(*owner);
  }
}

TEST_F(TweenFixture, OwnerDestroyedInsideItsOwnCallbacks) {
  // Inside a frame the destruction waits for the frame's end; outside one it is immediate.
  int after = 0;
  Value(1, 0.25f).SetLoops(-1).OnStepComplete([&] { engine->Destroy(*object); }).OnKill([&] { ++after; });
  Frames(40);
  EXPECT_EQ(scene.Find("Target"), nullptr);
  EXPECT_EQ(after, 0);

  Object* owner = scene.CreateObject("Owner");
  Sequence& s = tweens.NewSequence(*owner);
  s.Append(tweens.Scale(*owner, 2, 0.5f).OnComplete([&] { engine->DestroyNow(*owner); }))
      .AppendCallback([&] { ++after; })
      .Append(tweens.Scale(*owner, 1, 0.5f));
  s.OnKill([&] { ++after; });
  // The sequence counts as one, its parts not at all. Once the first part's callback destroys the
  // owner, the rest must stop: neither the appended callback nor the kill callback may run.
  EXPECT_EQ(tweens.Complete(owner), 1);  // outside a frame: the owner is gone inside the callback
  EXPECT_EQ(after, 0);
  Frames(2);
  EXPECT_EQ(tweens.Count(), 0u);

  // A tween that kills everything, itself included, from its own update.
  Object* third = scene.CreateObject("Third");
  // Created first, this one updates first and kills the second tween, whose kill callback must run
  // exactly once.
  tweens.Scale(*third, 2, 1).OnUpdate([&] { tweens.KillAll(); });
  tweens.Scale(*third, 2, 1).OnKill([&] { ++after; });
  Frames(2);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(tweens.Count(), 0u);
}

// A crash or a jump makes a sequence each time. An ended one is reused for the next, so once warm that allocates
// nothing, and the next starts clean: none of the old one's parts, callbacks, loops or handles come with it.
TEST_F(TweenFixture, EndedSequencesAreReusedCleanWithoutAllocating) {
  int oldCalls = 0, calls = 0, allocating = 0;
  for (int round = 0; round < 40; ++round) {
    const uint64_t before = bench::AllocationCount();
    Sequence& s = tweens.NewSequence(*object);
    // The timeline is 0.25 + 0.125 s, or 24 frames, so the 30 run below end it. Each round adds
    // two calls, this callback and the completion, making 80 over 40 rounds.
    s.Append(Value(1, 0.25f)).Join(tweens.Scale(*object, 2, 0.25f)).AppendCallback([&calls] { ++calls; });
    s.Append(tweens.Interval(0.125f)).OnComplete([&calls] { ++calls; });
    Frames(30);
    if (round > 4 && bench::AllocationCount() != before) ++allocating;
  }
  EXPECT_EQ(calls, 80);
  EXPECT_EQ(allocating, 0);

  Sequence& looping = tweens.NewSequence(*object);
  looping.Append(Value(5, 0.25f)).AppendCallback([&oldCalls] { ++oldCalls; }).SetLoops(-1, LoopType::Yoyo);
  looping.OnKill([&oldCalls] { oldCalls += 100; });
  TweenHandle old = looping;
  Frames(20);
  old.Kill();
  // At 20 frames the first loop has ended and run the callback once; the kill adds 100.
  EXPECT_EQ(oldCalls, 101);
  Frames(1);
  Sequence& next = tweens.NewSequence(*object);
  EXPECT_FLOAT_EQ(next.Duration(), 0);
  EXPECT_EQ(next.CompletedLoops(), 0);
  EXPECT_FALSE(old);  // even where the new one took the old one's room
  value = 0;
  next.Append(Value(2, 0.25f).SetEase(Ease::Linear));
  Frames(8);
  EXPECT_FLOAT_EQ(value, 1);
  // In all 24 frames have run, one and a half durations. A yoyo left over from the old sequence
  // would stand at 1 here, halfway back.
  Frames(16);
  EXPECT_FLOAT_EQ(value, 2);
  EXPECT_EQ(oldCalls, 101);
  EXPECT_EQ(tweens.Count(), 0u);  // played once and ended, as nothing asked it to loop
}

TEST_F(TweenFixture, HandleEmptiesWhenTheTweenEnds) {
  TweenHandle handle = Value(1, 0.25f);
  EXPECT_TRUE(handle.IsActive());
  Frames(16);
  EXPECT_FALSE(handle.IsActive());
  handle.Kill();  // harmless
  handle = Value(2, 1);
  // Kill(true) completes the tween first, so the value jumps to its end without a frame.
  handle.Kill(true);
  EXPECT_EQ(value, 2);
  EXPECT_FALSE(handle);
}

}  // namespace
