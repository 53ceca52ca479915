// Network time against a server on loopback, the date helpers, the pause hub's order and sessions, singletons.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FrameworkFixture.h"
#include "Loopback.h"
#include "framework/pause/PauseManager.h"

using namespace bw;

namespace {

// Each test gets its own time server on the loopback interface, so requests counted by one test
// never include another's.
struct TimeTest : test::FrameworkFixture {
  test::LoopbackTimeServer server;
  // The reach is set before the service is added, so the helper counts as online from its first
  // read. A test that must start offline adds the helper itself.
  TimeHelper& Online() {
    reach.reach = Reach::ViaLocalArea;
    auto& helper = engine->AddService<TimeHelper>(*engine, NetworkTimeServer{"127.0.0.1", server.Port(), 300});
    return helper;
  }
};

// 232 * 2^24 is 3892314112, between 2^31 and 2^32: a signed 32-bit reading of the seconds would
// turn it negative.
const double kServerSeconds = 232.0 * 16777216.0;

}  // namespace

TEST_F(TimeTest, ExchangeReadsTheWholeAnswerOfTheServerOnly) {
  BW_SKIP_WITHOUT_LOOPBACK();
  auto answer = QueryNetworkTime({"127.0.0.1", server.Port(), 500});
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, kServerSeconds);  // above 2^31, still positive
  // Past February 2036 the count starts again from zero; a count of nought is a server without the time.
  for (const auto& [sent, read] : {std::pair<uint32_t, double>{0x00001000u, 4294967296.0 + 4096.0}, {0u, 0.0}}) {
    // 0x1000 is 4096, so it must read as 2^32 + 4096, while 0 must stay 0. The fallback of -1
    // keeps a failed exchange apart from an answer of zero.
    server.seconds = sent;
    EXPECT_EQ(QueryNetworkTime({"127.0.0.1", server.Port(), 500}).value_or(-1), read) << sent;
  }
  server.answering = false;
  EXPECT_FALSE(QueryNetworkTime({"127.0.0.1", server.Port(), 50}));
  // A name no resolver could hold: the look-up fails without a query leaving the machine.
  EXPECT_FALSE(QueryNetworkTime({"no-such..host", 123, 50}));
}

TEST_F(TimeTest, FirstAnswerFixesTheTimestampAndLaterReadsAreAdditions) {
  BW_SKIP_WITHOUT_LOOPBACK();
  auto& helper = Online();
  // These 2 seconds pass before the first read, so they must not show in the result. Only the 10.5
  // seconds after the exchange are added, with no second request.
  clock.Advance(2);
  EXPECT_EQ(helper.GetTimestamp(), kServerSeconds);
  clock.Advance(10.5);
  EXPECT_DOUBLE_EQ(helper.GetTimestamp(), kServerSeconds + 10.5);
  EXPECT_EQ(server.requests, 1);
}

TEST_F(TimeTest, OfflineUsesTheDeviceClockUntilReachable) {
  BW_SKIP_WITHOUT_LOOPBACK();
  auto& helper = engine->AddService<TimeHelper>(*engine, NetworkTimeServer{"127.0.0.1", server.Port(), 300});
  // Offline the helper gives the manual clock's Unix time shifted by kUnixEpoch, and the server
  // sees no request.
  EXPECT_DOUBLE_EQ(helper.GetTimestamp(), TimeHelper::kUnixEpoch + 1772452800.0);
  EXPECT_EQ(server.requests, 0);
  reach.reach = Reach::ViaCarrier;
  EXPECT_EQ(helper.GetTimestamp(), kServerSeconds);
  EXPECT_EQ(server.requests, 1);
}

TEST_F(TimeTest, AfterAFailureOnlyOneBackgroundRetryAMinute) {
  BW_SKIP_WITHOUT_LOOPBACK();
  server.answering = false;
  auto& helper = Online();
  helper.GetTimestamp();  // the one blocking exchange, unanswered
  EXPECT_FALSE(helper.HasNetworkTime());
  server.answering = true;
  // The 30 rounds take 30 seconds of the engine's clock, inside the minute; the 31 seconds after
  // them bring it to 61, so the next read may retry.
  for (int i = 0; i < 30; ++i) {
    helper.GetTimestamp();
    RunFor(1);
  }
  EXPECT_EQ(server.requests, 1);  // nothing within the minute
  RunFor(31);
  // Real time is measured here, not the manual clock: a read that waited for its exchange could
  // take up to the 300 ms limit.
  const auto started = std::chrono::steady_clock::now();
  helper.GetTimestamp();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));  // not on this thread
  // The answer comes from another thread in real time, so this waits at most 200 * 5 ms, one
  // second, and runs a frame each round.
  for (int i = 0; i < 200 && !helper.HasNetworkTime(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Frames(1);
  }
  EXPECT_TRUE(helper.HasNetworkTime());
  EXPECT_EQ(server.requests, 2);
  EXPECT_NEAR(helper.GetTimestamp(), kServerSeconds, 1.0);
}

TEST_F(TimeTest, DatesDaysAndWeekdays) {
  // The manual clock starts on Monday 2026-03-02 at 12:00 UTC.
  const double now = time.GetTimestamp();
  // Weekdays count from Monday as 0, so the day before is Sunday, 6.
  EXPECT_EQ(TimeHelper::GetDayOfTheWeek(now), 0);
  EXPECT_EQ(TimeHelper::GetDayOfTheWeek(now - 86400), 6);
  EXPECT_EQ(TimeHelper::ConvertDayOfTheWeek(7), 0);
  EXPECT_EQ(TimeHelper::ConvertDayOfTheWeek(0), 6);
  const double midnight = now - 12 * 3600;
  // Calendar days are counted, not spans of 24 hours: 23:59 yesterday is only 12 hours and a
  // minute before noon, yet is 1 day away.
  EXPECT_EQ(time.DaysFromToday(midnight - 60), 1);
  EXPECT_EQ(time.DaysFromToday(midnight + 60), 0);
  EXPECT_TRUE(time.IsToday(now));
  EXPECT_NEAR(time.TimestampToRealTime(now + 60), time.RealTimeSinceStartup() + 60, 1e-3);
  EXPECT_DOUBLE_EQ(TimeHelper::GetTimestamp(TimeHelper::GetDateTime(now)), now);
}

namespace {

struct PauseTest : test::FrameworkFixture {
  std::vector<std::string> events;
  // Listeners are attached before the first frame because the manager raises its start events in
  // it. Those land in the list too, so tests clear it before checking an order.
  PauseManager* Start() {
    auto* pause = PauseManager::Instance(*engine);
    pause->OnPauseChange.Subscribe([this](bool p) { events.push_back(p ? "change(true)" : "change(false)"); });
    pause->OnPause.Subscribe([this] { events.push_back("pause"); });
    pause->OnResume.Subscribe([this] { events.push_back("resume"); });
    pause->OnSessionChange.Subscribe([this] { events.push_back("session"); });
    Frames(1);
    return pause;
  }
  // std::stod throws on an empty string, so call this only once a time has been stored.
  double Stored() { return std::stod(prefs->GetString(PauseManager::kLastSessionTimestamp)); }
};

}  // namespace

TEST_F(PauseTest, SessionAtStartNeedsMoreThan1800SecondsAway) {
  struct Case {
    std::string stored;
    bool newSession;
  };
  const double now = TimeHelper::kUnixEpoch + 1772452800.0;
  // Exactly 1800 seconds away is still the old session, 1800.75 is a new one. No stored time, or
  // one that is not a plain number, starts none.
  for (const Case& c : {Case{"", false}, Case{fmt::format("{}", now - 1800), false},
                        Case{fmt::format("{}", now - 1800.75), true}, Case{"12,5", false}}) {
    SCOPED_TRACE(c.stored);
    test::FrameworkWorld fresh;
    // The stored time must be in place before the manager is created and its first frame runs.
    if (!c.stored.empty()) fresh.prefs->SetString(PauseManager::kLastSessionTimestamp, c.stored);
    auto* pause = PauseManager::Instance(*fresh.engine);
    int sessions = 0, resumes = 0;
    pause->OnSessionChange.Subscribe([&] { ++sessions; });
    pause->OnResume.Subscribe([&] { ++resumes; });
    fresh.Frames(1, 0);  // the clock stands still, so the time away is exact
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(sessions, c.newSession ? 1 : 0);
    EXPECT_EQ(pause->IsNewSession(), c.newSession);
  }
}

TEST_F(PauseTest, NoticesRaiseTheirEventsInOrder) {
  auto* pause = Start();
  events.clear();
  pause->OnApplicationPause(true);
  const double first = Stored();
  clock.Advance(5);
  pause->OnApplicationPause(true);
  EXPECT_EQ(Stored(), first);  // stored once
  pause->OnApplicationPause(false);
  pause->OnApplicationPause(false);
  // A repeated notice raises only the change event again; pause and resume follow real changes of
  // state. Five seconds away is too short for a session event.
  EXPECT_EQ(events, (std::vector<std::string>{"change(true)", "pause", "change(true)", "change(false)", "resume",
                                              "change(false)"}));
  events.clear();
  pause->OnApplicationPause(true);
  clock.Advance(1800.5);
  pause->OnApplicationPause(false);
  EXPECT_EQ(events, (std::vector<std::string>{"change(true)", "pause", "change(false)", "resume", "session"}));
}

TEST_F(PauseTest, QuitStoresTheTimeFirstThenPausesEvenWhenPaused) {
  auto* pause = Start();
  pause->OnApplicationPause(true);
  clock.Advance(30);
  events.clear();
  double storedWhenHeard = 0;
  // The listener reads the stored time while the event is being raised. Had quitting kept the time
  // of the earlier pause, it would be 30 seconds behind.
  pause->OnPauseChange.Subscribe([&](bool) { storedWhenHeard = Stored(); });
  pause->OnApplicationQuit();
  EXPECT_EQ(events, (std::vector<std::string>{"change(true)", "pause"}));
  EXPECT_DOUBLE_EQ(storedWhenHeard, time.GetTimestamp());
  // The preferences reached the disk.
  FilePreferences reread(files);
  EXPECT_EQ(reread.GetString(PauseManager::kLastSessionTimestamp),
            prefs->GetString(PauseManager::kLastSessionTimestamp));
  EXPECT_EQ(PauseManager::Instance(*engine), nullptr);
}

TEST_F(PauseTest, SingletonsAreFoundOrCreatedAndTheSecondLoses) {
  struct Solo : Singleton<Solo> {};
  EXPECT_FALSE(Solo::HasInstance(*engine));
  // Asking whether an instance exists must not create one, so the scene is still empty.
  EXPECT_TRUE(scene.Roots().empty());
  auto* a = scene.CreateObject("A");
  auto& first = a->AddComponent<Solo>();
  auto* b = scene.CreateObject("B");
  b->AddComponent<Solo>();
  Frames(1);
  // The second component is removed by the frame, but its object B stays.
  EXPECT_EQ(b->GetComponent<Solo>(), nullptr);
  EXPECT_NE(b->Alive(), false);
  EXPECT_EQ(Solo::Instance(*engine), &first);
  engine->Destroy(*a);
  EXPECT_FALSE(Solo::HasInstance(*engine));
  // With the first one destroyed, the look-up creates a new instance; after Quit it returns null
  // instead.
  Solo* made = Solo::Instance(*engine);
  ASSERT_NE(made, nullptr);
  engine->Quit();
  EXPECT_EQ(Solo::Instance(*engine), nullptr);
}
