// The playtest language against the real content's demonstration scene: failures name their line, life-cycle lines
// reach the game in order, dumps list only what is drawn and tell covered buttons from tappable ones, the monkey
// repeats with its seed, and no time server is asked unless the caller names one.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Loopback.h"
#include "ReachRestaurant.h"
#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "framework/time/TimeHelper.h"
#include "platform/Reachability.h"
#include "platform/TempFolder.h"
#include "presentation/camera/VerticalDraggableCamera.h"

using namespace bw;

namespace {

PlaytestOptions Options(std::filesystem::path content = BRASSWICK_CONTENT_DIR, uint64_t seed = 1) {
  PlaytestOptions options;
  options.app.contentDir = std::move(content);
  options.app.seed = seed;
  // The language is checked on the engine's own demonstration scene, which stays as it is.
  options.app.firstScene = "Boot";
  return options;
}

struct Played {
  int status;
  std::string out, err;
};

Played Play(const std::string& script, PlaytestOptions options = Options()) {
  std::ostringstream out, err;
  auto previous = Log::SetSink([](LogLevel, const std::string&) {});
  int status;
  {
    PlaytestRunner runner(std::move(options), out, err);
    std::istringstream in(script);
    status = runner.Run(in, "test.play", false);
  }
  Log::SetSink(previous);
  Log::ResetErrorCount();
  return {status, out.str(), err.str()};
}

nlohmann::json LastDump(const std::string& out) {
  // Dumps are whole lines of the output.
  std::istringstream lines(out);
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty() && line[0] == '{') last = line;
  return nlohmann::json::parse(last);
}

const nlohmann::json* Entry(const nlohmann::json& dump, const std::string& path) {
  for (auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

}  // namespace

TEST(PlaytestRunnerTest, DatesAreUtcAndMustExist) {
  struct Case {
    const char* text;
    std::optional<int64_t> millis;
  } cases[] = {
      {"2026-03-02T12:00:00", 1772452800000},
      {"2026-03-02T12:00:00Z", 1772452800000},
      {"1970-01-01T00:00:01", 1000},
      // Past the end of a 32-bit time_t, and of an unsigned one.
      {"2038-01-19T03:14:08Z", 2147483648000},
      {"2040-02-29T00:00:00Z", 2214086400000},
      {"2106-02-07T06:28:16Z", 4294967296000},
      {"2026-02-31T12:00:00", std::nullopt},
      {"2100-02-29T00:00:00", std::nullopt},
      {"2026-03-02T-1:00:00", std::nullopt},
      {"2026-13-01T00:00:00", std::nullopt},
      {"2026-03-02", std::nullopt},
      {"2026-03-02T12:00:00+01", std::nullopt},
      {"tomorrow", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(ParseDate(c.text), c.millis) << c.text;
}

TEST(PlaytestRunnerTest, AFailedLineStopsTheScriptWithItsNumber) {
  struct Case {
    const char* script;
    const char* where;  // the start of the message
  } cases[] = {
      {"wait 0.1\ntap Nowhere\nwait 1\n", "test.play:2: no active object named Nowhere"},
      {"# a comment\n\nbogus\n", "test.play:3: unknown command: bogus"},
      {"wait soon\n", "test.play:1: not a number of seconds"},
      {"wait-for CountButton\ngive Coins 10\n",
       "test.play:2: cannot give Coins: the scene's module list has no economy set up"},
      {"wait-for CountButton\nexpect Card/Count Taps: 5\n", "test.play:2: Card/Count shows \"Taps: 0\""},
      {"wait-for CountButton\ntap Label\n", "test.play:2: Label names "},
      {"wait-for CountButton\nexpect-gone CountButton\n", "test.play:2: CountButton is still there"},
      {"key home\n", "test.play:1: usage: key back"},
      {"swipe 1 2 3\n", "test.play:1: usage: swipe"},
      {"wait-for Popup/Window/Close\n", "test.play:1: no active object named Popup/Window/Close after 60 s"},
      {"wait-for Label\n", "test.play:1: Label names "},
      {"wait 100000\n", "test.play:1: wait at most 86400 s"},
  };
  for (auto& c : cases) {
    Played played = Play(c.script);
    EXPECT_EQ(played.status, 1) << c.script;
    EXPECT_EQ(played.err.rfind(c.where, 0), 0u) << c.script << " said: " << played.err;
  }
  EXPECT_EQ(Play("wait-for CountButton\ntap CountButton\nexpect Card/Count \"Taps: 1\"\n").status, 0);
}

TEST(PlaytestRunnerTest, AnErrorTheGameLogsFailsTheLineItHappenedIn) {
  const auto folder = std::filesystem::temp_directory_path() / ("playtest-broken-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "boot");
  std::ofstream(folder / "boot" / "Boot.yaml") << "scene:\n  - name: Hud\n    components: [{type: NoSuchThing}]\n";
  Played loading = Play("# the scene loads in the first frame\nwait 0.5\n", Options(folder));
  // A file the store cannot read at all is reported before the first line runs.
  std::ofstream(folder / "boot" / "Broken.yaml") << "object: [unclosed\n";
  Played indexing = Play("wait 0.5\n", Options(folder));
  std::filesystem::remove_all(folder);
  EXPECT_EQ(loading.status, 1);
  EXPECT_EQ(loading.err, "test.play:2: the game logged an error\n");
  EXPECT_EQ(indexing.status, 1);
  EXPECT_EQ(indexing.err, "test.play:1: the game logged an error\n");
}

TEST(PlaytestRunnerTest, CoveredButtonsAreNotTappableAndAreNotPressed) {
  Played played = Play("wait-for CountButton\ndump\ntap InfoButton\ndump\ntap CountButton\ndump\n");
  ASSERT_EQ(played.status, 0) << played.err;
  std::vector<nlohmann::json> dumps;
  std::istringstream lines(played.out);
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 3u);
  const auto& before = dumps[0];
  EXPECT_EQ(before["scene"], "Boot");
  EXPECT_TRUE(before["screens"].is_array());
  EXPECT_TRUE(before["currencies"].is_object());
  const auto* button = Entry(before, "Hud/Card/CountButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ((*button)["tappable"], true);
  EXPECT_EQ((*button)["rect"], nlohmann::json({280, 1090, 520, 140}));
  EXPECT_EQ((*Entry(before, "Hud/Card/Count"))["text"], "Taps: 0");
  EXPECT_EQ(Entry(before, "Hud/Popup"), nullptr);
  // Under the popup the button is drawn but out of reach.
  EXPECT_FALSE(Entry(dumps[1], "Hud/Card/CountButton")->contains("tappable"));
  EXPECT_EQ((*Entry(dumps[1], "Hud/Popup/Window/Close"))["tappable"], true);
  // The tap went to the popup's own button over it, which closed the popup; the counter never saw it.
  EXPECT_EQ((*Entry(dumps[2], "Hud/Card/Count"))["text"], "Taps: 0");
  EXPECT_EQ(Entry(dumps[2], "Hud/Popup"), nullptr);
}

TEST(PlaytestRunnerTest, ADumpListsOnlyWhatIsDrawn) {
  std::ostringstream out;
  PlaytestRunner runner(Options(), out, std::cerr);
  ASSERT_TRUE(runner.Line("wait-for CountButton")) << runner.Error();
  auto listed = [&](const std::string& path) {
    out.str("");
    EXPECT_TRUE(runner.Line("dump"));
    return Entry(LastDump(out.str()), path) != nullptr;
  };
  struct Case {
    const char* path;
    std::function<void(Object&)> hide;
  } cases[] = {
      {"Hud/Title", [](Object& o) { o.GetComponent<Text>()->SetEnabled(false); }},
      {"Hud/Card/Count", [](Object& o) { o.GetComponent<Text>()->SetAlpha(0); }},
      {"Hud/Card/NewBadge", [](Object& o) { o.SetGroupAlpha(0); }},
      {"Hud/InfoButton", [](Object& o) { o.SetActive(false); }},
      // Moved below its card, which clips what it holds.
      {"Hud/Card/Progress",
       [](Object& o) {
         o.Parent()->SetClips(true);
         o.SetAnchoredPosition({0, -900});
       }},
  };
  Engine& engine = runner.App().GetEngine();
  for (auto& c : cases) {
    SCOPED_TRACE(c.path);
    Object* object = engine.Find(c.path);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(listed(c.path));
    c.hide(*object);
    EXPECT_FALSE(listed(c.path));
  }
  EXPECT_TRUE(listed("Hud/Card/CountButton"));
}

// Whatever a text holds, a dump stays one line of valid JSON that gives the text back: control characters are
// escaped, and a byte that is not UTF-8 becomes the replacement character.
TEST(PlaytestRunnerTest, ADumpIsOneLineOfJsonWhateverATextHolds) {
  std::ostringstream out;
  PlaytestRunner runner(Options(), out, std::cerr);
  ASSERT_TRUE(runner.Line("wait-for CountButton")) << runner.Error();
  Object* title = runner.App().GetEngine().Find("Hud/Title");
  ASSERT_NE(title, nullptr);
  title->GetComponent<Text>()->SetText("tab\there\x01\x1f, cut \xe2\x82");
  out.str("");
  ASSERT_TRUE(runner.Line("dump")) << runner.Error();
  const std::string dumped = out.str();
  EXPECT_EQ(std::count(dumped.begin(), dumped.end(), '\n'), 1);
  const nlohmann::json dump = LastDump(dumped);
  const nlohmann::json* entry = Entry(dump, "Hud/Title");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ((*entry)["text"], "tab\there\x01\x1f, cut \xef\xbf\xbd");
}

namespace {
// A socket on loopback that counts the datagrams sent to it.
class LoopbackListener {
 public:
  LoopbackListener() { _fd = test::BindLoopback(_port); }
  ~LoopbackListener() { ::close(_fd); }
  int Port() const { return _port; }
  int Received() {
    char buffer[64];
    while (::recv(_fd, buffer, sizeof(buffer), MSG_DONTWAIT) >= 0) ++_received;
    return _received;
  }

 private:
  int _fd = -1;
  int _port = 0;
  int _received = 0;
};
}  // namespace

TEST(PlaytestRunnerTest, APlaytestAsksNoTimeServerUnlessItsCallerGivesOne) {
  BW_SKIP_WITHOUT_LOOPBACK();
  // The content names a server that this test hears; a playtest, always online, leaves it alone.
  LoopbackListener server;
  const auto folder = std::filesystem::temp_directory_path() / ("playtest-time-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "FrameworkSettings.yaml")
      << "assets:\n  FrameworkSettings:\n    type: FrameworkSettings\n    _networkTimeHost: 127.0.0.1\n"
      << "    _networkTimePort: " << server.Port() << "\n    _networkTimeTimeoutMs: 50\n";
  for (bool given : {false, true}) {
    SCOPED_TRACE(given ? "a server given" : "none given");
    PlaytestOptions options = Options();
    options.app.testContentDir = folder;
    if (given) options.app.timeServer = NetworkTimeServer{"127.0.0.1", server.Port(), 50};
    PlaytestRunner runner(options, std::cout, std::cerr);
    ASSERT_NE(runner.App().GetPlatform().reachability->Current(), Reach::NotReachable);
    const int before = server.Received();
    runner.App().GetEngine().Service<TimeHelper>().GetTimestamp();
    EXPECT_EQ(server.Received() - before, given ? 1 : 0);
  }
  std::filesystem::remove_all(folder);
}

TEST(PlaytestRunnerTest, AwayAndRestartReachTheGameInOrder) {
  PlaytestRunner runner(Options(), std::cout, std::cerr);
  ASSERT_TRUE(runner.Line("wait-for CountButton")) << runner.Error();
  std::vector<std::string> seen;
  Engine* first = &runner.App().GetEngine();
  first->OnApplicationPause.Subscribe([&](bool paused) {
    seen.push_back(std::string(paused ? "pause " : "resume ") + std::to_string(first->GetTime().frameCount));
  });
  first->OnApplicationQuit.Subscribe([&] { seen.push_back("quit"); });
  const uint64_t frame = first->GetTime().frameCount;
  const int64_t utc = first->GetClock().UtcMillis();
  ASSERT_TRUE(runner.Line("away 3600"));
  // Both come before the next frame, and the hour passed in real time.
  EXPECT_EQ(seen, (std::vector<std::string>{"pause " + std::to_string(frame), "resume " + std::to_string(frame)}));
  EXPECT_GE(first->GetClock().UtcMillis() - utc, 3600 * 1000);
  ASSERT_TRUE(runner.Line("tap CountButton"));
  seen.clear();
  ASSERT_TRUE(runner.Line("restart 30"));
  EXPECT_EQ(seen, std::vector<std::string>{"quit"});
  ASSERT_TRUE(runner.Line("wait-for CountButton")) << runner.Error();
  EXPECT_TRUE(runner.Line("expect Card/Count Taps: 0")) << runner.Error();
  Log::ResetErrorCount();
}

// A player cannot drag the world while a popup holds its camera, so a play cannot scroll to the world behind it.
TEST(PlaytestRunnerTest, AWorldObjectBehindAHeldCameraIsOutOfReach) {
  PlaytestOptions options = Options();
  options.app.firstScene.clear();
  std::ostringstream out, err;
  PlaytestRunner runner(options, out, err);
  ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  ASSERT_TRUE(runner.Line("tap Settings/SettingsButton")) << runner.Error();
  ASSERT_TRUE(runner.Line("wait-for SettingsScreen/Window/Close")) << runner.Error();
  auto* camera = runner.App().GetEngine().FindAll("/Camera").at(0)->GetComponent<VerticalDraggableCamera>();
  ASSERT_TRUE(camera && camera->MovementLocked());
  const float y = camera->GetObject().Position().y;
  EXPECT_FALSE(runner.Line("tap Bridge/Sign"));
  EXPECT_NE(runner.Error().find("not on the screen"), std::string::npos) << runner.Error();
  EXPECT_EQ(camera->GetObject().Position().y, y);
  // Once the popup has gone the sign is in reach again.
  ASSERT_TRUE(runner.Line("key back")) << runner.Error();
  ASSERT_TRUE(runner.Line("wait 1")) << runner.Error();
  EXPECT_TRUE(runner.Line("wait-for Bridge/Sign")) << runner.Error();
  Log::ResetErrorCount();
}

TEST(PlaytestRunnerTest, TheMonkeyRepeatsWithItsSeed) {
  const std::string script = "wait-for CountButton\nmonkey 60\ndump\n";
  Played a = Play(script, Options(BRASSWICK_CONTENT_DIR, 7)), b = Play(script, Options(BRASSWICK_CONTENT_DIR, 7));
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(LastDump(a.out), LastDump(b.out));
}

// A screenshot may show another window's shape; the play goes on in the reference shape, and a bad shape is refused.
TEST(PlaytestRunnerTest, AScreenshotTakesTheShapeAskedForAndThePlayKeepsTheReferenceOne) {
  test::TempFolder temp;
  const auto folder = temp.Path();
  std::ostringstream out;
  PlaytestRunner runner(Options(), out, std::cerr);
  ASSERT_TRUE(runner.Line("wait-for CountButton")) << runner.Error();
  auto size = [](const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto word = [&](int at) {
      return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return std::pair<int, int>(word(16), word(20));
  };
  for (auto [w, h] : {std::pair<int, int>{1440, 1920}, {1920, 1080}, {1080, 1920}}) {
    const auto file = folder / (std::to_string(w) + "x" + std::to_string(h) + ".png");
    ASSERT_TRUE(runner.Line("screenshot " + file.string() + " " + std::to_string(w) + " " + std::to_string(h)))
        << runner.Error();
    EXPECT_EQ(size(file), std::make_pair(w, h));
    const Viewport& viewport = Camera::GetViewport(runner.App().GetEngine());
    EXPECT_EQ(glm::vec2(viewport.width, viewport.height), kReferenceScreen);
    EXPECT_TRUE(runner.Line("tap CountButton")) << runner.Error();
  }
  EXPECT_FALSE(runner.Line("screenshot " + (folder / "none.png").string() + " 0 100"));
  EXPECT_FALSE(runner.Line("screenshot " + (folder / "none.png").string() + " 100"));
}
