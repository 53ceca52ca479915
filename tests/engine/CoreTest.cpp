// Events, handles, the component life cycle and routines, including owners destroyed inside their own callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ManualClock.h"

using namespace bw;

namespace {

struct Fixture : testing::Test {
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  Routines& routines = engine->AddService<Routines>(*engine);
  Scene& scene = engine->CreateScene("Test");
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(1.0 / 60);
      engine->Tick(false);
    }
  }
};

struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  void Awake() override { log->push_back("awake"); }
  void OnEnable() override { log->push_back("enable"); }
  void Start() override { log->push_back("start"); }
  void Update() override { log->push_back("update"); }
  void LateUpdate() override { log->push_back("late"); }
  void OnDisable() override { log->push_back("disable"); }
  void OnDestroy() override { log->push_back("destroy"); }
};

struct Listener : Component {
  int calls = 0;
  void Hear(int) { ++calls; }
};

}  // namespace

TEST(EventTest, SnapshotOrderRemovalAndDestructionDuringRaise) {
  auto event = std::make_unique<Event<int>>();
  std::vector<int> order;
  Subscription second;
  event->Subscribe([&](int) {
    order.push_back(1);
    second.Remove();
  });
  second = event->Subscribe([&](int) { order.push_back(2); });
  event->Subscribe([&](int) {
    order.push_back(3);
    event.reset();
  });
  event->Subscribe([&](int) { order.push_back(4); });
  event->Raise(0);
  // 2 was removed before its turn; the event died inside 3, yet 4 still heard this raise.
  EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
}

TEST(EventTest, ThrowingHandlerIsLoggedAndOthersRun) {
  Event<> event;
  int after = 0;
  event.Subscribe([] { throw std::runtime_error("boom"); });
  event.Subscribe([&] { ++after; });
  event.Raise();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(Log::ErrorCount(), 1);
  Log::ResetErrorCount();
}

TEST(EventTest, ARaiseFromItsRaiserSaysWhetherTheRaiserOutlivedIt) {
  struct Raiser : Owner {
    Event<int> changed;
  };
  auto raiser = std::make_unique<Raiser>();
  std::vector<int> heard;
  raiser->changed.Subscribe([&](int value) { heard.push_back(value); });
  EXPECT_TRUE(raiser->changed.RaiseFrom(*raiser, 1));
  // A handler that ends its raiser: the later handlers still hear the raise, and the raiser learns it is gone.
  raiser->changed.Subscribe([&](int) { raiser.reset(); });
  raiser->changed.Subscribe([&](int value) { heard.push_back(value * 10); });
  Raiser* dying = raiser.get();
  EXPECT_FALSE(dying->changed.RaiseFrom(*dying, 2));
  EXPECT_EQ(raiser, nullptr);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 20}));

  // Any call can be asked the same, the one that ends its owner and the one that only comes close.
  auto owner = std::make_unique<Raiser>();
  EXPECT_TRUE(owner->Survives([] {}));
  Raiser* ending = owner.get();
  EXPECT_FALSE(ending->Survives([&] { owner.reset(); }));
}

TEST_F(Fixture, MemberUnsubscribeCountsOnlyRealRemovals) {
  Event<int> event;
  auto* object = scene.CreateObject("L");
  auto& listener = object->AddComponent<Listener>();
  event.Subscribe(listener, &Listener::Hear);
  event.Subscribe(listener, &Listener::Hear);
  EXPECT_TRUE(event.Unsubscribe(listener, &Listener::Hear));
  EXPECT_TRUE(event.Unsubscribe(listener, &Listener::Hear));
  EXPECT_FALSE(event.Unsubscribe(listener, &Listener::Hear));
  event.Subscribe(listener, &Listener::Hear);
  engine->Destroy(*object);  // outside a frame: at once
  event.Raise(1);
  EXPECT_EQ(event.Count(), 0);
}

TEST_F(Fixture, LifeCycleOrderAndDeferredDestruction) {
  std::vector<std::string> log;
  // A content-built tree waits for Construct, so fields are set before Awake.
  auto* deferred = scene.CreateDeferred("B");
  auto& r = deferred->AddComponent<Recorder>();
  r.log = &log;
  EXPECT_TRUE(log.empty());
  scene.Construct(*deferred);
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update", "late"}));
  log.clear();
  Handle<Recorder> handle(&r);
  deferred->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"disable"}));
  deferred->SetActive(true);
  log.clear();
  // Destroyed inside its own Update: the handle holds until the end of the frame.
  struct Killer : Component {
    void Update() override {
      GetEngine().Destroy(GetObject());
      alive = Handle<Component>(this).Get() != nullptr;
    }
    bool alive = false;
  };
  auto& killer = deferred->AddComponent<Killer>();
  Handle<Killer> killerHandle(&killer);
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(killerHandle);
  EXPECT_EQ(log.back(), "destroy");
}

// Logs its name in Update and its name with a ' in LateUpdate, and runs a step in its Update when given one.
struct Ticker : Component {
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::function<void()> onUpdate;
  void Update() override {
    log->push_back(name);
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { log->push_back(name + "'"); }
};

// Has only a late update, so its empty Update is left out after its first frame.
struct LateOnly : Component {
  std::vector<std::string>* log = nullptr;
  void LateUpdate() override { log->push_back("L'"); }
};

TEST_F(Fixture, ComponentsRunOnceAFrameInTheOrderTheyWereLastEnabled) {
  std::vector<std::string> log;
  auto add = [&](const char* name) -> Ticker& {
    auto& t = scene.CreateObject(name)->AddComponent<Ticker>();
    t.name = name;
    t.log = &log;
    return t;
  };
  Ticker& a = add("A");
  Ticker& b = add("B");
  auto& late = scene.CreateObject("L")->AddComponent<LateOnly>();
  late.log = &log;
  Ticker& c = add("C");
  const auto frame = [&] {
    log.clear();
    Frames(1);
    return log;
  };
  using Log = std::vector<std::string>;
  EXPECT_EQ(frame(), (Log{"A", "B", "C", "A'", "B'", "L'", "C'"}));
  EXPECT_EQ(frame(), (Log{"A", "B", "C", "A'", "B'", "L'", "C'"}));

  // Switched off and on between frames: it moves to the end, and still runs once.
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_EQ(frame(), (Log{"B", "C", "A", "B'", "L'", "C'", "A'"}));
  b.GetObject().SetActive(false);
  b.GetObject().SetActive(true);
  EXPECT_EQ(frame(), (Log{"C", "A", "B", "L'", "C'", "A'", "B'"}));

  // Inside a frame: one switched off by an earlier one is skipped at once, and one enabled joins the next frame.
  Ticker* d = nullptr;
  c.onUpdate = [&] {
    a.SetEnabled(false);
    d = &add("D");
  };
  EXPECT_EQ(frame(), (Log{"C", "B", "L'", "C'", "B'"}));
  c.onUpdate = nullptr;
  EXPECT_EQ(frame(), (Log{"C", "B", "D", "L'", "C'", "B'", "D'"}));

  // Destroyed in a frame: it runs to the end of that frame's late phase, then never again.
  c.onUpdate = [&, dead = Handle<Ticker>(d)] {
    if (Ticker* t = dead.Get()) engine->Destroy(t->GetObject());
  };
  EXPECT_EQ(frame(), (Log{"C", "B", "D", "L'", "C'", "B'", "D'"}));
  EXPECT_EQ(frame(), (Log{"C", "B", "L'", "C'", "B'"}));
}

// Objects switched on for the first time start in the order they were switched on, and once the frames have
// warmed up, a frame that starts one allocates nothing.
TEST_F(Fixture, ComponentsStartInTheOrderTheyWereEnabledAndStartingThemAllocatesNothing) {
  struct Starter : Component {
    std::vector<int>* log = nullptr;
    int name = 0;
    void Start() override { log->push_back(name); }
  };
  constexpr int kCount = 64;
  std::vector<int> log;
  log.reserve(kCount);
  std::vector<Object*> objects;
  for (int i = 0; i < kCount; ++i) {
    Object* object = scene.CreateObject("Starter");
    object->SetActive(false);
    auto& starter = object->AddComponent<Starter>();
    starter.log = &log;
    starter.name = i;
    objects.push_back(object);
  }
  // Three at once, switched on out of their order of making.
  for (int i : {2, 0, 1}) objects[i]->SetActive(true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<int>{2, 0, 1}));
  Frames(1);
  EXPECT_EQ(log.size(), 3u);

  // Then one a frame, the one before it switched off, so no list grows.
  int allocating = 0;
  for (int i = 3; i < kCount; ++i) {
    const uint64_t before = bench::AllocationCount();
    objects[i - 1]->SetActive(false);
    objects[i]->SetActive(true);
    Frames(1);
    if (i > 8 && bench::AllocationCount() != before) ++allocating;
  }
  EXPECT_EQ(log.size(), static_cast<size_t>(kCount));
  EXPECT_EQ(log.back(), kCount - 1);
  EXPECT_EQ(allocating, 0);
}

TEST_F(Fixture, RoutineRunsFirstStepAtOnceThenByFramesAndSeconds) {
  auto* object = scene.CreateObject("R");
  std::vector<int> steps;
  auto body = [&]() -> Routine {
    steps.push_back(1);
    co_await NextFrame();
    steps.push_back(2);
    co_await Seconds(0.1);
    steps.push_back(3);
  };
  routines.Start(*object, body());
  EXPECT_EQ(steps, (std::vector<int>{1}));
  Frames(1);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  Frames(5);
  EXPECT_EQ(steps.size(), 2u);
  Frames(2);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

TEST_F(Fixture, RoutineEndsWithItsOwnerEvenWhenTheOwnerDiesInside) {
  auto* object = scene.CreateObject("R");
  int steps = 0;
  struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
  };
  int destroyed = 0;
  auto body = [&](Object* self) -> Routine {
    Guard guard{&destroyed};
    ++steps;
    co_await NextFrame();
    ++steps;
    self->GetEngine().DestroyNow(*self);
    co_await NextFrame();
    ++steps;
  };
  routines.Start(*object, body(object));
  Frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(destroyed, 1);  // the frame and its locals were freed
}

TEST_F(Fixture, NestedRoutineAndPauseAllOnlyStopsExisting) {
  auto* object = scene.CreateObject("R");
  std::vector<std::string> log;
  auto child = [&]() -> Routine {
    log.push_back("child");
    co_await NextFrame();
    log.push_back("child done");
  };
  auto parent = [&]() -> Routine {
    co_await child();
    log.push_back("parent");
  };
  routines.Start(*object, parent());
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent"}));

  int early = 0, late = 0;
  routines.Every(*object, 1.0 / 60, [&] { ++early; });
  routines.PauseAll();
  routines.Every(*object, 1.0 / 60, [&] { ++late; });
  Frames(3);
  EXPECT_EQ(early, 0);
  EXPECT_GE(late, 2);
  routines.ResumeAll();
  Frames(2);
  EXPECT_GE(early, 1);
}

TEST_F(Fixture, ReparentKeepingWorldPlaceAndRectAnchors) {
  auto* a = scene.CreateObject("A");
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalScale({2, 2});
  auto* b = scene.CreateObject("B");
  b->SetLocalPosition({5, 5, 0});
  b->SetParent(a, true);
  EXPECT_NEAR(b->Position().x, 5, 1e-4);
  EXPECT_NEAR(b->LocalPosition().x, -2.5, 1e-4);
  b->SetParent(nullptr, false);
  EXPECT_NEAR(b->Position().x, -2.5, 1e-4);

  auto* panel = scene.CreateObject("Panel", true);
  panel->SetSizeDelta({200, 100});
  auto* fill = panel->CreateChild("Fill", true);
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({-20, -20});
  EXPECT_EQ(fill->Size(), glm::vec2(180, 80));
  auto* corner = panel->CreateChild("Corner", true);
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({10, 10});
  EXPECT_NEAR(corner->LocalPosition().x, 100, 1e-4);
  EXPECT_NEAR(corner->LocalPosition().y, 50, 1e-4);
  EXPECT_EQ(engine->Find("Panel/Corner"), corner);
  EXPECT_EQ(engine->Find("anel/Corner"), nullptr);
}

TEST_F(Fixture, PlacesReadBeforeAMoveAboveThemAreWorkedOutAgain) {
  // Top (a rectangle) > Mid (stretched to it) > Corner (pinned to Mid's corner), and Mid > Plain (no rectangle) >
  // Leaf: a rectangle's size flows down the rectangles, a move down every object.
  struct Tree {
    Object *top, *mid, *corner, *plain, *leaf;
  };
  auto build = [&](const std::string& name) {
    Tree t;
    t.top = scene.CreateObject(name, true);
    t.top->SetSizeDelta({200, 100});
    t.mid = t.top->CreateChild("Mid", true);
    t.mid->SetAnchors({0, 0}, {1, 1});
    t.mid->SetSizeDelta({-20, -20});
    t.corner = t.mid->CreateChild("Corner", true);
    t.corner->SetAnchors({1, 1}, {1, 1});
    t.corner->SetPivot({1, 1});
    t.corner->SetSizeDelta({10, 10});
    t.plain = t.mid->CreateChild("Plain");
    t.plain->SetLocalPosition({5, 5, 0});
    t.plain->SetLocalRotation(90);
    t.leaf = t.plain->CreateChild("Leaf", true);
    t.leaf->SetSizeDelta({4, 2});
    t.leaf->SetAnchoredPosition({3, 0});
    return t;
  };
  auto read = [](const Tree& t) {
    std::vector<glm::vec2> out;
    for (const Object* o : {t.corner, t.leaf}) {
      glm::vec2 corners[4];
      o->WorldCorners(corners);
      out.insert(out.end(), std::begin(corners), std::end(corners));
    }
    out.push_back(t.mid->Size());
    return out;
  };
  struct Case {
    const char* name;
    std::function<void(Tree&)> move;
  };
  const Case cases[] = {
      {"top moved",
       [](Tree& t) {
         t.top->SetLocalPosition({30, -10, 0});
       }},
      {"top scaled",
       [](Tree& t) {
         t.top->SetLocalScale({2, 0.5f});
       }},
      {"top resized",
       [](Tree& t) {
         t.top->SetSizeDelta({300, 50});
       }},
      {"top re-anchored",
       [](Tree& t) {
         t.top->SetPivot({0, 0});
       }},
      {"mid shrunk",
       [](Tree& t) {
         t.mid->SetSizeDelta({-60, -40});
       }},
      {"mid slid",
       [](Tree& t) {
         t.mid->SetAnchoredPosition({7, 7});
       }},
      {"plain turned", [](Tree& t) { t.plain->SetLocalRotation(45); }},
      {"mid taken to the top", [](Tree& t) { t.mid->SetParent(nullptr, false); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tree warm = build("Warm");
    read(warm);
    c.move(warm);
    // Mid alone worked out again: what lies under it must still follow the next move of the top.
    (void)warm.mid->LocalToWorld();
    warm.top->SetLocalRotation(30);
    Tree cold = build("Cold");
    c.move(cold);
    cold.top->SetLocalRotation(30);
    EXPECT_EQ(read(warm), read(cold));
    for (Tree* t : {&warm, &cold}) {
      if (!t->mid->Parent()) engine->DestroyNow(*t->mid);
      engine->DestroyNow(*t->top);
    }
  }
}

TEST_F(Fixture, HitBoundsKeptWhileSomeChildrenMoveHoldWhereTheyAreNow) {
  // Top > Holder > four blocking squares in a row, 20 apart.
  struct Tree {
    Object *top, *holder;
    Object* squares[4];
  };
  auto build = [&](const std::string& name) {
    Tree t;
    t.top = scene.CreateObject(name, true);
    t.holder = t.top->CreateChild("Holder");
    for (int i = 0; i < 4; ++i) {
      Object* square = t.squares[i] = t.holder->CreateChild("Square" + std::to_string(i), true);
      square->SetSizeDelta({10, 10});
      square->SetAnchoredPosition({20.f * static_cast<float>(i), 0});
      square->SetBlocksInput(true);
    }
    return t;
  };
  const auto same = [](const Rect& a, const Rect& b) { return a.min == b.min && a.max == b.max; };
  const auto holds = [](const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.max.x >= inner.max.x &&
           outer.max.y >= inner.max.y;
  };
  struct Case {
    const char* name;
    // Steps, with the bounds read between them. The bounds kept must hold those of a tree read for the first time
    // after the same steps; exact: they are the same, as nothing left a place that the union needed.
    std::vector<std::function<void(Tree&)>> steps;
    bool exact = false;
  };
  const Case cases[] = {
      {"an inner square nudged",
       {[](Tree& t) {
         t.squares[1]->SetAnchoredPosition({22, 3});
       }},
       true},
      {"the last square pushed out",
       {[](Tree& t) {
         t.squares[3]->SetAnchoredPosition({90, 30});
       }},
       true},
      {"the last square drawn in", {[](Tree& t) {
         t.squares[3]->SetAnchoredPosition({25, 0});
       }}},
      {"two squares at once, then one of them again",
       {[](Tree& t) {
          t.squares[3]->SetAnchoredPosition({5, 0});
          t.squares[1]->SetAnchoredPosition({50, -40});
        },
        [](Tree& t) {
          t.squares[1]->SetAnchoredPosition({-50, 0});
        }}},
      {"the holder turned, then a square moved in it",
       {[](Tree& t) { t.holder->SetLocalRotation(90); },
        [](Tree& t) {
          t.squares[3]->SetLocalScale({4, 4});
        }}},
      {"shown again somewhere else",
       {[](Tree& t) { t.squares[3]->SetActive(false); },
        [](Tree& t) {
          t.squares[3]->SetAnchoredPosition({0, -70});
          t.squares[3]->SetActive(true);
        }}},
      {"given a child that stands out, which then moves on",
       {[](Tree& t) {
          Object* far = t.squares[1]->CreateChild("Far", true);
          far->SetSizeDelta({4, 4});
          far->SetAnchoredPosition({0, 80});
          far->SetBlocksInput(true);
        },
        [](Tree& t) {
          t.squares[1]->Child(0)->SetAnchoredPosition({-90, 0});
        }}},
      {"moved, then taken to the top and moved again", {[](Tree& t) {
         t.squares[3]->SetAnchoredPosition({70, 0});
         t.squares[3]->SetParent(t.top);
         t.squares[3]->SetAnchoredPosition({0, -60});
       }}},
      {"moved beside a square that is then destroyed, and moved again",
       {[](Tree& t) {
          t.squares[2]->SetAnchoredPosition({40, 5});
          t.squares[1]->SetAnchoredPosition({20, 50});
          t.squares[2]->GetEngine().DestroyNow(*t.squares[2]);
        },
        [](Tree& t) {
          t.squares[1]->SetAnchoredPosition({20, -50});
        }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree warm = build("Warm");
    (void)warm.top->HitBounds();
    for (const auto& step : c.steps) {
      step(warm);
      (void)warm.top->HitBounds();
    }
    Tree cold = build("Cold");
    for (const auto& step : c.steps) step(cold);
    for (Object* Tree::*part : {&Tree::top, &Tree::holder}) {
      const Rect& kept = (warm.*part)->HitBounds();
      const Rect& fresh = (cold.*part)->HitBounds();
      EXPECT_TRUE(c.exact ? same(kept, fresh) : holds(kept, fresh))
          << (warm.*part)->Name() << " keeps " << kept.min.x << " " << kept.min.y << " " << kept.max.x << " "
          << kept.max.y << ", fresh " << fresh.min.x << " " << fresh.min.y << " " << fresh.max.x << " " << fresh.max.y;
    }
    engine->DestroyNow(*warm.top);
    engine->DestroyNow(*cold.top);
  }
}

TEST_F(Fixture, EngineDestroyedWithLiveRoutinesAndSubscriptions) {
  Event<> outside;
  auto* object = scene.CreateObject("R");
  auto& listener = object->AddComponent<Listener>();
  outside.Subscribe(listener, []() {});
  routines.Every(*object, 0.1, [] {});
  auto forever = []() -> Routine {
    for (;;) co_await NextFrame();
  };
  routines.Start(*object, forever());
  Frames(2);
  engine.reset();
  outside.Raise();
  EXPECT_EQ(outside.Count(), 0);
}

TEST_F(Fixture, DestroyedInsideItsOwnAwakeOrAmongUnloadedRootsOutsideAFrame) {
  // Outside a frame destruction is immediate, yet never under a running callback or a walk of the same list.
  struct SelfDestroying : Component {
    void Awake() override { GetEngine().Destroy(GetObject()); }
  };
  auto* object = scene.CreateObject("Loser");
  Handle<Object> handle(object);
  object->AddComponent<SelfDestroying>();
  EXPECT_FALSE(handle);

  Scene& other = engine->CreateScene("Other");
  for (int i = 0; i < 3; ++i) other.CreateObject("Root" + std::to_string(i));
  engine->UnloadScene(other);
  EXPECT_EQ(engine->FindScene("Other"), nullptr);
}

// An object's end inside the engine's destructor may ask for a scene change (a load it was holding up ends): the
// services hear of the teardown before any object ends, and the change is refused, with no scene pulled from under
// the destructor's walk and no completion called.
TEST_F(Fixture, TheEngineBeingDestroyedTellsItsServicesFirstAndChangesNoScene) {
  std::vector<std::string> heard;
  struct Told : EngineService {
    std::vector<std::string>* heard = nullptr;
    void OnEngineTeardown() override { heard->push_back("teardown"); }
  };
  engine->AddService<Told>().heard = &heard;
  struct UnloadsOnItsEnd : Component {
    std::vector<std::string>* heard = nullptr;
    Handle<Scene> other;
    void OnDestroy() override {
      heard->push_back(GetEngine().TearingDown() ? "end in teardown" : "end");
      if (Scene* scene = other.Get()) GetEngine().UnloadScene(*scene, [this] { heard->push_back("unloaded"); });
    }
  };
  for (int i = 0; i < 3; ++i) scene.CreateObject("Root" + std::to_string(i));
  Scene& last = engine->CreateScene("Last");  // destroyed first
  auto& ender = last.CreateObject("Ender")->AddComponent<UnloadsOnItsEnd>();
  ender.heard = &heard;
  ender.other.Reset(&scene);
  EXPECT_FALSE(engine->TearingDown());
  engine.reset();
  EXPECT_EQ(heard, (std::vector<std::string>{"teardown", "end in teardown"}));
}

TEST_F(Fixture, ServiceFoundByAnInterfaceItServes) {
  struct Asking : EngineService {
    virtual int Answer() = 0;
  };
  struct Answering : Asking {
    int Answer() override { return 42; }
  };
  EXPECT_EQ(engine->TryService<Asking>(), nullptr);
  auto& answering = engine->AddService<Answering>();
  engine->ServeAs<Asking>(answering);
  ASSERT_NE(engine->TryService<Asking>(), nullptr);
  EXPECT_EQ(engine->Service<Asking>().Answer(), 42);
  // A withdrawal by one that was replaced leaves the newer one serving.
  Answering later;
  engine->ServeAs<Asking>(later);
  engine->StopServing<Asking>(answering);
  EXPECT_EQ(engine->TryService<Asking>(), &later);
  engine->StopServing<Asking>(later);
  EXPECT_EQ(engine->TryService<Asking>(), nullptr);
}

namespace {
struct Made : EngineService {
  static constexpr bool kMadeOnFirstUse = true;
  explicit Made(Engine& e) : engine(&e) {}
  Engine* engine;
};
struct Added : EngineService {};
}  // namespace

TEST_F(Fixture, AServiceThatCanBeMadeAloneIsMadeAtItsFirstUseAndAnyOtherMustBeAdded) {
  EXPECT_EQ(engine->TryService<Made>(), nullptr);
  Made& made = engine->Service<Made>();
  EXPECT_EQ(made.engine, engine.get());
  EXPECT_EQ(&engine->Service<Made>(), &made);
  EXPECT_THROW(engine->Service<Added>(), std::logic_error);
  auto& added = engine->AddService<Added>();
  EXPECT_EQ(&engine->Service<Added>(), &added);
}

// Types of an unnamed namespace and named ones, which 32-bit ARM's `type_index` orders by different rules.
namespace bw::keyed {
template <int N>
struct Named : EngineService {};
}  // namespace bw::keyed
namespace {
template <int N>
struct Unnamed : EngineService {};

template <template <int> class Kind, int... N>
std::vector<EngineService*> AddEach(Engine& engine, std::integer_sequence<int, N...>) {
  return {&engine.AddService<Kind<N>>()...};
}
template <template <int> class Kind, int... N>
std::vector<EngineService*> FindEach(Engine& engine, std::integer_sequence<int, N...>) {
  return {engine.TryService<Kind<N>>()...};
}
template <template <int> class Kind, int... N>
std::vector<void*> EventsOf(Engine& engine, std::integer_sequence<int, N...>) {
  return {&engine.ClassEvent<Kind<N>>()...};
}
}  // namespace

TEST_F(Fixture, ServicesAndClassEventsOfUnnamedAndNamedTypesNeverShareASlot) {
  constexpr auto kEach = std::make_integer_sequence<int, 6>();
  const auto named = AddEach<keyed::Named>(*engine, kEach);
  const auto unnamed = AddEach<Unnamed>(*engine, kEach);
  EXPECT_EQ(FindEach<keyed::Named>(*engine, kEach), named);
  EXPECT_EQ(FindEach<Unnamed>(*engine, kEach), unnamed);
  EXPECT_EQ(engine->TryService<const Unnamed<2>>(), unnamed[2]);
  // Another engine, which has added none of them, finds none of them.
  Engine other(clock);
  EXPECT_EQ(FindEach<Unnamed>(other, kEach), std::vector<EngineService*>(6, nullptr));
  other.AddService<Unnamed<5>>();
  EXPECT_EQ(other.TryService<Unnamed<4>>(), nullptr);
  EXPECT_EQ(engine->TryService<Unnamed<5>>(), unnamed[5]);

  auto events = EventsOf<keyed::Named>(*engine, kEach);
  for (void* event : EventsOf<Unnamed>(*engine, kEach)) events.push_back(event);
  EXPECT_EQ(std::set<void*>(events.begin(), events.end()).size(), events.size());
  EXPECT_EQ(EventsOf<Unnamed>(*engine, kEach), std::vector<void*>(events.begin() + 6, events.end()));
}
