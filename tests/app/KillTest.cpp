// The game killed at random moments of play that saves: afterwards every save file reads whole into its record,
// none is lost or set aside, and the next game starts on them without an error. BRASSWICK_KILLS sets the count.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "ReachRestaurant.h"
#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"
#include "framework/gamestate/GameStateModule.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/persistence/RecordCodec.h"
#include "primitives/economy/EconomyModule.h"
#include "production/module/MergeableGeneratorsSaveData.h"

using namespace bw;
namespace fs = std::filesystem;

namespace {

PlaytestOptions Options(const fs::path& data, uint64_t seed) {
  PlaytestOptions options;
  options.app.contentDir = BRASSWICK_CONTENT_DIR;
#ifdef BRASSWICK_GENERATED_AUDIO_DIR
  options.app.soundsDir = BRASSWICK_GENERATED_AUDIO_DIR;
#endif
  options.app.dataDir = data;
  options.app.seed = seed;
  return options;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Why the file does not hold a whole record of its kind, or nothing.
std::string Unreadable(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::string bytes = ReadFile(file);
  auto as = [&](auto record) {
    return bytes.starts_with("{") ? DecodeJsonRecord(bytes, record) : DecodeMsgPackRecord(bytes, record);
  };
  if (name == "preferences.json") {
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    return json.is_object() ? "" : "not a JSON object";
  }
  if (name.starts_with("Economy_")) return as(EconomySaveData());
  if (name.starts_with("GameState_")) return as(GameStateSaveData());
  if (name.starts_with("MultiManagement_")) return as(MultiManagementSaveData());
  if (name.find("Generators_") != std::string::npos) return as(MergeableGeneratorsSaveData());
  // Another module's file: whole JSON, or one whole MessagePack value.
  if (bytes.starts_with("{")) return nlohmann::json::accept(bytes) ? "" : "not whole JSON";
  try {
    size_t offset = 0;
    msgpack::unpack(bytes.data(), bytes.size(), offset);
    return offset == bytes.size() ? "" : "bytes after the record";
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Plays until killed: rich enough to buy, merge and travel, with aways and restarts that save.
[[noreturn]] void PlayUntilKilled(const fs::path& data, uint64_t seed) {
  auto quiet = Log::SetSink([](LogLevel, const std::string&) {});
  std::ostringstream out, err;
  PlaytestRunner runner(Options(data, seed), out, err);
  test::ReachRestaurant(runner);
  for (const char* currency : {"Restaurant1SoftCurrency", "Restaurant2SoftCurrency", "Restaurant3SoftCurrency"})
    runner.Line(std::string("give ") + currency + " 1e12");
  for (;;) runner.Line("monkey 1000");
}

}  // namespace

TEST(KillTest, EverySaveReadsWholeAfterAKillAtAnyMoment) {
  const char* count = std::getenv("BRASSWICK_KILLS");
  const int kills = count ? std::atoi(count) : 12;
  const fs::path data = fs::temp_directory_path() / ("brasswick-kills-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  std::mt19937 random(static_cast<unsigned>(kills));
  std::set<std::string> saved;
  for (int kill = 0; kill < kills; ++kill) {
    // From the first frames (the start-up writes too) to some seconds of play.
    const auto delay = std::uniform_int_distribution<int>(50, 4000)(random);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) PlayUntilKilled(data, static_cast<uint64_t>(kill + 1));
    ::usleep(static_cast<useconds_t>(delay) * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself before kill " << kill;

    SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(delay) + " ms");
    std::set<std::string> now;
    for (const auto& entry : fs::directory_iterator(data)) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.ends_with(".unreadable") || name.ends_with(".damaged")) << name << " was set aside";
      if (!name.ends_with(".gd") && name != "preferences.json") continue;
      now.insert(name);
      EXPECT_EQ(Unreadable(entry.path()), "") << name;
    }
    for (const auto& name : saved) EXPECT_TRUE(now.count(name)) << name << " is gone";
    saved = now;
  }
  EXPECT_TRUE(saved.count("Economy_1.gd")) << "the kills never met play that saves";
  // And the game starts on what the last kill left, logging no error.
  Log::ResetErrorCount();
  {
    auto previous = Log::SetSink([](LogLevel, const std::string&) {});
    std::ostringstream out, err;
    PlaytestRunner runner(Options(data, 99), out, err);
    EXPECT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
    Log::SetSink(previous);
  }
  EXPECT_EQ(Log::ErrorCount(), 0);
  Log::ResetErrorCount();
  fs::remove_all(data);
}
