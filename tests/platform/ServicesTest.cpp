// The small platform services: links, workers, life cycle, the instance lock, random numbers, reachability, clock.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/scene/ManualClock.h"
#include "platform/LifeCycle.h"
#include "platform/LinkOpener.h"
#include "platform/Random.h"
#include "platform/Workers.h"
#include "platform/desktop/DesktopClock.h"
#include "platform/desktop/DesktopReachability.h"
#include "platform/desktop/InstanceLock.h"
#include "platform/desktop/XdgLinkOpener.h"

using namespace bw;

// Runs the platform services through their public calls, replacing the outside world where a
// result would depend on it: a recorded Launch, a script in place of the link program, a forced
// reachability. The worker and life-cycle tests build an Engine on a ManualClock, so a frame
// passes only when a test ticks it. Work handed to Workers runs on another thread, and its
// completion is delivered by a later Tick. The link program and the desktop clock are tested in
// real time, with bounded waits.
TEST(LinkTest, OnlyWebAndMailLinksPass) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // Schemes match in either case, a web link needs "//" and a host, and a space or line break
  // anywhere refuses the link. Shell characters are allowed, because the opener test below shows
  // that no shell reads them.
  const Case cases[] = {
      {"https://brasswick.example/privacy", true},
      {"HTTP://example.org", true},
      {"mailto:support@example.org?subject=Hi", true},
      {"https://example.org/a;b$(x)'\"", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://x", false},
      {"market://details?id=x", false},
      {"", false},
      {"example.org", false},
      {"-https://x", false},
      {"https://exa mple.org", false},
      {"https://x\n--help", false},
      {"https:", false},
      {"https:///path", false},
      {"mailto:", false},
      {"https:example.org", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WhyLinkRefused(c.url).empty(), c.allowed) << c.url;
}

TEST(LinkTest, RefusedLinkIsLoggedAndNeverLaunched) {
  // Overriding Launch leaves the check in Open as it is and starts no program.
  struct Recording : LinkOpener {
    std::vector<std::string> launched;
    bool Launch(const std::string& url) override {
      launched.push_back(url);
      return true;
    }
  } opener;
  int warnings = 0;
  auto previous = Log::SetSink([&](LogLevel level, const std::string&) { warnings += level == LogLevel::Warn; });
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_TRUE(opener.Open("https://example.org"));
  // The sink holds a reference to the local warnings, so it must be replaced before this test
  // returns.
  Log::SetSink(previous);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(opener.launched, std::vector<std::string>{"https://example.org"});
}

// A stand-in for xdg-open that records its one argument shows the link arrives untouched by any shell.
TEST(LinkTest, OpenerPassesTheLinkAsOneArgument) {
  test::TempFolder folder;
  const auto program = folder.Path() / "fake-open";
  const auto record = folder.Path() / "argument";
  // The script writes "argument count|first argument" to a temporary name and renames it, so the
  // waiting loop below can't read a half-written record.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record.string() << ".tmp' && mv '"
                         << record.string() << ".tmp' '" << record.string() << "'\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  // A shell would split this link at ";" and "&" and run the touch, with ${IFS} serving as the
  // space, leaving a file "pwned" in the working directory.
  const std::string url = "https://example.org/a;b$(touch${IFS}pwned)'\"&c=`id`";
  XdgLinkOpener opener(program.string());
  ASSERT_TRUE(opener.Open(url));
  // The record may appear after Open has returned. The wait ends after about 5 seconds (500 times
  // 10 ms); without a record, got is empty and the comparison fails.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, "1|" + url);
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

namespace {
struct Pooled : testing::Test {
  ManualClock clock;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(clock);
  // The engine holds this service, so the reference must not be used after engine.reset().
  Workers& workers = engine->AddService<Workers>(*engine, 2);
  void Frame() {
    clock.Advance(1.0 / 60);
    engine->Tick(false);
  }
  template <class P>
  void FramesUntil(P done) {
    // At most 600 frames, ten seconds on the manual clock. The real sleep gives the worker threads
    // time to run; if done never holds, the loop just ends and the caller's checks must notice.
    for (int i = 0; i < 600 && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};
struct Requester : Owner {};
}  // namespace

TEST_F(Pooled, CompletionArrivesOnTheMainThreadInALaterFrame) {
  const auto main = std::this_thread::get_id();
  Requester owner;
  std::thread::id workThread;
  // A doneFrame of 0 means that the completion has not arrived yet.
  uint64_t startFrame = 0, doneFrame = 0;
  std::thread::id doneThread;
  Frame();
  startFrame = engine->GetTime().frameCount;
  workers.Run(
      owner,
      [&] {
        workThread = std::this_thread::get_id();
        return 42;
      },
      [&](int value) {
        EXPECT_EQ(value, 42);
        doneThread = std::this_thread::get_id();
        doneFrame = engine->GetTime().frameCount;
      });
  workers.WaitIdle();  // the work is done, yet nothing arrives before the next frame
  EXPECT_EQ(doneFrame, 0u);
  FramesUntil([&] { return doneFrame != 0; });
  EXPECT_NE(workThread, main);
  EXPECT_EQ(doneThread, main);
  EXPECT_GT(doneFrame, startFrame);
}

TEST_F(Pooled, DeadOwnerOrFailingWorkGetsNoCompletion) {
  auto owner = std::make_unique<Requester>();
  Requester keeper;
  int done = 0;
  workers.Run(
      *owner, [] {}, [&] { ++done; });
  workers.Run(
      keeper, []() -> int { throw std::runtime_error("disk full"); }, [&](int) { ++done; });
  // The order matters: the work finishes first and the owner dies next, so only the pending
  // completion is left for the frames to drop.
  workers.WaitIdle();
  owner.reset();
  Frame();
  Frame();
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Log::ErrorCount(), 1);  // the failure is reported on the main thread
  // The count is shared through Log, so the expected error is cleared here rather than left for
  // later tests.
  Log::ResetErrorCount();
}

TEST_F(Pooled, DestroyingThePoolFinishesQueuedWork) {
  std::atomic<int> ran{0};
  // Twenty jobs of 2 ms each are still partly queued when the engine goes; a pool that dropped its
  // queue would count fewer than 20.
  for (int i = 0; i < 20; ++i)
    workers.Run([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ++ran;
    });
  engine.reset();
  EXPECT_EQ(ran.load(), 20);
}

TEST(LifeCycleTest, PauseAlternatesAndQuitArrivesOnce) {
  ManualClock clock;
  Engine engine(clock);
  LifeCycle life;
  life.Attach(engine);
  std::vector<std::string> seen;
  engine.OnApplicationPause.Subscribe([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
  engine.OnApplicationQuit.Subscribe([&] { seen.push_back("quit"); });
  // Not paused yet, so this gives no notice. The next call gives "pause", its repeat nothing, and
  // the last one "resume".
  life.SetPaused(false);
  life.SetPaused(true);
  life.SetPaused(true);
  life.SetPaused(false);
  life.RequestQuit();
  EXPECT_EQ(seen.size(), 2u);  // quit waits for the main thread's Poll
  life.Poll();
  life.Poll();
  life.SetPaused(true);  // nothing after quit
  EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "quit"}));
}

// The game's own quit (its confirmation popup) is the window's: the program sees the request and ends, and the
// engine's notices come once, from the poll. Raised at once, they left the game playing on without singletons.
TEST(LifeCycleTest, TheGamesOwnQuitGoesThroughThePlatform) {
  ManualClock clock;
  Engine engine(clock);
  LifeCycle life;
  life.Attach(engine);
  int quits = 0;
  engine.OnApplicationQuit.Subscribe([&] { ++quits; });
  engine.RequestQuit();
  EXPECT_TRUE(life.QuitRequested());
  EXPECT_EQ(quits, 0);
  life.Poll();
  // A request after the quit was delivered must not raise a second notice at the next Poll.
  engine.RequestQuit();
  life.Poll();
  EXPECT_EQ(quits, 1);
}

TEST(InstanceLockTest, SecondGameOnTheSameFolderIsRefused) {
  test::TempFolder folder;
  std::string error;
  auto first = InstanceLock::Acquire(folder.Path(), error);
  ASSERT_TRUE(first) << error;
  std::string second;
  // The lock refuses a second holder even within one process, and the message names the folder and
  // the holder's process id.
  EXPECT_FALSE(InstanceLock::Acquire(folder.Path(), second));
  EXPECT_NE(second.find("already running"), std::string::npos) << second;
  EXPECT_NE(second.find(folder.Path().string()), std::string::npos) << second;
  EXPECT_NE(second.find(std::to_string(::getpid())), std::string::npos) << second;
  // Destroying the lock object frees the folder for the next Acquire.
  first.reset();
  EXPECT_TRUE(InstanceLock::Acquire(folder.Path(), error)) << error;
  std::string missing;
  EXPECT_FALSE(InstanceLock::Acquire(folder.Path() / "no" / "such", missing));
  EXPECT_NE(missing.find("cannot lock"), std::string::npos);
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
  PcgRandom a(7), b(7), c(8);
  std::vector<int> fromA, fromB, fromC;
  for (int i = 0; i < 32; ++i) {
    fromA.push_back(a.Range(0, 1000));
    fromB.push_back(b.Range(0, 1000));
    fromC.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
  PcgRandom r(1);
  std::set<int> ints;
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 20000; ++i) {
    // The integer range leaves out its upper end: -2 to 2, hence the five values expected below.
    // The float range includes both ends.
    const int v = r.Range(-2, 3);
    EXPECT_TRUE(v >= -2 && v < 3) << v;
    ints.insert(v);
    const float f = r.Range(0.f, 1.f);
    EXPECT_TRUE(f >= 0.f && f <= 1.f) << f;
    // Floats near 5 lie about 0.0000005 apart, so this range holds only some 210 values and 20000
    // draws should meet both ends.
    const float tiny = r.Range(5.f, 5.0001f);  // a narrow range still reaches both ends
    sawMin |= tiny == 5.f;
    sawMax |= tiny == 5.0001f;
  }
  EXPECT_EQ(ints.size(), 5u);
  EXPECT_TRUE(sawMin && sawMax);
  // An empty or reversed range gives its lower argument. The full range below is wider than an int
  // can hold, so its width can't be computed as a plain int difference.
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(4, 2), 4);
  EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(ReachabilityTest, OnlyAnUpNonLoopbackInterfaceWithAnAddressCounts) {
  // The flags after the name are up, loopback and has an address; each of lo, down and bare fails
  // exactly one condition.
  const NetworkInterface lo{"lo", true, true, true};
  const NetworkInterface eth{"eth0", true, false, true};
  const NetworkInterface down{"eth1", false, false, true};
  const NetworkInterface bare{"wlan0", true, false, false};
  EXPECT_EQ(ReachFrom({}), Reach::NotReachable);
  EXPECT_EQ(ReachFrom({lo, down, bare}), Reach::NotReachable);
  EXPECT_EQ(ReachFrom({lo, eth}), Reach::ViaLocalArea);
  DesktopReachability reach;
  // Forcing the answer makes the check independent of the machine's network.
  reach.Force(Reach::NotReachable);
  EXPECT_EQ(reach.Current(), Reach::NotReachable);
  bool sawLoopback = false;
  for (const auto& i : ListNetworkInterfaces()) sawLoopback |= i.loopback;
  EXPECT_TRUE(sawLoopback);
}

TEST(ClockTest, DesktopClockIsMonotonicAndNearTheSystemTime) {
  DesktopClock clock;
  const double a = clock.RealSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double b = clock.RealSeconds();
  // One millisecond less than the sleep, as a margin for rounding.
  EXPECT_GE(b - a, 0.019);
  const auto system =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  EXPECT_LT(std::abs(clock.UtcMillis() - system), 1000);
  // Time zones reach 14 hours from UTC; the extra second lets the strict comparison accept exactly
  // 14.
  EXPECT_GT(clock.LocalOffsetSeconds(), -14 * 3600 - 1);
  EXPECT_LT(clock.LocalOffsetSeconds(), 14 * 3600 + 1);
}
