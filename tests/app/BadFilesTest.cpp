// Damaged data: each save file and the preferences cut short, emptied, filled with junk, or given wrong types,
// huge counts, NaN and out-of-range numbers; a damaged remote document; a write that fails. The game starts,
// logs the cause and keeps every other module's progress.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "ReachRestaurant.h"
#include "SaveKinds.h"
#include "app/PlaytestRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "framework/gamestate/GameStateCounters.h"
#include "framework/modules/ModulesManager.h"
#include "framework/persistence/RecordCodec.h"
#include "framework/persistence/SaveFiles.h"
#include "framework/scenes/ScenesManager.h"
#include "platform/desktop/FileNotifications.h"
#include "platform/desktop/FilePreferences.h"
#include "platform/desktop/SandboxStore.h"
#include "primitives/economy/EconomyModule.h"
#include "production/bridge/BridgeController.h"
#include "production/bridge/BridgeModule.h"
#include "production/buildings/BuildingModel.h"
#include "production/buildings/BuildingsController.h"
#include "production/buildings/BuildingsModule.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "seasons/domain/EventGame.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "seasons/domain/SeasonProgress.h"

using namespace bw;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// One game on a data folder, its log kept.
struct Game {
  std::ostringstream out, err;
  std::vector<std::string> logs;
  Log::Sink previous;
  std::unique_ptr<PlaytestRunner> runner;
  explicit Game(const fs::path& data) {
    PlaytestOptions options = test::ShippedOptions(data);
    previous = Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Warn || level == LogLevel::Error) logs.push_back(line);
    });
    Log::ResetErrorCount();
    runner = std::make_unique<PlaytestRunner>(options, out, err);
  }
  ~Game() {
    runner.reset();
    Log::SetSink(previous);
    Log::ResetErrorCount();
  }
  bool Line(const std::string& line) {
    return line == "wait-for NextRestaurantButton" ? test::ReachRestaurant(*runner) : runner->Line(line);
  }
  Engine& GetEngine() { return runner->App().GetEngine(); }
  bool Logged(const std::string& what) const {
    for (auto& line : logs)
      if (line.find(what) != std::string::npos) return true;
    return false;
  }
  std::string Logs() const {
    std::string all;
    for (auto& line : logs) all += line + "\n";
    return all;
  }

  // What each module's file keeps, read through the live game: where the player is, the gems, how often the
  // game was opened, and every line of the restaurant shown.
  void Progress(std::map<std::string, std::string>& progress) {
    Engine& engine = GetEngine();
    progress.emplace("MultiManagement", engine.ActiveScene().Name());
    progress.emplace("GameState", std::to_string(engine.Service<GameStateCounters>().timesOpenedTheGame));
    ModulesManager* list = engine.Service<ScenesManager>().CurrentModulesManager();
    if (!list) return;
    if (auto* economy = list->GetModule<EconomyModule>(); economy && economy->Settings())
      if (auto* gems = economy->Settings()->GetCurrency("HardCurrency"))
        progress.emplace("Economy", std::to_string(gems->Value()));
    for (Module* module : list->Modules()) {
      auto* production = dynamic_cast<MergeableGeneratorsModule*>(module);
      if (!production || !production->Controller()) continue;
      std::string lines;
      for (auto* line : production->Controller()->Generators()) {
        lines += fmt::format("{} {} base {}:", line->Key(), line->Unlocked() ? "open" : "shut", line->BaseItemLevel());
        for (auto& item : line->Items()) lines += item ? fmt::format(" {}", item->Level()) : std::string(" -");
        lines += "; ";
      }
      progress.emplace(production->Key(), lines);
    }
  }
};

// Plays to where most modules have a file: two restaurants bought, lines open with items, gems spent on nothing,
// every tutorial done.
const fs::path& BaseFolder() {
  static const fs::path folder = [] {
    fs::path dir = fs::temp_directory_path() / ("brasswick-bad-files-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      Game game(dir);
      for (const char* line : {"wait-for NextRestaurantButton",
                               "give Restaurant1SoftCurrency 1e9",
                               "give HardCurrency 75",
                               "tap MealsBoard/Locked/UnlockButton",
                               "wait 1",
                               "tap MealsBoard/Unlocked/BuyButton",
                               "wait 1",
                               "tap MealsBoard/Unlocked/BuyButton",
                               "wait 1",
                               "tap NextRestaurantButton",
                               "wait 3",
                               "wait-for NextRestaurantButton",
                               "give Restaurant2SoftCurrency 1e9",
                               "tap MealsBoard/Locked/UnlockButton",
                               "wait 1",
                               "tap MealsBoard/Unlocked/BuyButton",
                               "wait 1",
                               "tap PreviousRestaurantButton",
                               "wait 3",
                               "wait-for NextRestaurantButton",
                               "wait 1"})
        if (!game.Line(line)) ADD_FAILURE() << line << ": " << game.runner->Error();
    }
    fs::remove(dir / ".instance-lock");
    // Past every tutorial of the owned restaurants, so that the features they lead to (the wheel, the daily
    // reward, the managers) read their files too.
    for (const std::string& file : test::SaveKinds().Files())
      if (file.find("Tutorial") != std::string::npos && !file.starts_with("Restaurant3"))
        WriteFile(dir / file, R"({"_isComplete":true})");
    return dir;
  }();
  return folder;
}

// What a save file keeps, as JSON without the times and fractions that move on with every run.
std::string Kept(const std::string& bytes) {
  // No game saves a file this large; a damaged one is its own module's, which the checks pass over.
  if (bytes.size() > 65536) return "(too large to compare)";
  Json json = bytes.starts_with("{") ? Json::parse(bytes, nullptr, false)
                                     : Json::from_msgpack(bytes.begin(), bytes.end(), true, false);
  std::function<void(Json&)> strip = [&](Json& j) {
    if (j.is_object()) {
      for (auto it = j.begin(); it != j.end();) {
        const std::string& key = it.key();
        if (key.find("Time") != std::string::npos || key.find("time") != std::string::npos ||
            key.find("Seconds") != std::string::npos) {
          it = j.erase(it);
        } else {
          strip(*it++);
        }
      }
    } else if (j.is_array()) {
      for (auto& element : j) strip(element);
    } else if (j.is_number()) {
      // Fractions (a cycle under way, a moment) and counts beyond any balance (clock ticks) run on with time.
      const double value = j.get<double>();
      if (value != std::floor(value) || std::abs(value) > 1e12) j = nullptr;
    }
  };
  strip(json);
  return json.dump();
}

// The progress a game on a copy of the base folder shows, in the first restaurant and then in the second, and
// what each module's file keeps once it has quit.
struct Outcome {
  bool started = false;
  std::string error;
  std::map<std::string, std::string> progress;
  std::string logs;
  bool logged = false;
};
Outcome Play(const fs::path& folder, const std::string& cause) {
  Outcome outcome;
  {
    Game game(folder);
    outcome.started = game.Line("wait-for NextRestaurantButton") && game.Line("wait 1");
    if (outcome.started) {
      game.Progress(outcome.progress);
      // To the other owned restaurant: back from the second, on from the first.
      const bool back = !game.runner->App().GetEngine().FindAll("PreviousRestaurantButton").empty();
      if (game.Line(back ? "tap PreviousRestaurantButton" : "tap NextRestaurantButton") && game.Line("wait 3") &&
          game.Line("wait-for NextRestaurantButton") && game.Line("wait 1"))
        game.Progress(outcome.progress);
    }
    outcome.error = game.runner->Error();
    game.runner->App().Quit();
    game.runner->Frames(1);
    outcome.logs = game.Logs();
    outcome.logged = cause.empty() || game.Logged(cause);
  }
  for (const auto& entry : fs::directory_iterator(folder))
    if (const std::string name = entry.path().filename().string(); name.ends_with(".gd"))
      outcome.progress.emplace(name.substr(0, name.find('_')) + " file", Kept(ReadFile(entry.path())));
  return outcome;
}

fs::path Copy(const fs::path& from, const std::string& name) {
  const fs::path to = from.parent_path() / (from.filename().string() + "-" + name);
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
  fs::remove(to / ".instance-lock");
  return to;
}

// --- damage

using Change = std::function<void(msgpack::packer<msgpack::sbuffer>&, const msgpack::object&)>;

// Rewrites a MessagePack value, the scalars through the change.
void Repack(msgpack::packer<msgpack::sbuffer>& out, const msgpack::object& value, const Change& scalar,
            bool hugeCounts) {
  switch (value.type) {
    case msgpack::type::ARRAY:
      if (hugeCounts) {
        out.pack_array(std::numeric_limits<uint32_t>::max());  // claims far more elements than follow
      } else {
        out.pack_array(value.via.array.size);
      }
      for (uint32_t i = 0; i < value.via.array.size; ++i) Repack(out, value.via.array.ptr[i], scalar, hugeCounts);
      return;
    case msgpack::type::MAP:
      out.pack_map(hugeCounts ? std::numeric_limits<uint32_t>::max() : value.via.map.size);
      for (uint32_t i = 0; i < value.via.map.size; ++i) {
        Repack(out, value.via.map.ptr[i].key, {}, false);
        Repack(out, value.via.map.ptr[i].val, scalar, hugeCounts);
      }
      return;
    default:
      if (scalar) {
        scalar(out, value);
      } else {
        out.pack(value);
      }
  }
}
std::string RepackMsgPack(const std::string& bytes, const Change& scalar, bool hugeCounts = false) {
  auto handle = msgpack::unpack(bytes.data(), bytes.size());
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> out(buffer);
  Repack(out, handle.get(), scalar, hugeCounts);
  return std::string(buffer.data(), buffer.size());
}
bool IsNumber(const msgpack::object& v) {
  return v.type == msgpack::type::POSITIVE_INTEGER || v.type == msgpack::type::NEGATIVE_INTEGER ||
         v.type == msgpack::type::FLOAT32 || v.type == msgpack::type::FLOAT64;
}

// Rewrites every number of a JSON document.
void EachNumber(Json& json, const std::function<void(Json&)>& change) {
  if (json.is_number()) {
    change(json);
  } else if (json.is_structured()) {
    for (auto& element : json) EachNumber(element, change);
  }
}

struct Damage {
  const char* name;
  std::function<std::string(const std::string&, bool msgpack)> apply;
  bool setAside = false;  // it never reads: the file is moved aside whole
};

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"cut short", [](const std::string& b, bool) { return b.substr(0, b.size() / 2); }},
      {"emptied", [](const std::string&, bool) { return std::string(); }},
      {"junk",
       [](const std::string& b, bool) {
         std::mt19937 random(7);
         std::string junk(std::max<size_t>(b.size(), 64), '\0');
         for (char& c : junk) c = static_cast<char>(random());
         return junk;
       }},
      {"wrong types",
       [](const std::string& b, bool msgpack) {
         if (msgpack)
           return RepackMsgPack(b, [](auto& out, const msgpack::object& v) {
             IsNumber(v) ? out.pack(std::string("nine")) : out.pack(12);
           });
         Json json = Json::parse(b);
         for (auto& [key, value] : json.items()) value = value.is_string() ? Json::array({1, 2}) : Json("nine");
         return json.dump();
       }},
      {"huge counts",
       [](const std::string& b, bool msgpack) {
         if (msgpack) return RepackMsgPack(b, {}, true);
         Json json = Json::parse(b);
         EachNumber(json,
                    [](Json& n) { n = n.is_number_float() ? Json(1e300) : Json(std::numeric_limits<int64_t>::max()); });
         return json.dump();
       }},
      {"NaN",
       [](const std::string& b, bool msgpack) {
         if (msgpack)
           return RepackMsgPack(b, [](auto& out, const msgpack::object& v) {
             IsNumber(v) ? out.pack_double(std::numeric_limits<double>::quiet_NaN()) : out.pack(v);
           });
         // JSON has no NaN: the nearest a file can hold is a number beyond every type.
         Json json = Json::parse(b);
         EachNumber(json, [](Json& n) { n = "@"; });
         std::string text = json.dump();
         for (size_t at; (at = text.find("\"@\"")) != std::string::npos;) text.replace(at, 3, "1e999");
         return text;
       }},
      {"out of range",
       [](const std::string& b, bool msgpack) {
         if (msgpack)
           return RepackMsgPack(b,
                                [](auto& out, const msgpack::object& v) { IsNumber(v) ? out.pack(-1) : out.pack(v); });
         Json json = Json::parse(b);
         EachNumber(json, [](Json& n) { n = n.is_number_float() ? Json(-1e9) : Json(-1); });
         return json.dump();
       }},
      {"nested a hundred thousand deep",
       [](const std::string&, bool msgpack) {
         const int depth = 100000;
         if (msgpack) return std::string(depth, '\x91') + '\x90';
         return "{\"_deep\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
       },
       true},
      // Read whole, such a file would cost the start seconds and a large part of the memory.
      {"far too large", [](const std::string& b, bool) { return b + std::string(size_t{17} << 20, ' '); }, true},
  };
  return damages;
}

// The modules whose progress a damaged file may lose: its own, and those of the restaurant it alone leads to
// (by the start of their keys).
std::vector<std::string> Owners(const std::string& file) {
  const std::string module = file.substr(0, file.find('_'));
  // Without it the second restaurant is bought again on the way there, which costs coins.
  if (module == "MultiManagement") return {"MultiManagement", "Restaurant2", "Economy file"};
  if (module == "GameState") return {"GameState"};
  // A tutorial taken back hides what it leads to: the restaurant's later tutorials, its wheel and daily reward.
  if (module.find("Tutorial") != std::string::npos && module.starts_with("Restaurant")) {
    const std::string restaurant = module.substr(0, std::string("Restaurant1").size());
    std::vector<std::string> owners = {module, restaurant + "SpinWheel", restaurant + "DailyReward"};
    for (const char* tutorial : {"ProductionLine", "Merge", "Upgrade", "TemporaryBoost", "Manager"})
      owners.push_back(restaurant + tutorial + "Tutorial");
    return owners;
  }
  return {module};
}

}  // namespace

// The files are dealt into four parts, each a test of its own, so that the parts run side by side.
constexpr int kDamageParts = 4;
class EachDamagedSave : public testing::TestWithParam<int> {};

TEST_P(EachDamagedSave, LogsItsCauseAndCostsOnlyItsOwnProgress) {
  const int part = GetParam();
  const fs::path& base = BaseFolder();
  std::map<std::string, std::string> expected = Play(Copy(base, "intact"), "").progress;
  ASSERT_GE(expected.size(), 5u) << "the base game should show every module";
  ASSERT_EQ(expected["MultiManagement"], "Restaurant1");

  // Every file of the base game, and those of modules that the base game did not get to save.
  std::map<std::string, std::string> files = {
      {"Restaurant1Bridge_1.gd", R"({"_unlocked":true})"},
      {"Restaurant1TemporaryBoost_1.gd", R"({"_activeBoostEndTimestamp":3981441700.5})"},
      {"Restaurant1MergeTutorial_1.gd", R"({"_isComplete":true})"},
  };
  for (const auto& entry : fs::directory_iterator(base))
    if (entry.path().extension() == ".gd") files[entry.path().filename().string()] = ReadFile(entry.path());
  // Every other kind of record the first restaurant and the whole game keep, as an empty record of its kind: these
  // meet a few damages each, in turn, and all of them together meet every damage.
  std::set<std::string> plain;
  const test::SaveKinds saveKinds;
  for (const std::string& file : saveKinds.Files())
    if (!files.count(file) && !file.starts_with("Restaurant2") && !file.starts_with("Restaurant3"))
      if (auto record = saveKinds.RecordOf(file)) {
        files[file] = EncodeJsonRecord(*record);
        plain.insert(file);
      }
  std::set<std::string> unread;
  auto check = [&](const std::string& file, const std::string& damaged, bool setAside) {
    const fs::path folder = Copy(base, "damaged");
    WriteFile(folder / file, damaged);
    const Outcome outcome = Play(folder, "");
    ASSERT_TRUE(outcome.started) << outcome.error << "\n" << outcome.logs;
    // A module that waits for a later step of the game (a tutorial, the calendar) leaves its file unread.
    if (plain.count(file) && ReadFile(folder / file) == damaged && outcome.logs.find(file) == std::string::npos) {
      unread.insert(file.substr(0, file.find('_')));
      setAside = false;
    }
    const auto owners = Owners(file);
    for (auto& [module, shown] : expected) {
      if (std::any_of(owners.begin(), owners.end(), [&](auto& o) { return module.starts_with(o); })) continue;
      // Opening the game counts once more in each run alike; everything else must be as the base left it.
      EXPECT_EQ(outcome.progress.count(module) ? outcome.progress.at(module) : "(not shown)", shown) << module << "\n"
                                                                                                     << outcome.logs;
    }
    // A damage that costs a module shown here its progress is logged with the file's name.
    const bool shown = expected.count(owners[0]) > 0;
    const bool kept = outcome.progress.count(owners[0]) && outcome.progress.at(owners[0]) == expected[owners[0]];
    if ((shown && !kept) || setAside) {
      EXPECT_NE(outcome.logs.find(file), std::string::npos) << "the cause is not logged:\n" << outcome.logs;
    }
    if (setAside) {
      EXPECT_TRUE(fs::exists(folder / (file + ".unreadable"))) << "not set aside:\n" << outcome.logs;
    }
  };
  // A start under the sanitizers costs seconds: there BRASSWICK_DAMAGE_DIAGONAL gives each file one damage and
  // each damage at least one file, in turn, instead of every damage to every file.
  const bool diagonal = std::getenv("BRASSWICK_DAMAGE_DIAGONAL") != nullptr;
  const size_t kinds = Damages().size();
  size_t index = 0;
  for (const auto& [file, bytes] : files) {
    const bool msgpack = !bytes.empty() && bytes[0] != '{';
    for (size_t d = 0; d < kinds && static_cast<int>(index % kDamageParts) == part; ++d) {
      if (diagonal && d != index % kinds && index != d % files.size()) continue;
      if (!diagonal && plain.count(file) && (d + index) % 4 != 0) continue;
      const Damage& damage = Damages()[d];
      SCOPED_TRACE(file + " " + damage.name);
      check(file, damage.apply(bytes, msgpack), damage.setAside);
    }
    ++index;
  }
  std::string names;
  for (const auto& name : unread) names += " " + name;
  std::cout << "[ DAMAGE   ] part " << part << " of " << files.size() << " files, " << plain.size()
            << " of them empty records; unread in this play:" << names << "\n";
  if (part != 0) return;
  // A whole record of another module, or of the other restaurant, names nothing of the module that reads it.
  const std::vector<std::pair<std::string, std::string>> foreign = {
      {"Restaurant1Generators_1.gd", R"({"_isComplete":true})"},
      {"Restaurant1Generators_1.gd", files.at("Restaurant2Generators_1.gd")},
      {"Restaurant1Buildings_1.gd", R"({"_buildings":[{"_key":"Restaurant2Workshop","_level":3}]})"},
      {"GameState_1.gd", files.at("MultiManagement_1.gd")},
      {"MultiManagement_1.gd", files.at("GameState_1.gd")},
      {"Economy_1.gd", std::string("\x90")},
  };
  for (const auto& [file, bytes] : foreign) {
    SCOPED_TRACE(file + " holding " + bytes.substr(0, 60));
    check(file, bytes, true);
  }
}

INSTANTIATE_TEST_SUITE_P(BadFilesTest, EachDamagedSave, testing::Range(0, kDamageParts));

// Values of the right type that no game could have saved: indexes past the lists, levels beyond the ladders,
// boards of forty thousand slots (a file far larger reads as damaged), negative amounts, timers beyond their length.
// The game starts on them and keeps the other modules; those it mends are named with their file in a warning, and the
// file stays in place for the next save to put right.
TEST(BadFilesTest, ValuesNoGameCouldSaveStartTheGameAndCostOnlyTheirOwnProgress) {
  const fs::path& base = BaseFolder();
  std::map<std::string, std::string> expected = Play(Copy(base, "intact"), "").progress;
  struct Edit {
    const char* file;
    const char* field;
    Json value;
    bool mended = true;  // a warning names the file
  };
  const Json item = {
      {"_level", 3}, {"_nextGenerationCounter", 0.5}, {"_state", 0}, {"_currentAmount", 1.0}, {"_active", true}};
  const std::vector<Edit> edits = {
      {"MultiManagement_1.gd", "_currentLocation", 7},
      {"MultiManagement_1.gd", "_currentLocation", -1},
      {"MultiManagement_1.gd", "_lastUnlockedIndex", 7},
      {"MultiManagement_1.gd", "_lastUnlockedIndex", -1},
      {"Restaurant1Generators_1.gd", "_level", 1000},
      {"Restaurant1Generators_1.gd", "_level", -5},
      {"Restaurant1Generators_1.gd", "_itemBuyLevel", 1000},
      {"Restaurant1Generators_1.gd", "_itemBuyLevel", -5},
      {"Restaurant1Generators_1.gd", "_maxItemUnlocked", 1000},
      {"Restaurant1Generators_1.gd", "_maxItemUnlocked", -5},
      {"Restaurant1Generators_1.gd", "_state", 99, false},
      {"Restaurant1Generators_1.gd", "_itemsQueue", Json::array({1000, -5, 0})},
      {"Restaurant1Generators_1.gd", "_items", Json(std::vector<Json>(40000, item))},
      {"Restaurant1Generators_1.gd", "_currentAmount", -1e9, false},
      {"Restaurant1Generators_1.gd", "_currentAmount", 1e300, false},
      {"Restaurant1Generators_1.gd", "_nextGenerationCounter", -1e9, false},
      {"Restaurant1Generators_1.gd", "_remainingSlotUnlockTime", 1e30, false},
      {"Restaurant1Generators_1.gd", "_unlockingSlot", true, false},
      {"Restaurant1Generators_1.gd", "_timesWatchedVideo", -1},
      {"Restaurant1Generators_1.gd", "_saveTimestamp", -1e12, false},
      {"Restaurant1Buildings_1.gd", "_level", -1},
      {"Restaurant1Buildings_1.gd", "_level", 2147483647},
      {"Restaurant1Buildings_1.gd", "_remainingUpgradeTime", 1e30},
      {"Restaurant1Buildings_1.gd", "_timesWatchedVideo", -1},
      {"Restaurant1Buildings_1.gd", "_saveTimestamp", -1, false},
      {"Restaurant1TemporaryBoost_1.gd", "_activeBoostEndTimestamp", -1},
      {"Restaurant1TemporaryBoost_1.gd", "_activeBoostEndTimestamp", 1e300},
      {"Restaurant1TemporaryBoostVideos_1.gd", "_actionsLeft", -1},
      {"Restaurant1TemporaryBoostVideos_1.gd", "_refreshTimestamp", -1},
      {"Restaurant1Bridge_1.gd", "_unlocked", true, false},
      {"Restaurant1MergeTutorial_1.gd", "_isComplete", true, false},
      {"GameState_1.gd", "_currentFirstTimeFlowStep", 999},
      {"GameState_1.gd", "_currentFirstTimeFlowStep", -1},
      {"GameState_1.gd", "_sessionsCount", -1},
      {"GameState_1.gd", "_totalSoftCurrencyEarned", -1e9},
      {"GameState_1.gd", "_daysPlayed", -1},
      {"GameState_1.gd", "_saveTimestamp", 1e15, false},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(std::string(edit.file) + " " + edit.field + " = " + edit.value.dump().substr(0, 40));
    const fs::path folder = Copy(base, "edited");
    // A module that has saved nothing yet gets a file of this one field.
    Json json =
        fs::exists(folder / edit.file) ? Json::parse(ReadFile(folder / edit.file)) : Json{{edit.field, nullptr}};
    std::function<void(Json&)> set = [&](Json& j) {
      if (j.is_object())
        for (auto& [key, value] : j.items()) key == edit.field ? void(value = edit.value) : set(value);
      if (j.is_array())
        for (auto& element : j) set(element);
    };
    set(json);
    WriteFile(folder / edit.file, json.dump());
    const Outcome outcome = Play(folder, edit.mended ? edit.file : "");
    ASSERT_TRUE(outcome.started) << outcome.error << "\n" << outcome.logs;
    EXPECT_TRUE(outcome.logged) << "no warning names the file:\n" << outcome.logs;
    EXPECT_FALSE(fs::exists(folder / (std::string(edit.file) + ".unreadable"))) << outcome.logs;
    const auto owners = Owners(edit.file);
    for (auto& [module, shown] : expected) {
      if (std::any_of(owners.begin(), owners.end(), [&](auto& o) { return module.starts_with(o); })) continue;
      EXPECT_EQ(outcome.progress.count(module) ? outcome.progress.at(module) : "(not shown)", shown) << module << "\n"
                                                                                                     << outcome.logs;
    }
  }
}

// A running season's record with values of the right type that no game could save: energy below zero or past any
// tank, energy last gained long before the epoch or far in the future, experience negative or endless, a level
// feedback off the track, tiers by the ten thousand, dates without end. The game starts on the season of the date,
// every amount within its bounds, and logs no error.
TEST(BadFilesTest, ASeasonRecordWithValuesNoGameCouldSaveStartsTheSeasonOfTheDateWithinItsBounds) {
  const fs::path& base = BaseFolder();
  const std::string file = "SeasonEvents_CurrentEvent_1.gd";
  ASSERT_TRUE(fs::exists(base / file)) << "the base game runs no season";
  auto record = test::SaveKinds().RecordOf(file);
  ASSERT_NE(record, nullptr);
  const std::string bytes = ReadFile(base / file);
  ASSERT_EQ(bytes.starts_with("{") ? DecodeJsonRecord(bytes, *record) : DecodeMsgPackRecord(bytes, *record), "");
  const Json saved = Json::parse(EncodeJsonRecord(*record));
  ASSERT_FALSE(saved["_currentEventSaveData"]["eventGames"].empty()) << saved.dump();
  auto games = [](const char* field, Json value) {
    return [field, value](Json& j) {
      for (auto& game : j["_currentEventSaveData"]["eventGames"]) game[field] = value;
    };
  };
  auto season = [](const char* field, Json value) {
    return [field, value](Json& j) { j["_currentEventSaveData"][field] = value; };
  };
  const struct {
    const char* name;
    std::function<void(Json&)> apply;
  } edits[] = {
      {"energy below zero", games("currentEnergy", -5)},
      {"energy past any tank", games("currentEnergy", 1e300)},
      {"energy last gained before the epoch", games("previousGenerationTime", std::numeric_limits<int64_t>::min())},
      {"energy last gained in the far future", games("previousGenerationTime", std::numeric_limits<int64_t>::max())},
      {"experience negative", season("seasonProgress", -1e9)},
      {"experience endless", season("seasonProgress", 1e300)},
      {"a level feedback past the track", season("lastLevelFeedback", std::numeric_limits<int32_t>::max())},
      {"a level feedback below it", season("lastLevelFeedback", -5)},
      {"ten thousand tiers",
       season("rewardTiers", Json(std::vector<Json>(10000, saved["_currentEventSaveData"]["rewardTiers"][0])))},
      {"dates without end",
       [](Json& j) {
         j["_currentEventBeginDate"] = std::numeric_limits<int64_t>::min();
         j["_currentEventEndDate"] = std::numeric_limits<int64_t>::max();
       }},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.name);
    const fs::path folder = Copy(base, "season");
    Json json = saved;
    edit.apply(json);
    WriteFile(folder / file, json.dump());
    Game game(folder);
    ASSERT_TRUE(game.Line("wait-for NextRestaurantButton") && game.Line("wait 5")) << game.runner->Error();
    ModulesManager* list = game.GetEngine().Service<ScenesManager>().CurrentModulesManager();
    auto* seasons = list ? list->GetModule<SeasonEventsModule>() : nullptr;
    SeasonEvent* current = seasons ? seasons->CurrentEvent() : nullptr;
    ASSERT_NE(current, nullptr) << "no season runs\n" << game.Logs();
    EXPECT_TRUE(current->GetDateRange().InsideRange(seasons->CurrentDate()) && !current->Ended());
    const SeasonProgress& progress = current->GetSeasonProgress();
    EXPECT_TRUE(progress.Level() >= 0 && progress.Level() <= progress.TierAmount()) << progress.Level();
    EXPECT_TRUE(std::isfinite(progress.TotalExperience()) && progress.TotalExperience() >= 0)
        << progress.TotalExperience();
    EXPECT_TRUE(progress.LastLevelFeedback() >= 0 && progress.LastLevelFeedback() <= progress.TierAmount())
        << progress.LastLevelFeedback();
    EXPECT_EQ(current->SeasonRewardTiers().size(), static_cast<size_t>(progress.TierAmount()));
    for (const auto& eventGame : current->EventGames()) {
      const double energy = eventGame->Energy().CurrentValue();
      EXPECT_TRUE(std::isfinite(energy) && energy >= 0 && energy <= eventGame->Energy().MaxValue())
          << eventGame->TypeKey() << " holds " << energy << " energy";
    }
    EXPECT_EQ(Log::ErrorCount(), 0) << game.Logs();
  }
}

// Preferences hold no module's progress: damaged, they are set aside with a warning and every save still counts.
// A remote document is read on the first opening only: damaged, the authored settings stay.
TEST(BadFilesTest, DamagedPreferencesAndRemoteDocumentsLeaveTheSavesAndTheAuthoredSettings) {
  const fs::path& base = BaseFolder();
  std::map<std::string, std::string> expected = Play(Copy(base, "intact"), "").progress;
  const std::string unknownKeys = [] {
    Json keys = Json::object();
    for (int i = 0; i < 40000; ++i) keys["Unknown" + std::to_string(i)] = std::string(40, 'x');
    return keys.dump();
  }();
  struct Document {
    std::string text;
    bool damaged;  // set aside with a warning naming the file
  };
  const std::vector<Document> documents = {
      {"", true},
      {"{\"LastSessionTimestamp\": \"39", true},
      {"\x93\x01\xff junk \x00\x7f", true},
      {"[1, 2, 3]", true},
      {"1e999", true},
      {R"({"LastSessionTimestamp": [1], "MultiManagementSettings": {"a": null}})", false},
      {R"({"Volume": 1e300, "Count": 99999999999, "Small": -1e300, "Text": "\u0000"})", false},
      {R"({"Deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}", true},
      // Kept, it would be read and written whole at every start and every save.
      {unknownKeys, true},
  };
  for (const Document& document : documents) {
    SCOPED_TRACE("preferences " + document.text.substr(0, 80));
    const fs::path folder = Copy(base, "preferences");
    WriteFile(folder / "preferences.json", document.text);
    const Outcome outcome = Play(folder, "");
    ASSERT_TRUE(outcome.started) << outcome.error << "\n" << outcome.logs;
    EXPECT_EQ(outcome.progress, expected) << outcome.logs;
    if (document.damaged) {
      EXPECT_NE(outcome.logs.find("preferences.json"), std::string::npos) << outcome.logs;
      EXPECT_LT(fs::file_size(folder / "preferences.json"), FilePreferences::kMaxBytes);
    }
  }

  const std::string many = [] {
    Json locations = Json::array();
    for (int i = 0; i < 100000; ++i) locations.push_back({{"viewKey", "Restaurant2"}});
    return Json{{"multiManagementLocationsConfig", locations}}.dump();
  }();
  const std::vector<Json> remotes = {
      Json("{"),
      Json::array({1}),
      Json{{"MultiManagementSettings", "{"}},
      Json{{"MultiManagementSettings", R"({"multiManagementLocationsConfig": 5})"}},
      Json{{"MultiManagementSettings", R"({"multiManagementLocationsConfig": [{"viewKey": 7}]})"}},
      Json{{"MultiManagementSettings", R"({"multiManagementLocationsConfig": [{}, {"viewKey": "NoSuchTerm"}]})"}},
      Json{{"MultiManagementSettings", many}},
      Json{{"SpecialImprovementsSettings", "[[[["}, {"TimerActionRewardedSettings", R"({"a": 1e308})"}},
      Json{{"MultiManagementSettings", "[1]"}},
      Json{{"MultiManagementSettings", std::string(100000, '[') + std::string(100000, ']')}},
      Json(R"({"MultiManagementSettings": )" + std::string(100000, '[') + std::string(100000, ']') + "}"),
  };
  for (const Json& remote : remotes) {
    const std::string text = remote.is_string() ? remote.get<std::string>() : remote.dump();
    SCOPED_TRACE("remote configuration " + text.substr(0, 80));
    const fs::path folder = fs::temp_directory_path() / ("brasswick-remote-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteFile(folder / "remote-config.json", text);
    {
      Game game(folder);
      ASSERT_TRUE(game.Line("wait-for NextRestaurantButton")) << game.runner->Error() << "\n" << game.Logs();
      // The authored names stand, but for the entries before a failure, which apply: the long document's first
      // two name the izakaya, and the HUD follows the location's name.
      const bool renamed = text.find("Restaurant2") != std::string::npos;
      EXPECT_TRUE(game.Line(renamed ? "expect RestaurantName Izakaya" : "expect RestaurantName Diner"))
          << game.runner->Error();
      EXPECT_TRUE(game.Line("expect NextRestaurantButton/Label Izakaya")) << game.runner->Error();
    }
    // A document that failed is not kept for the next start, which would fail on it again without the file.
    EXPECT_EQ(ReadFile(folder / "preferences.json").find("MultiManagementSettings"), std::string::npos);
    fs::remove_all(folder);
  }
}

// A write that fails (the disk refuses to grow) is logged and play goes on; once writes work again the game
// saves, and the next start finds what was earned meanwhile.
TEST(BadFilesTest, AFailedWriteIsLoggedAndTheNextOneSavesAgain) {
  const fs::path folder = Copy(BaseFolder(), "full");
  double gems = 0;
  {
    Game game(folder);
    ASSERT_TRUE(game.Line("wait-for NextRestaurantButton"));
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = 16;  // no save fits
    ::setrlimit(RLIMIT_FSIZE, &full);
    const bool played = game.Line("give HardCurrency 1000") && game.Line("away 120") && game.Line("wait 2");
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);
    ASSERT_TRUE(played) << game.runner->Error();
    EXPECT_TRUE(game.Logged("Economy_1.gd")) << "the failed write is not logged:\n" << game.Logs();
    ASSERT_TRUE(game.Line("give HardCurrency 1")) << game.runner->Error();
    std::map<std::string, std::string> progress;
    game.Progress(progress);
    gems = std::stod(progress["Economy"]);
  }
  Game again(folder);
  ASSERT_TRUE(again.Line("wait-for NextRestaurantButton")) << again.runner->Error();
  std::map<std::string, std::string> progress;
  again.Progress(progress);
  EXPECT_EQ(std::stod(progress["Economy"]), gems);
  EXPECT_FALSE(again.Logged("unreadable")) << again.Logs();
}

// The store's own file lost while the saves stay: the next payment is a transaction of its own, granted, and not
// taken for an earlier one that the saves keep as granted.
TEST(BadFilesTest, AStoresFileLostAloneCostsNoLaterPayment) {
  const fs::path folder = fs::temp_directory_path() / ("brasswick-store-file-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const auto buyThePouch = [](Game& game) {
    for (const char* line :
         {"tap Shop/ShopButton", "wait-for Gems/Items/GemsPouch/Buy", "wait 1", "tap Gems/Items/GemsPouch/Buy",
          "wait-for TestStoreSheet/Sheet/Pay", "tap TestStoreSheet/Sheet/Pay", "wait 3"})
      if (!game.Line(line)) return false;
    return true;
  };
  {
    Game game(folder);
    ASSERT_TRUE(game.Line("wait-for NextRestaurantButton") && buyThePouch(game)) << game.runner->Error();
    ASSERT_TRUE(game.Line("expect Buildings/GemPill/Gems 105")) << game.runner->Error();
  }
  ASSERT_TRUE(fs::remove(folder / SandboxStore::kStateFile));
  {
    Game game(folder);
    ASSERT_TRUE(game.Line("wait-for NextRestaurantButton") && buyThePouch(game)) << game.runner->Error();
    EXPECT_TRUE(game.Line("expect Buildings/GemPill/Gems 185")) << game.runner->Error();
  }
  fs::remove_all(folder);
}

// A disk that refuses to grow, for as long as it lives: no save fits.
struct FullDisk {
  rlimit before{};
  void (*signal)(int);
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &before);
    signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    full.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signal);
  }
};

// Writes that fail while the game starts or quits (a full disk, a folder where a save should be): the restaurant
// opens and the game quits normally, each failure logged with its file; the files keep what they held, and once
// the cause is gone the game saves again by itself.
TEST(BadFilesTest, WritesThatFailAtTheStartOrTheQuitAreLoggedAndTriedAgain) {
  for (const bool atStart : {true, false}) {
    for (const bool full : {true, false}) {
      SCOPED_TRACE(std::string(full ? "a full disk" : "a folder in place of GameState_1.gd") +
                   (atStart ? " at the start" : " at the quit"));
      const fs::path folder = Copy(BaseFolder(), "failing");
      std::map<std::string, std::string> before;
      for (const auto& entry : fs::directory_iterator(folder)) before[entry.path().filename()] = ReadFile(entry.path());
      auto block = [&] {
        if (full) return std::make_unique<FullDisk>();
        fs::remove(folder / "GameState_1.gd");
        fs::create_directories(folder / "GameState_1.gd" / "inside");
        return std::unique_ptr<FullDisk>();
      };
      auto unblock = [&](std::unique_ptr<FullDisk>& disk) {
        disk.reset();
        fs::remove_all(folder / "GameState_1.gd");
      };
      std::unique_ptr<FullDisk> disk;
      {
        if (atStart) disk = block();
        Game game(folder);
        ASSERT_TRUE(game.Line("wait-for NextRestaurantButton")) << game.runner->Error() << "\n" << game.Logs();
        EXPECT_TRUE(game.Line("give HardCurrency 5") && game.Line("wait 1")) << game.runner->Error();
        if (atStart) {
          EXPECT_TRUE(game.Logged("GameState_1.gd")) << game.Logs();
          unblock(disk);
          // Tried again a few seconds later: then every file is whole again.
          EXPECT_TRUE(game.Line("wait 12")) << game.runner->Error();
          // The try again may still be on its worker, however fast the frames ran.
          game.GetEngine().Service<SaveFiles>().WaitAll();
          EXPECT_TRUE(game.GetEngine().Service<SaveFiles>().Failing().empty()) << game.Logs();
          EXPECT_FALSE(ReadFile(folder / "GameState_1.gd").empty());
        } else {
          game.GetEngine().Service<SaveFiles>().WaitAll();
          before.clear();
          for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) before[entry.path().filename()] = ReadFile(entry.path());
          disk = block();
        }
      }  // the quit, which must not abort
      if (!atStart) {
        // Every file that could not be written holds what it held before.
        // The notifications stand-in's schedule is the device's, not a save: emptied by the quit's cancel, it is
        // small enough to fit even this disk.
        for (const auto& [name, bytes] : before)
          if (name != "GameState_1.gd" && name != ".instance-lock" && name != FileNotifications::kScheduleFile) {
            EXPECT_TRUE(full ? ReadFile(folder / name) == bytes : !ReadFile(folder / name).empty()) << name;
          }
        unblock(disk);
      }
      Game again(folder);
      EXPECT_TRUE(again.Line("wait-for NextRestaurantButton")) << again.runner->Error();
      EXPECT_FALSE(again.Logged("unreadable")) << again.Logs();
    }
  }
}

// A link in the data folder is never followed: a save or the preferences planted as one are set aside unread, and
// what they point to stays as it was.
TEST(BadFilesTest, SavesAreNotReadThroughLinks) {
  for (const std::string file : {"Restaurant1Generators_1.gd", "preferences.json"}) {
    SCOPED_TRACE(file);
    const fs::path folder = Copy(BaseFolder(), "linked");
    const fs::path outside = folder.string() + "-outside";
    fs::remove_all(outside);
    fs::create_directories(outside);
    fs::rename(folder / file, outside / file);
    const std::string target = ReadFile(outside / file);
    fs::create_symlink(outside / file, folder / file);
    const Outcome outcome = Play(folder, "");
    ASSERT_TRUE(outcome.started) << outcome.error << "\n" << outcome.logs;
    EXPECT_NE(outcome.logs.find(file), std::string::npos) << outcome.logs;
    EXPECT_FALSE(fs::is_symlink(folder / file));
    EXPECT_TRUE(fs::is_symlink(folder / (file + (file.ends_with(".gd") ? ".unreadable" : ".damaged"))));
    if (file.ends_with(".gd")) {
      EXPECT_EQ(outcome.progress.count("Restaurant1Generators"), 1u);
    }
    EXPECT_EQ(ReadFile(outside / file), target);
    fs::remove_all(outside);
  }
}

// No save holds a value that its own load would call damaged: timers stop at zero, and one that runs only while
// a slot unlocks is zero otherwise, however long the player stays away.
TEST(BadFilesTest, NoSaveHoldsANegativeTime) {
  const fs::path folder = Copy(BaseFolder(), "times");
  {
    Game game(folder);
    ASSERT_TRUE(game.Line("wait-for NextRestaurantButton")) << game.runner->Error();
    ModulesManager* list = game.GetEngine().Service<ScenesManager>().CurrentModulesManager();
    auto* buildings = list ? list->GetModule<BuildingsModule>() : nullptr;
    ASSERT_TRUE(buildings && buildings->Controller() && !buildings->Controller()->Buildings().empty());
    BuildingController& workshop = *buildings->Controller()->Buildings()[0];
    ASSERT_TRUE(game.Line("give Restaurant1SoftCurrency 1e9") && game.Line("give HardCurrency 1000"));
    // The yard lies beyond the bridge.
    auto* bridge = list->GetModule<BridgeModule>();
    ASSERT_TRUE(bridge && bridge->Controller());
    bridge->Controller()->Purchase();
    ASSERT_TRUE(game.Line("wait 1"));
    ASSERT_TRUE(workshop.Purchase());
    // Left finished and not collected, with the game away for a while and started again twice.
    for (const char* line : {"wait 100", "away 600", "restart 600", "wait-for NextRestaurantButton", "restart 600",
                             "wait-for NextRestaurantButton", "away 5"})
      ASSERT_TRUE(game.Line(line)) << line << ": " << game.runner->Error();
    EXPECT_FALSE(game.Logged("mended")) << game.Logs();
  }
  std::function<void(const Json&, const std::string&)> nonNegative = [&](const Json& json, const std::string& file) {
    if (json.is_object()) {
      for (auto& [key, value] : json.items()) {
        if (key.find("Time") != std::string::npos && value.is_number() && key != "_saveTimestamp") {
          EXPECT_GE(value.get<double>(), 0) << file << " " << key;
        }
        nonNegative(value, file);
      }
    } else if (json.is_array()) {
      for (auto& element : json) nonNegative(element, file);
    }
  };
  for (const char* file : {"Restaurant1Generators_1.gd", "Restaurant2Generators_1.gd", "Restaurant1Buildings_1.gd"})
    nonNegative(Json::parse(ReadFile(folder / file)), file);
  const Json lines = Json::parse(ReadFile(folder / "Restaurant1Generators_1.gd"));
  for (auto& line : lines["_generators"])
    if (!line["_unlockingSlot"].get<bool>()) {
      EXPECT_EQ(line["_remainingSlotUnlockTime"].get<double>(), 0);
    }
}

// A content file that is broken names itself in the log, and the start gives up instead of hanging.
TEST(BadFilesTest, ABrokenContentFileGivesItsErrorAndNoHang) {
  const fs::path overlay = fs::temp_directory_path() / ("brasswick-broken-content-" + std::to_string(::getpid()));
  for (const char* broken : {"assets:\n  Economy:\n    type: EconomyModule\n    _settings: [unclosed\n",
                             "assets:\n  Economy: {type: NoSuchModuleType}\n", "\t\x01 not yaml: [\n"}) {
    SCOPED_TRACE(broken);
    fs::remove_all(overlay);
    fs::create_directories(overlay / "primitives" / "economy");
    WriteFile(overlay / "primitives" / "economy" / "Economy.yaml", broken);
    PlaytestOptions options;
    options.app.contentDir = BRASSWICK_CONTENT_DIR;
    options.app.testContentDir = overlay;
    std::vector<std::string> logs;
    auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) logs.push_back(line);
    });
    const auto start = std::chrono::steady_clock::now();
    {
      std::ostringstream out, err;
      PlaytestRunner runner(options, out, err);
      runner.Line("wait-for NextRestaurantButton");
    }
    Log::SetSink(previous);
    Log::ResetErrorCount();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
    std::string all;
    for (auto& line : logs) all += line + "\n";
    EXPECT_NE(all.find("Economy.yaml"), std::string::npos) << all;
  }
  fs::remove_all(overlay);
}
