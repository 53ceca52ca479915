// The frame-loop lists (changes during the walk, duplicates, disabled time), number and time texts, log lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "FrameworkFixture.h"
#include "engine/text/Localization.h"
#include "framework/format/BigNumbersHelper.h"
#include "framework/format/Extensions.h"
#include "framework/format/NumberCulture.h"
#include "framework/frameloop/UpdateBenchmark.h"
#include "framework/frameloop/UpdateManager.h"
#include "framework/logging/GameLog.h"

using namespace bw;

namespace {

// Drives the update list through engine frames and checks who was called and in what order, then
// checks number, time and log texts. Each listener writes its name into a log owned by the fixture
// and then runs an optional action, which lets a test change the list in the middle of a walk. Log
// lines are caught by swapping the global sink for the life of a capture object. The formatting
// helpers are static, yet they follow the language chosen in a live engine, so the language test
// also checks that this ends with the engine.
struct Listener : IUpdatable {
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> action;
  Listener(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  std::string Name() const override { return name; }
  void OnUpdate() override {
    // Logged before the action runs, so a listener that removes itself still shows up for that
    // tick.
    log->push_back(name);
    if (action) action();
  }
};

// Collects log lines while it lives. The sink captures this object's address, so it has to stay
// where it was built, and lines is declared first so that it exists before the sink is installed.
// The destructor restores the previous sink and clears the error count, so errors provoked on
// purpose do not carry over into later tests.
struct LogCapture {
  std::vector<std::string> lines;
  Log::Sink old = Log::SetSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
  ~LogCapture() {
    Log::SetSink(old);
    Log::ResetErrorCount();
  }
};

// The listeners sit on the heap, so the pointers returned by Make stay valid as the vector grows.
// Members go in reverse order and before the base: the listeners die while the log they point to
// and the engine with its list still exist.
struct FrameLoopTest : test::EngineFixture {
  std::vector<std::string> log;
  std::vector<std::unique_ptr<Listener>> made;
  UpdateManager* manager = UpdateManager::Instance(*engine);
  Listener* Make(const std::string& name) { return made.emplace_back(std::make_unique<Listener>(name, &log)).get(); }
};

}  // namespace

TEST_F(FrameLoopTest, InsertionsKeepTheirPlaces) {
  auto *a = Make("a"), *b = Make("b"), *c = Make("c"), *d = Make("d"), *e = Make("e");
  manager->Add(b);
  manager->AddFirst(a);
  manager->Add(d);
  // The list is a, b, d at this point, so this fills the gap before d and the next call extends
  // the tail.
  manager->AddBefore(c, d);
  manager->AddAfter(e, d);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  for (auto* l : {a, b, c, d, e}) manager->Remove(l);
  EXPECT_EQ(manager->First(), nullptr);
  EXPECT_EQ(manager->Last(), nullptr);
  manager->Remove(a);  // not registered: nothing
  // Adding to a list that has been emptied must set both ends again; a link left over from the
  // removals would show here.
  manager->Add(a);
  EXPECT_EQ(manager->First(), a);
  EXPECT_EQ(manager->Last(), a);
}

// First tick: a appends late, giving a, b, c, late; b drops out; c drops a and appends tailAdd
// behind late. All five are called once, and c, late, tailAdd remain for the second tick.
TEST_F(FrameLoopTest, ChangesDuringTheWalk) {
  auto *a = Make("a"), *b = Make("b"), *c = Make("c"), *late = Make("late"), *tailAdd = Make("tailAdd");
  manager->Add(a);
  manager->Add(b);
  manager->Add(c);
  a->action = [&] { manager->Add(late); };  // appended before its predecessor's call: called now
  b->action = [&] { manager->Remove(b); };  // removes itself: the walk goes on with c
  c->action = [&] {
    manager->Remove(a);
    manager->Add(tailAdd);  // appended by the tail... c is no longer the tail, late is
  };
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "late", "tailAdd"}));
  log.clear();
  // Without this c would add tailAdd again while it is still listed, which is reported as a
  // duplicate.
  c->action = nullptr;
  late->action = [&] { manager->Remove(tailAdd); };  // the successor read before the call is never called
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"c", "late"}));
  log.clear();
  // Index 2 is c, by the order of the Make calls; the pointer c is dead from here on.
  made.erase(made.begin() + 2);  // a listener destroyed while listed leaves the list
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST_F(FrameLoopTest, AppendedByTheTailWaitsForTheNextTick) {
  auto *a = Make("a"), *b = Make("b");
  manager->Add(a);
  a->action = [&] {
    // At this moment a is the tail and has no successor, so the walk ends after it and b is first
    // called in the next tick. In the test above the additions came while a later listener was
    // still waiting.
    manager->Add(b);
    a->action = nullptr;
  };
  Frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(FrameLoopTest, DuplicatesAndNullAreRefusedWithTheirMessages) {
  LogCapture capture;
  auto* a = Make("Gift");
  manager->Add(a);
  manager->Add(a);
  // The refusal from AddFirst carries no component name in this manager, while the late manager's
  // AddFirst does give it. The expected lines pin both wordings.
  manager->AddFirst(a);
  manager->Add(nullptr);
  auto* late = LateUpdateManager::Instance(*engine);
  struct LateListener : ILateUpdatable {
    std::string Name() const override { return "Camera.Zoom"; }
    void OnLateUpdate() override {}
  } l;
  late->Add(&l);
  late->AddFirst(&l);
  EXPECT_EQ(capture.lines,
            (std::vector<std::string>{
                "[ERROR][UpdateManager] [UpdateManager : Add] Duplicate component: Gift",
                "[ERROR][UpdateManager] [UpdateManager : Add] Duplicate component",
                "[ERROR][UpdateManager] [UpdateManager : Add] Component cannot be null",
                "[ERROR][LateUpdateManager] [LateUpdateManager : Add] Duplicate component: Camera.Zoom"}));
  // The refused additions must leave one entry, so the listener is called once in the tick.
  Frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"Gift"});
  late->Remove(&l);
}

TEST_F(FrameLoopTest, DisabledTimeArrivesInTheFirstTickAfter) {
  float delta = 0;
  auto* a = Make("a");
  a->action = [&] { delta = manager->RealDeltaTime(); };
  manager->Add(a);
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(delta, 0.25f);
  manager->SetEnabled(false);
  // Four ticks of 0.25 pass without a call. The first tick after enabling reports them together
  // with its own step: 4 * 0.25 + 0.25 = 1.25.
  Frames(4, 0.25);
  manager->SetEnabled(true);
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(delta, 1.25f);
}

TEST_F(FrameLoopTest, AListenerJoinsItsEnginesListAndLeavesItEvenOnceTheListIsGone) {
  auto *a = Make("a"), *b = Make("b");
  UpdateManager::Join(*engine, *a);
  UpdateManager::Join(*engine, *b);
  Frames(1);
  a->LeaveList();
  a->LeaveList();  // in no list: nothing
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
  // The manager goes with its object: its listeners are out of it, and leaving makes no new one.
  engine->Destroy(manager->GetObject());
  Frames(1);
  // HasInstance only asks, whereas Instance makes a manager when there is none and would spoil the
  // check. The fixture's manager pointer is no longer usable here.
  ASSERT_FALSE(UpdateManager::HasInstance(*engine));
  EXPECT_EQ(b->UpdateNode(), nullptr);
  b->LeaveList();
  EXPECT_FALSE(UpdateManager::HasInstance(*engine));
}

TEST(BigNumbersTest, SuffixesAndDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  // Whole results drop their decimals, 1.5 is written with two and 2.5 with one, while -1500 keeps
  // just one. After T come letter pairs, one step for each factor of 1000: 1e15 is aa, 1e90 is 25
  // steps further and gives az, and 1e93 carries into ba.
  for (auto [value, text] : {Case{999, "999"},
                             {1000, "1K"},
                             {-1000, "-1K"},
                             {-999, "-999"},
                             {1234, "1.23K"},
                             {1500, "1.50K"},
                             {2500, "2.5K"},
                             {12000, "12K"},
                             {15600, "15.6K"},
                             {250000, "250K"},
                             {1e6, "1M"},
                             {3.2e9, "3.2B"},
                             {1e12, "1T"},
                             {1e15, "1aa"},
                             {1e90, "1az"},
                             {1e93, "1ba"},
                             {-1500, "-1.5K"}}) {
    EXPECT_EQ(BigNumbersHelper::FormatWithSuffix(value), text) << value;
  }
  // With the flag set, a value too small for a suffix still shows two decimals.
  EXPECT_EQ(BigNumbersHelper::FormatWithSuffix(12.345, true), "12.35");
  EXPECT_EQ(BigNumbersHelper::FormatWithSuffix(std::numeric_limits<double>::infinity()), "Infinity");
  // The first colour is for the suffix and the second for the number, the reverse of the order in
  // which they appear in the text.
  EXPECT_EQ(BigNumbersHelper::FormatWithSuffix(2500, false, "#FF0000", "#00FF00"),
            "<color=#00FF00>2.5</color><color=#FF0000>K</color>");
  // A missing hash is added, and without a second colour the number gets no tag.
  EXPECT_EQ(BigNumbersHelper::FormatWithSuffix(2500, false, "ffe27a"), "2.5<color=#ffe27a>K</color>");
  // The second format is the one used for the shortened value: 1.234 under F1 gives 1.2.
  EXPECT_EQ(BigNumbersHelper::FormatWithSuffixDecimals(1234, "F0", "F1"), "1.2K");
}

TEST(BigNumbersTest, Durations) {
  struct Case {
    double value;
    bool zeros;
    const char* text;
  };
  // At most two units are shown. A zero second unit is dropped unless the flag asks for it, so
  // 3600 gives 1h or 1h 00m. From a minute up, seconds are cut and not rounded: 119.6 stays at 1m
  // 59s. Minutes and seconds in second place are padded to two digits, hours after days are not.
  for (auto [value, zeros, text] : {Case{0, false, "0s"},
                                    {4.5, false, "4.5s"},
                                    {4.0, false, "4s"},
                                    {60, false, "1m"},
                                    {61, false, "1m 01s"},
                                    {119.6, false, "1m 59s"},
                                    {3600, false, "1h"},
                                    {3600, true, "1h 00m"},
                                    {3720, false, "1h 02m"},
                                    {90000, false, "1d 1h"},
                                    {86400, false, "1d"},
                                    {86400, true, "1d 0h"}}) {
    EXPECT_EQ(BigNumbersHelper::FormatAsTime(value, zeros), text) << value;
  }
  EXPECT_EQ(BigNumbersHelper::FormatAsTime(4.26, false, "{0:0.0}"), "4.3s");
  // 90061 is 25 * 3600 + 60 + 1: the hours run past 24 and do not turn into days.
  EXPECT_EQ(BigNumbersHelper::FormatAsDigitalTime(90061, true), "25:01:01");
  // Without seconds the two fields are hours and minutes, here one of each.
  EXPECT_EQ(BigNumbersHelper::FormatAsDigitalTime(3660, false), "01:01");
  float base = 0;
  int exponent = 0;
  BigNumbersHelper::GetBaseExp10(1000, base, exponent);
  // 1000 is split as 10 * 10^2, so the base can reach 10 and the exponent is one less than in the
  // usual notation.
  EXPECT_EQ(exponent, 2);
  EXPECT_FLOAT_EQ(base, 10);
  BigNumbersHelper::GetBaseExp10(7, base, exponent);
  EXPECT_EQ(exponent, 0);
  // The progress is the ratio of the two exponents: 2 for 1e3 and 6 for 1e7.
  EXPECT_FLOAT_EQ(BigNumbersHelper::GetBaseExp10Progress(1e3, 1e7), 2.0f / 6.0f);
}

// A player reads decimals as the chosen language writes them, with the shipped separator of each; the point comes
// back when the game that chose goes, and a full stop of the text around a number stays one.
TEST(BigNumbersTest, DecimalsFollowTheChosenLanguage) {
  struct Case {
    // A callable and not a finished text, because the same case is formatted again after each
    // change of language.
    std::function<std::string()> format;
    const char* english;
    const char* spanish;
  };
  const Case cases[] = {
      {[] { return BigNumbersHelper::FormatWithSuffix(1500); }, "1.50K", "1,50K"},
      {[] { return BigNumbersHelper::FormatWithSuffix(-1500); }, "-1.5K", "-1,5K"},
      {[] { return BigNumbersHelper::FormatWithSuffix(999); }, "999", "999"},
      {[] { return BigNumbersHelper::FormatWithSuffix(3.2e9); }, "3.2B", "3,2B"},
      {[] { return BigNumbersHelper::FormatWithSuffix(12.345, true); }, "12.35", "12,35"},
      {[] { return BigNumbersHelper::FormatWithSuffix(2500, false, "ffe27a"); }, "2.5<color=#ffe27a>K</color>",
       "2,5<color=#ffe27a>K</color>"},
      {[] { return BigNumbersHelper::FormatAsTime(4.5); }, "4.5s", "4,5s"},
      {[] { return BigNumbersHelper::FormatAsTime(4.26, false, "{0:0.0}"); }, "4.3s", "4,3s"},
      {[] { return BigNumbersHelper::FormatAsTime(3720); }, "1h 02m", "1h 02m"},
      {[] { return BigNumbersHelper::FormatComposite("{0:0.0} s.", {1.5}); }, "1.5 s.", "1,5 s."},
      {[] { return BigNumbersHelper::FormatGeneral(1.5); }, "1.5", "1,5"},
      {[] { return BigNumbersHelper::FormatGeneral(1.1f); }, "1.1", "1,1"},
      {[] { return BigNumbersHelper::FormatGeneral(2.0); }, "2", "2"},
      {[] { return BigNumbersHelper::FormatFixed(0.05, "F1"); }, "0.1", "0,1"},
  };
  // Held by pointer so that the engine can be destroyed in the middle of the test.
  auto world = std::make_unique<test::EngineWorld>();
  auto& terms = world->engine->AddService<Localization>();
  ASSERT_TRUE(terms.LoadFile(std::filesystem::path(BRASSWICK_CONTENT_DIR) / "framework/format/terms.yaml"));
  auto& culture = world->engine->Service<NumberCulture>();
  int changes = 0;
  culture.OnChanged.Subscribe(*world->engine, [&changes] { ++changes; });
  for (const char* language : {"English", "Spanish", "English"}) {
    ASSERT_TRUE(terms.SetLanguage(language));
    for (const Case& c : cases)
      EXPECT_EQ(c.format(), language == std::string("English") ? c.english : c.spanish) << language;
  }
  // Choosing English first changes nothing, as the point is already in use; only the switch to
  // Spanish and the one back are counted.
  EXPECT_EQ(changes, 2);
  // Spanish has to be active when the engine goes, or the last check would pass even if nothing
  // were reset.
  ASSERT_TRUE(terms.SetLanguage("Spanish"));
  world.reset();
  EXPECT_EQ(BigNumbersHelper::FormatWithSuffix(1500), "1.50K");
}

TEST(GameLogTest, LinesNameTheClass) {
  LogCapture capture;
  GameLog::Error("PersistenceManager", "x");
  GameLog::Eventf("PersistenceManager", "Send {0}", "a");
  // Error takes its text literally, so braces survive; only the formatting variant above fills
  // them in.
  GameLog::Error("PersistenceManager", "kept {0} {braces}");
  GameLog::Warn("", "who");
  EXPECT_EQ(capture.lines,
            (std::vector<std::string>{"[ERROR][PersistenceManager] x", "[EVENT][PersistenceManager] Send a",
                                      "[ERROR][PersistenceManager] kept {0} {braces}", "[WARN][NoClass] who"}));
}

TEST_F(FrameLoopTest, ExtensionsReplaceOneCoordinateAndTurnTheShortWay) {
  Object* parent = scene.CreateObject("P");
  parent->SetLocalPosition({10, 0, 0});
  Object* t = parent->CreateChild("T");
  // The parent stands at x = 10, which separates the two spaces: a world y of 5 leaves x alone,
  // while a local x of 2 becomes 12 in the world.
  TransformExtensions::SetPositionY(*t, 5);
  EXPECT_EQ(t->Position(), glm::vec3(10, 5, 0));
  TransformExtensions::SetLocalPositionX(*t, 2);
  EXPECT_EQ(t->Position(), glm::vec3(12, 5, 0));
  // The target is straight above the object, so the angle is 90, in degrees.
  EXPECT_NEAR(TransformExtensions::GetLookAtAngle(*t, {12, 10, 0}), 90, 1e-4);
  t->SetLocalRotation(170);
  for (int i = 0; i < 200; ++i) {
    TransformExtensions::LookAtXY(*t, {0, 4.9f, 0}, 30);  // target about -180 degrees: turn through 180, not back
    Frames(1);
    // From (12, 5) the target lies at about 180.5 degrees, only 10.5 ahead of the start at 170.
    // Adding 360 before the remainder maps -179.5 to 180.5, so a wrap of the sign passes, while
    // turning back below 170 fails.
    EXPECT_GE(std::fmod(t->Rotation() + 360.f, 360.f), 169.9f);
  }
  Object* rect = scene.CreateObject("R", true);
  rect->SetSizeDelta({4, 6});
  RectTransformExtensions::SetSizeDeltaX(*rect, 8);
  EXPECT_EQ(rect->SizeDelta(), glm::vec2(8, 6));
  EXPECT_TRUE(ArrayExtensions::ContainsIndex(std::vector<int>{1, 2}, 1));
  EXPECT_FALSE(ArrayExtensions::ContainsIndex(std::vector<int>{1, 2}, 2));
  EXPECT_FALSE(ArrayExtensions::ContainsIndex(std::vector<int>{1, 2}, -1));
}

TEST_F(FrameLoopTest, BenchmarkObjectsTickEitherWay) {
  for (auto type : {Benchmark::Type::PerObjectUpdate, Benchmark::Type::UpdateManager}) {
    auto& bench = scene.CreateObject("Bench")->AddComponent<Benchmark>();
    bench.Configure(type, 3);
  }
  Frames(3);
  std::vector<UpdateBenchmark*> plain;
  std::vector<UpdateManagerBenchmark*> listed;
  for (auto& root : scene.Roots()) {
    // The vectors gather results over all roots; three of each kind come out only because every
    // call appends.
    root->GetComponentsInChildren(plain);
    root->GetComponentsInChildren(listed);
  }
  ASSERT_EQ(plain.size(), 3u);
  ASSERT_EQ(listed.size(), 3u);
  // At least one tick is asked for, not three, so the check does not depend on the frame in which
  // the objects first run.
  EXPECT_GE(plain[0]->i, 1);
  EXPECT_GE(listed[0]->i, 1);
  engine->Destroy(listed[0]->GetObject());  // leaves the list when it goes
  // One more walk of the list after the destruction, to show that the lost entry does not disturb
  // it.
  Frames(1);
}
