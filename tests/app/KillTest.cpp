// The game killed at random moments of play that saves: afterwards every save file holds either the record it held
// before or one the game was writing when it died, reads whole as a record of its kind, and the next game starts on
// them without an error and clears what the killed writes left. A change that spans files (a purchase) is whole
// or absent once its journal is finished, as the next start does; a payment killed as the store finishes it is
// granted exactly once. BRASSWICK_KILLS sets the count.
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "ReachRestaurant.h"
#include "SaveKinds.h"
#include "app/PlaytestRunner.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/ManualClock.h"
#include "framework/locations/MultiManagementModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/persistence/RecordCodec.h"
#include "framework/persistence/SaveFiles.h"
#include "framework/scenes/ScenesManager.h"
#include "liveops/spinwheel/SpinWheelModule.h"
#include "managers/GeneratorManagerController.h"
#include "managers/GeneratorManagersController.h"
#include "managers/GeneratorManagersModule.h"
#include "managers/ManagerContentPacksModule.h"
#include "monetisation/deals/DealsModule.h"
#include "monetisation/rateus/RateUsModule.h"
#include "monetisation/store/InAppPurchasesModule.h"
#include "monetisation/store/StoreInAppPurchasesProvider.h"
#include "platform/ForwardingFiles.h"
#include "platform/LifeCycle.h"
#include "platform/desktop/DataFolderFiles.h"
#include "platform/desktop/SandboxStore.h"
#include "production/boost/TemporaryBoostController.h"
#include "production/boost/TemporaryBoostModule.h"
#include "production/bridge/BridgeController.h"
#include "production/bridge/BridgeModule.h"
#include "production/buildings/BuildingModel.h"
#include "production/buildings/BuildingsController.h"
#include "production/buildings/BuildingsModule.h"
#include "production/module/MergeableGeneratorsModule.h"
#include "seasons/domain/SeasonEvent.h"
#include "seasons/domain/SeasonEventsModule.h"
#include "shop/CurrencyPack.h"
#include "shop/ShopModule.h"
#include "shop/TimeJump.h"

using namespace bw;
namespace fs = std::filesystem;

namespace {

PlaytestOptions Options(const fs::path& data, uint64_t seed) {
  PlaytestOptions options = test::ShippedOptions(data);
  options.app.seed = seed;
  return options;
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}

// Names a file's content in the journal; "-" is no file at all.
std::string Digest(const std::optional<std::string>& bytes) {
  if (!bytes) return "-";
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : *bytes) hash = (hash ^ c) * 1099511628211ull;
  return fmt::format("{:016x}:{}", hash, bytes->size());
}

// An empty data folder of its own for this test process.
fs::path FreshDataFolder(const std::string& name) {
  const fs::path data = fs::temp_directory_path() / ("brasswick-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  return data;
}

// Plays `game`, which never returns, in a forked child while the parent does `meanwhile` with the child's id, and
// waits for it: a success only when SIGKILL ended it, not an exit or a crash of its own.
testing::AssertionResult KilledInAChild(const std::function<void()>& game,
                                        const std::function<void(pid_t)>& meanwhile = {}) {
  const pid_t child = ::fork();
  if (child < 0) return testing::AssertionFailure() << "no child could be forked";
  if (child == 0) {
    game();
    ::_exit(1);
  }
  if (meanwhile) meanwhile(child);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the child ended with status " << status;
}

// The next game starts on what a kill left and reaches the restaurant without logging an error.
void ExpectACleanStart(const fs::path& data, uint64_t seed) {
  Log::ResetErrorCount();
  {
    auto previous = Log::SetSink([](LogLevel, const std::string&) {});
    std::ostringstream out, err;
    PlaytestRunner runner(Options(data, seed), out, err);
    EXPECT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
    Log::SetSink(previous);
  }
  EXPECT_EQ(Log::ErrorCount(), 0);
  Log::ResetErrorCount();
}

// The data folder's files as the killed game sees them, with each change noted in a journal before it starts and
// after it ends: the parent then knows what every file may hold after the kill.
class JournaledFiles final : public test::ForwardingFiles {
 public:
  JournaledFiles(std::unique_ptr<FileSystem> files, int journal)
      : ForwardingFiles(std::move(files)), _journal(journal) {}
  bool Write(const std::string& path, std::string_view data) override {
    const std::string digest = Digest(std::string(data));
    // A journal names the files of its change and what each will hold.
    if (path.ends_with(SaveFiles::kJournalSuffix))
      if (auto files = DecodeSaveJournal(data)) {
        std::string lines;
        for (const auto& [file, bytes] : *files)
          lines += fmt::format("change {} {} {}\n", digest, Digest(bytes), Relative(file));
        Append(lines);
      }
    Note("begin", path, digest);
    const bool ok = Inner().Write(path, data);
    Note(ok ? "end" : "failed", path, digest);
    return ok;
  }
  bool Copy(const std::string& from, const std::string& to) override {
    auto data = Inner().Read(from);
    return data && Write(to, *data);
  }
  bool Move(const std::string& from, const std::string& to) override {
    const std::string digest = Digest(Inner().Read(from));
    Note("begin", to, digest);
    Note("begin", from, "-");
    const bool ok = Inner().Move(from, to);
    Note(ok ? "end" : "failed", to, digest);
    Note(ok ? "end" : "failed", from, "-");
    return ok;
  }
  bool Delete(const std::string& path) override {
    Note("begin", path, "-");
    const bool ok = Inner().Delete(path);
    Note(ok ? "end" : "failed", path, "-");
    return ok;
  }

 private:
  std::string Relative(const std::string& path) const {
    return (Root() / path).lexically_normal().lexically_relative(Root()).string();
  }
  void Note(const char* what, const std::string& path, const std::string& digest) {
    Append(fmt::format("{} {} {}\n", what, digest, Relative(path)));
  }
  // One write of whole lines on an appending descriptor: lines of several threads never mix.
  void Append(const std::string& lines) {
    [[maybe_unused]] const ssize_t written = ::write(_journal, lines.data(), lines.size());
  }
  int _journal;
};

// What each file may hold: the content of its last finished write, and that of writes begun and not finished;
// and the changes of several files under way: their journal was begun and is not deleted yet.
struct Expected {
  struct Change {
    std::map<std::string, std::string> files;   // what the change writes
    std::map<std::string, std::string> before;  // what they held when its journal was begun
  };
  std::map<std::string, std::string> held;
  std::map<std::string, std::set<std::string>> begun;
  std::map<std::string, std::map<std::string, std::string>> changes;  // by their journal's digest
  std::map<std::string, Change> underway;                             // by their journal's path
  size_t read = 0;                                                    // lines of the journal applied

  void Apply(const std::string& journal) {
    std::istringstream lines(journal);
    size_t index = 0;
    // The last line may be cut short by the kill: only whole lines count.
    for (std::string text; std::getline(lines, text) && !lines.eof(); ++index) {
      if (index < read) continue;
      read = index + 1;
      std::istringstream line(text);
      std::string what, digest, path;
      line >> what >> digest;
      std::getline(line >> std::ws, path);
      if (what == "change") {
        // "change JOURNAL FILE PATH": digest is the journal's, path the rest of the line.
        std::string file;
        std::istringstream rest(path);
        rest >> file;
        std::getline(rest >> std::ws, path);
        changes[digest][path] = file;
        continue;
      }
      const bool journal = path.ends_with(SaveFiles::kJournalSuffix);
      if (what == "begin") {
        begun[path].insert(digest);
        if (journal && changes.count(digest)) {
          Change& change = underway[path];
          change.files = changes[digest];
          for (const auto& [file, content] : change.files) change.before[file] = Held(file);
        }
      } else {
        begun[path].erase(digest);
        if (what == "end") held[path] = digest;
        // A journal that failed to be written, or was deleted once its files landed, holds no change any more.
        if (journal && (what == "failed" ? changes.count(digest) > 0 : digest == "-")) underway.erase(path);
      }
    }
  }
  std::string Held(const std::string& path) const { return held.count(path) ? held.at(path) : "-"; }
};

// Why the file does not hold a whole record of its kind, or nothing.
std::string Unreadable(const test::SaveKinds& kinds, const std::string& name, const std::string& bytes) {
  if (name == "preferences.json") {
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object()) return "not a JSON object";
    for (const auto& [key, value] : json.items())
      if (!value.is_number() && !value.is_string()) return key + " holds no preference type";
    return "";
  }
  auto record = kinds.RecordOf(name);
  if (!record) return "a save file of no known kind";
  return bytes.starts_with("{") ? DecodeJsonRecord(bytes, *record) : DecodeMsgPackRecord(bytes, *record);
}

template <class T>
T* Find(PlaytestRunner& runner) {
  ModulesManager* list = runner.App().GetEngine().Service<ScenesManager>().CurrentModulesManager();
  for (Module* module : list ? list->Modules() : std::vector<Module*>{})
    if (auto* found = dynamic_cast<T*>(module)) return found;
  return nullptr;
}

struct Purchase {
  const char* name;
  const char* file;  // written with the economy's, or null for a purchase that keeps a single file
  std::function<bool()> buy;
};

// Every kind of purchase the first restaurant offers, each made as its button makes it; settled, when given, runs
// once what a purchase needs first (a manager's tokens) is granted.
std::vector<Purchase> Purchases(PlaytestRunner& runner, std::function<void()> settled = {}) {
  auto line = [&runner](int index) -> MergeableGeneratorController* {
    auto* production = Find<MergeableGeneratorsModule>(runner);
    auto* controller = production ? production->Controller() : nullptr;
    return controller && index < static_cast<int>(controller->Generators().size()) ? controller->Generators()[index]
                                                                                   : nullptr;
  };
  auto building = [&runner]() -> BuildingController* {
    auto* buildings = Find<BuildingsModule>(runner);
    auto* controller = buildings ? buildings->Controller() : nullptr;
    return controller && !controller->Buildings().empty() ? controller->Buildings()[0] : nullptr;
  };
  return {
      {"a line", "Restaurant1Generators_1.gd", [=, &runner] { return line(0) && line(0)->PurchaseUnlock(); }},
      {"an item", "Restaurant1Generators_1.gd", [=, &runner] { return line(0) && line(0)->TryBuyItem(); }},
      {"a base level", "Restaurant1Generators_1.gd",
       [=, &runner] { return line(0) && line(0)->TryPurchaseBaseLevel(); }},
      {"a slot", "Restaurant1Generators_1.gd", [=, &runner] { return line(0) && line(0)->BuySlot(); }},
      {"the bridge", "Restaurant1Bridge_1.gd",
       [=, &runner] {
         auto* bridge = Find<BridgeModule>(runner);
         if (!bridge || !bridge->Controller()) return false;
         bridge->Controller()->Purchase();
         return bridge->Controller()->Unlocked();
       }},
      {"a building", "Restaurant1Buildings_1.gd", [=, &runner] { return building() && building()->Purchase(); }},
      {"a building's wait", "Restaurant1Buildings_1.gd",
       [=, &runner] {
         if (!building()) return false;
         building()->PurchaseSkipTime();
         return building()->RemainingUpgradeTime() <= 0;
       }},
      {"a manager's level", "Restaurant1Managers_1.gd",
       [=, &runner] {
         auto* managers = Find<GeneratorManagersModule>(runner);
         auto* controller = managers ? managers->Controller() : nullptr;
         if (!controller || controller->Managers().empty()) return false;
         GeneratorManagerController* manager = controller->Managers()[0];
         manager->AddTokens(1000);
         if (settled) settled();
         return manager->TryPurchaseLevel();
       }},
      {"a content pack", "Restaurant1Managers_1.gd",
       [=, &runner] {
         auto* packs = Find<ManagerContentPacksModule>(runner);
         auto* controller = packs ? packs->Controller() : nullptr;
         if (!controller) return false;
         for (ManagerContentPack* pack : controller->ActiveContentPacks())
           if (!pack->PurchaseWithAds()) return controller->PurchaseContentPack(*pack) != nullptr;
         return false;
       }},
      {"a deal", "Deals_1.gd",
       [=, &runner] {
         // What a paid store answer runs: the grant and the deal's count.
         auto* deals = Find<DealsModule>(runner);
         auto* controller = deals ? deals->Controller() : nullptr;
         if (!controller || controller->ActiveDeals().empty()) return false;
         controller->ActiveDeals().front()->RedeemDeal();
         return true;
       }},
      {"a restaurant", "MultiManagement_1.gd",
       [=, &runner] {
         auto* locations = Find<MultiManagementModule>(runner);
         return locations && locations->Controller() && locations->Controller()->TryBuyNextLocation();
       }},
      {"a tier skip", "SeasonEvents_CurrentEvent_1.gd",
       [=, &runner] {
         auto* seasons = Find<SeasonEventsModule>(runner);
         SeasonEvent* season = seasons ? seasons->CurrentEvent() : nullptr;
         return season && season->GetSkipTier().Purchase();
       }},
      {"the pass", nullptr,
       [=, &runner] {
         // What a paid store answer runs.
         auto* seasons = Find<SeasonEventsModule>(runner);
         SeasonEvent* season = seasons ? seasons->CurrentEvent() : nullptr;
         if (!season || season->GetSeasonPass().Obtained()) return false;
         season->GetSeasonPass().Obtain();
         return true;
       }},
      {"a time jump", nullptr,
       [=, &runner] {
         auto* shop = Find<ShopModule>(runner);
         if (!shop || !shop->Controller() || !shop->Settings() || shop->Settings()->TimeJumps().empty()) return false;
         return shop->Controller()->PurchaseTimeJump(*shop->Settings()->TimeJumps().front()) > 0;
       }},
      {"a gem pack", nullptr,
       [=, &runner] {
         // What a paid store answer runs.
         auto* shop = Find<ShopModule>(runner);
         if (!shop || !shop->Settings() || shop->Settings()->HardCurrencyPacks().empty()) return false;
         ShopController::GrantCurrencyPack(&runner.App().GetEngine(), *shop->Settings()->HardCurrencyPacks().front());
         return true;
       }},
  };
}

// Plays until killed: rich enough to buy, merge and travel, with aways and restarts that save, and between bursts of
// random taps a purchase of each kind in a random order.
// `playing` hears a byte once the game is rich and in the restaurant.
[[noreturn]] void PlayUntilKilled(const fs::path& data, const fs::path& journal, uint64_t seed, int playing) {
  auto quiet = Log::SetSink([](LogLevel, const std::string&) {});
  const int fd = ::open(journal.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  PlaytestOptions options = Options(data, seed);
  options.app.wrapFiles = [fd](std::unique_ptr<FileSystem> files) {
    return std::make_unique<JournaledFiles>(std::move(files), fd);
  };
  std::ostringstream out, err;
  PlaytestRunner runner(options, out, err);
  test::ReachRestaurant(runner);
  for (const char* currency : {"Restaurant1SoftCurrency", "Restaurant2SoftCurrency", "Restaurant3SoftCurrency"})
    runner.Line(std::string("give ") + currency + " 1e12");
  runner.Line("give HardCurrency 1e6");
  const char ready = 1;
  (void)!::write(playing, &ready, 1);
  ::close(playing);
  std::mt19937 random(static_cast<unsigned>(seed));
  for (;;) {
    std::vector<Purchase> purchases = Purchases(runner);
    std::shuffle(purchases.begin(), purchases.end(), random);
    for (const Purchase& purchase : purchases) {
      purchase.buy();
      runner.Line("wait 0.1");
    }
    // Random taps seldom reach a boost, whose file saves at each one.
    if (ModulesManager* list = (runner.App().GetEngine()).Service<ScenesManager>().CurrentModulesManager())
      for (Module* module : list->Modules())
        if (auto* boost = dynamic_cast<TemporaryBoostModule*>(module); boost && boost->Controller())
          boost->Controller()->AddActiveBoost(60);
    runner.Line("monkey 100");
  }
}

}  // namespace

TEST(KillTest, EverySaveHoldsTheOldOrTheNewRecordAfterAKillAtAnyMoment) {
  const char* count = std::getenv("BRASSWICK_KILLS");
  const int kills = count ? std::atoi(count) : 12;
  const fs::path data = FreshDataFolder("kills");
  const fs::path journal = data.string() + ".journal";
  fs::remove(journal);
  std::mt19937 random(static_cast<unsigned>(kills));
  const test::SaveKinds saveKinds;
  ASSERT_GT(saveKinds.Count(), 0u) << "the content names no module with a save file";
  Expected expected;
  std::set<std::string> kinds;
  int during = 0;                      // files that a kill met while they were being written
  size_t changes = 0, changesMet = 0;  // changes of several files written, and those a kill met under way
  for (int kill = 0; kill < kills; ++kill) {
    // From the first frames (the start-up writes too) to some seconds of play; every other kill counts from the
    // moment the game plays, so a slow start (a sanitized build) still meets the purchases.
    const auto delay = std::uniform_int_distribution<int>(50, 4000)(random);
    const bool fromPlay = kill % 2 == 1;
    int playing[2];
    ASSERT_EQ(::pipe(playing), 0);
    pid_t child = 0;
    const auto killed = KilledInAChild(
        [&] {
          ::close(playing[0]);
          PlayUntilKilled(data, journal, static_cast<uint64_t>(kill + 1), playing[1]);
        },
        [&](pid_t pid) {
          child = pid;
          ::close(playing[1]);
          if (fromPlay) {
            pollfd ready{playing[0], POLLIN, 0};
            ::poll(&ready, 1, 300'000);
          }
          ::usleep(static_cast<useconds_t>(delay) * 1000);
          ::kill(pid, SIGKILL);
        });
    ::close(playing[0]);  // open till now, or the child's signal would meet a closed pipe and end it
    ASSERT_TRUE(killed) << "the game ended by itself before kill " << kill;

    SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(delay) + " ms");
    expected.Apply(ReadFile(journal).value_or(""));
    std::set<std::string> paths;
    for (const auto& [path, digest] : expected.held) paths.insert(path);
    for (const auto& [path, digests] : expected.begun) paths.insert(path);
    for (const auto& entry : fs::directory_iterator(data)) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.ends_with(".unreadable") || name.ends_with(".damaged")) << name << " was set aside";
      // A killed write leaves its temporary file: the next start clears it, so only the last game's may stay.
      if (name.ends_with(".partial")) {
        const std::string writer = fmt::format(".{}-", child);
        EXPECT_NE(name.find(writer), std::string::npos) << name << " outlived a start";
        continue;
      }
      if (name.ends_with(".gd") || name == "preferences.json") paths.insert(name);
    }
    for (const std::string& path : paths) {
      const auto bytes = ReadFile(data / path);
      const std::string now = Digest(bytes);
      auto& begun = expected.begun[path];
      EXPECT_TRUE(now == expected.Held(path) || begun.count(now))
          << path << " holds " << now << ", neither the old record " << expected.Held(path) << " nor one of the "
          << begun.size() << " being written";
      if (begun.count(now) && now != expected.Held(path)) ++during;
      if (bytes && (path.ends_with(".gd") || path == "preferences.json")) {
        EXPECT_EQ(Unreadable(saveKinds, path, *bytes), "") << path;
        kinds.insert(path.substr(0, path.rfind('_')));
      }
    }
    // The next start finishes the journals first: then each change under way is whole, or absent.
    {
      auto quiet = Log::SetSink([](LogLevel, const std::string&) {});
      DataFolderFiles files(data);
      FinishSaveJournals(files);
      Log::SetSink(quiet);
    }
    for (const auto& [journal, change] : expected.underway) {
      size_t whole = 0, absent = 0;
      std::string held;
      for (const auto& [file, digest] : change.files) {
        const std::string now = Digest(ReadFile(data / file));
        whole += now == digest;
        absent += now == change.before.at(file);
        held += " " + file + (now == digest ? " (new)" : now == change.before.at(file) ? " (old)" : " (other)");
      }
      EXPECT_TRUE(whole == change.files.size() || absent == change.files.size())
          << "the change of " << journal << " is neither whole nor absent:" << held;
      ++changesMet;
    }
    // A finished journal may have written a file whose own write the killed game never began, even a new one:
    // it is followed too, or the next kill would find it holding what no write of its own put there.
    for (const auto& [journal, change] : expected.underway)
      for (const auto& [file, digest] : change.files) paths.insert(file);
    expected.underway.clear();
    // What each file holds now is what the next game starts from.
    for (const std::string& path : paths) {
      expected.held[path] = Digest(ReadFile(data / path));
      expected.begun[path].clear();
    }
    changes += expected.changes.size();
    expected.changes.clear();
  }
  EXPECT_TRUE(kinds.count("Economy")) << "the kills never met play that saves";
  EXPECT_GT(changes, 0u) << "the kills never met a purchase";
  std::string names;
  for (const auto& kind : kinds) names += " " + kind;
  std::cout << "[ KILLS    ] " << kills << " kills; " << during << " files caught in a write; " << changes
            << " changes of several files, " << changesMet << " met under way; files of" << names << "\n";
  // And the game starts on what the last kill left, logging no error, and clears the killed writes' leftovers.
  ExpectACleanStart(data, 99);
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_FALSE(entry.path().filename().string().ends_with(".partial")) << entry.path().filename();
  fs::remove_all(data);
  fs::remove(journal);
}

namespace {

// The data folder's files, keeping the files of each change that went through a journal.
class ChangeRecorder final : public test::ForwardingFiles {
 public:
  ChangeRecorder(std::unique_ptr<FileSystem> files, std::vector<std::set<std::string>>& changes)
      : ForwardingFiles(std::move(files)), _changes(changes) {}
  bool Write(const std::string& path, std::string_view data) override {
    if (path.ends_with(SaveFiles::kJournalSuffix))
      if (auto files = DecodeSaveJournal(data)) {
        std::set<std::string> names;
        for (const auto& [file, bytes] : *files) names.insert(fs::path(file).filename().string());
        std::lock_guard lock(_mutex);
        _changes.push_back(std::move(names));
      }
    return Inner().Write(path, data);
  }

 private:
  std::vector<std::set<std::string>>& _changes;
  std::mutex _mutex;
};

}  // namespace

// Each purchase writes the price paid and what it bought as one change: the economy and the module's own file
// go through one journal, so a kill between them cannot leave one without the other.
TEST(KillTest, EachPurchaseWritesItsFilesAsOneChange) {
  const fs::path data = FreshDataFolder("purchases");
  std::vector<std::set<std::string>> changes;
  PlaytestOptions options = Options(data, 5);
  options.app.wrapFiles = [&changes](std::unique_ptr<FileSystem> files) {
    return std::make_unique<ChangeRecorder>(std::move(files), changes);
  };
  std::ostringstream out, err;
  PlaytestRunner runner(options, out, err);
  ASSERT_TRUE(test::ReachRestaurant(runner)) << runner.Error();
  for (const char* line :
       {"give Restaurant1SoftCurrency 1e12", "give Restaurant1UpgradeCurrency 1e6", "give HardCurrency 1e6", "wait 1"})
    ASSERT_TRUE(runner.Line(line)) << runner.Error();
  const std::vector<Purchase> purchases = Purchases(runner, [&] {
    runner.App().GetEngine().Service<SaveFiles>().WaitAll();
    changes.clear();
  });
  for (const Purchase& purchase : purchases) {
    if (!purchase.file) continue;
    SCOPED_TRACE(purchase.name);
    runner.App().GetEngine().Service<SaveFiles>().WaitAll();
    changes.clear();
    ASSERT_TRUE(purchase.buy()) << "the purchase was refused";
    runner.App().GetEngine().Service<SaveFiles>().WaitAll();
    const std::set<std::string> together = {"Economy_1.gd", purchase.file};
    EXPECT_TRUE(std::any_of(
        changes.begin(), changes.end(),
        [&](auto& change) { return std::includes(change.begin(), change.end(), together.begin(), together.end()); }))
        << "no change wrote " << purchase.file << " with the economy";
    ASSERT_TRUE(runner.Line("wait 0.5")) << runner.Error();
  }
}

namespace {

// The data folder's files, killing the game once the first file of a journalled change has landed: the kill
// that splits a purchase, met every time rather than now and then.
class DiesInsideAChange final : public test::ForwardingFiles {
 public:
  DiesInsideAChange(std::unique_ptr<FileSystem> files, const std::atomic<bool>& armed)
      : ForwardingFiles(std::move(files)), _armed(armed) {}
  bool Write(const std::string& path, std::string_view data) override {
    const bool journal = path.ends_with(SaveFiles::kJournalSuffix);
    const bool ok = Inner().Write(path, data);
    if (_armed && journal) _inside = true;
    if (_inside && !journal) ::raise(SIGKILL);
    return ok;
  }

 private:
  const std::atomic<bool>& _armed;
  bool _inside = false;
};

[[noreturn]] void BuyARestaurantAndDie(const fs::path& data) {
  auto quiet = Log::SetSink([](LogLevel, const std::string&) {});
  static std::atomic<bool> armed = false;
  PlaytestOptions options = Options(data, 3);
  options.app.wrapFiles = [](std::unique_ptr<FileSystem> files) {
    return std::make_unique<DiesInsideAChange>(std::move(files), armed);
  };
  std::ostringstream out, err;
  PlaytestRunner runner(options, out, err);
  if (!test::ReachRestaurant(runner) || !runner.Line("give Restaurant1SoftCurrency 1e12") || !runner.Line("wait 1"))
    ::_exit(2);
  runner.App().GetEngine().Service<SaveFiles>().WaitAll();
  armed = true;
  auto* locations = Find<MultiManagementModule>(runner);
  if (!locations || !locations->Controller() || !locations->Controller()->TryBuyNextLocation()) ::_exit(3);
  runner.App().GetEngine().Service<SaveFiles>().WaitAll();
  ::_exit(4);  // the purchase wrote no journalled change
}

}  // namespace

// Killed after the purchase's first file landed and before its second: the folder holds one file new and one
// old, and the next start completes the change from its journal, so the restaurant is owned and paid for.
TEST(KillTest, APurchaseKilledBetweenItsFilesIsWholeAtTheNextStart) {
  const fs::path data = FreshDataFolder("split");
  ASSERT_TRUE(KilledInAChild([&] { BuyARestaurantAndDie(data); })) << "the game was not killed inside the purchase";

  std::vector<std::pair<std::string, std::string>> change;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().string().ends_with(SaveFiles::kJournalSuffix))
      change = DecodeSaveJournal(ReadFile(entry.path()).value_or("")).value_or(change);
  ASSERT_FALSE(change.empty()) << "no journal of the purchase was left";
  std::set<std::string> files;
  size_t landed = 0;
  for (const auto& [file, bytes] : change) {
    files.insert(file);
    landed += ReadFile(data / file) == bytes;
  }
  EXPECT_TRUE(files.count("Economy_1.gd") && files.count("MultiManagement_1.gd"));
  EXPECT_EQ(landed, 1u) << "the kill should split the change";

  Log::ResetErrorCount();
  {
    auto previous = Log::SetSink([](LogLevel, const std::string&) {});
    std::ostringstream out, err;
    PlaytestRunner runner(Options(data, 4), out, err);
    const bool started = test::ReachRestaurant(runner);
    auto* locations = Find<MultiManagementModule>(runner);
    auto* economy = Find<EconomyModule>(runner);
    auto* settings = economy ? economy->Settings() : nullptr;
    auto* coins = settings ? settings->GetCurrency("Restaurant1SoftCurrency") : nullptr;
    Log::SetSink(previous);
    ASSERT_TRUE(started && locations && locations->Controller() && coins) << runner.Error();
    EXPECT_EQ(locations->Controller()->LastUnlockedIndex(), 1) << "the restaurant bought is not owned";
    EXPECT_LT(coins->Value(), 1e12) << "the restaurant bought is not paid for";
  }
  EXPECT_EQ(Log::ErrorCount(), 0);
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_FALSE(entry.path().string().ends_with(SaveFiles::kJournalSuffix)) << entry.path().filename();
  fs::remove_all(data);
}

namespace {

// The data folder's files, killing the game as the store finishes a payment: just before its own file loses the
// open transaction, or just after. Either side of that write, the payment must be granted exactly once.
class DiesAtTheStoresFinish final : public test::ForwardingFiles {
 public:
  DiesAtTheStoresFinish(std::unique_ptr<FileSystem> files, bool afterTheWrite)
      : ForwardingFiles(std::move(files)), _after(afterTheWrite) {}
  bool Write(const std::string& path, std::string_view data) override {
    bool finishing = false;
    if (path == SandboxStore::kStateFile) {
      // Each line of the file is a receipt or an open transaction.
      const auto holdsOpen = [](std::string_view text) {
        return text.starts_with("open ") || text.find("\nopen ") != std::string_view::npos;
      };
      finishing = holdsOpen(Inner().Read(path).value_or("")) && !holdsOpen(data);
    }
    if (finishing && !_after) ::raise(SIGKILL);
    const bool ok = Inner().Write(path, data);
    if (finishing) ::raise(SIGKILL);
    return ok;
  }

 private:
  bool _after;
};

constexpr const char* kBuyThePouch[] = {"tap Shop/ShopButton", "wait-for Gems/Items/GemsPouch/Buy", "wait 1",
                                        "tap Gems/Items/GemsPouch/Buy"};

[[noreturn]] void PayForGemsAndDie(const fs::path& data, bool afterTheWrite) {
  auto quiet = Log::SetSink([](LogLevel, const std::string&) {});
  PlaytestOptions options = Options(data, 6);
  options.app.wrapFiles = [afterTheWrite](std::unique_ptr<FileSystem> files) {
    return std::make_unique<DiesAtTheStoresFinish>(std::move(files), afterTheWrite);
  };
  std::ostringstream out, err;
  PlaytestRunner runner(options, out, err);
  if (!test::ReachRestaurant(runner) || !runner.Line("expect Buildings/GemPill/Gems 25")) ::_exit(2);
  for (const char* line : kBuyThePouch)
    if (!runner.Line(line)) ::_exit(3);
  if (!runner.Line("wait-for TestStoreSheet/Sheet/Pay") || !runner.Line("tap TestStoreSheet/Sheet/Pay")) ::_exit(4);
  // The grant is written on a worker thread in real time while the virtual clock runs far ahead, so the wait
  // gives the write real time too.
  for (int i = 0; i < 100; ++i) {
    runner.Line("wait 0.1");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::_exit(5);  // the store never finished the payment
}

}  // namespace

// Killed as the store finishes a paid pouch of gems, on either side of its file's write: the next start holds the
// 80 gems once, whether the store hands the payment over again or not, and charges nothing more.
TEST(KillTest, APaymentKilledAsTheStoreFinishesItIsGrantedExactlyOnce) {
  for (const bool afterTheWrite : {false, true}) {
    SCOPED_TRACE(afterTheWrite ? "killed after the store's file was written" : "killed before the store's write");
    const fs::path data = FreshDataFolder("paid");
    ASSERT_TRUE(KilledInAChild([&] { PayForGemsAndDie(data, afterTheWrite); }))
        << "the game was not killed at the store's finish";

    Log::ResetErrorCount();
    {
      auto previous = Log::SetSink([](LogLevel, const std::string&) {});
      std::ostringstream out, err;
      PlaytestRunner runner(Options(data, 7), out, err);
      const bool started = test::ReachRestaurant(runner) && runner.Line("wait 2");
      auto* purchases = Find<InAppPurchasesModule>(runner);
      IInAppPurchasesProvider* provider = purchases ? purchases->Controller() : nullptr;
      // A payment handed over again waits for the player to ask for the pouch, and is then granted unpaid.
      if (started && provider && provider->HasPendingPurchases())
        for (const char* line : kBuyThePouch) runner.Line(line);
      runner.Line("wait 3");
      const bool granted = runner.Line("expect Buildings/GemPill/Gems 105");
      const std::string error = runner.Error();
      auto& host = runner.App().GetEngine().Service<StoreServiceHost>();
      Log::SetSink(previous);
      ASSERT_TRUE(started && provider) << error;
      EXPECT_TRUE(granted) << error;
      ASSERT_NE(host.Sandbox(), nullptr);
      EXPECT_EQ(host.Sandbox()->Charges(), 0) << "the pouch was paid for twice";
      EXPECT_TRUE(host.Sandbox()->OpenTransactions().empty()) << "the payment is still open at the store";
      EXPECT_FALSE(provider->HasPendingPurchases());
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
    Log::ResetErrorCount();
    fs::remove_all(data);
  }
}

namespace {

// The data folder's files on a slow disk: each write waits a little, so the pause's writes are still queued when
// it returns.
class SlowFiles final : public test::ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;
  bool Write(const std::string& path, std::string_view data) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    return Inner().Write(path, data);
  }
};

[[noreturn]] void PauseAndDie(const fs::path& data) {
  auto quiet = Log::SetSink([](LogLevel, const std::string&) {});
  PlaytestOptions options = Options(data, 8);
  options.app.wrapFiles = [](std::unique_ptr<FileSystem> files) {
    return std::make_unique<SlowFiles>(std::move(files));
  };
  std::ostringstream out, err;
  PlaytestRunner runner(options, out, err);
  if (!test::ReachRestaurant(runner) || !runner.Line("give Restaurant1SoftCurrency 1e9") || !runner.Line("wait 2"))
    ::_exit(2);
  auto& saves = runner.App().GetEngine().Service<SaveFiles>();
  saves.WaitAll();
  runner.App().GetLifeCycle().SetPaused(true);
  if (!saves.Busy()) ::_exit(3);  // the pause's writes had all landed before it returned
  ::raise(SIGKILL);
  ::_exit(4);
}

}  // namespace

// Killed the moment the pause returns, its records still on their way to the disk: every file reads whole as its
// kind, and the next start plays on from them without an error.
TEST(KillTest, AKillRightAfterThePauseReturnsLeavesEveryFileWhole) {
  const fs::path data = FreshDataFolder("paused");
  ASSERT_TRUE(KilledInAChild([&] { PauseAndDie(data); }))
      << "the game was not killed with the pause's writes under way";

  const test::SaveKinds kinds;
  size_t read = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".gd") && name != "preferences.json") continue;
    EXPECT_EQ(Unreadable(kinds, name, ReadFile(entry.path()).value_or("")), "") << name;
    ++read;
  }
  EXPECT_GT(read, 5u) << "the game had saved too little to tell";
  ExpectACleanStart(data, 9);
  fs::remove_all(data);
}
