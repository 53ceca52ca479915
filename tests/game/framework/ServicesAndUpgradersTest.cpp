// Service connections by mode, remote configuration and its failure modes, save upgraders, zip archives.
#include <gtest/gtest.h>
#include <zip.h>

#include "FrameworkFixture.h"
#include "framework/format/Zip.h"
#include "framework/remote/RemoteConfig.h"
#include "framework/services/ServiceConnections.h"
#include "framework/upgraders/SaveUpgraders.h"

using namespace bw;

namespace {

// Exercises the objects a ModulesManager loads at start-up (service connections, downloaders and
// save upgraders) against files in the fixture's folder, and the zip helper on its own. A load
// test configures its object and hands it to LoadWith, which puts it into an empty list and steps
// frames until the list is loaded or 400 have passed; the test then reads states, values or files.
// Several tests load one object through two lists in turn, to see what carries over from one load
// to the next. The lists belong to the tests because their state is read after LoadWith returns.
struct ServicesTest : test::FrameworkFixture {
  // Loads a list holding only these items; returns the frames it took.
  int LoadWith(std::function<void(ModulesManager&)> fill, ModulesManager& manager) {
    fill(manager);
    manager.Load(*engine);
    int frames = 0;
    // The limit ends the wait for a list that never finishes. The caller then gets 400 and must
    // ask IsLoaded itself, as nothing fails here.
    while (!manager.IsLoaded() && frames < 400) {
      Frames(1);
      ++frames;
    }
    return frames;
  }
};

}  // namespace

TEST_F(ServicesTest, ConnectModesAndTheConnectedBeforeFlag) {
  AppServicesConnection app;
  // In this mode a load connects only when the AppServicesConnectedBefore pref is set, which a
  // successful Connect does. The first load therefore raises no state, while the second, with the
  // pref at 1, goes through Connecting to Connected without a call to Connect.
  app.SetConnectMode(EConnectMode::OnInitIfConnectedBefore);
  std::vector<EConnectState> states;
  app.OnConnectStateChange.Subscribe([&](EConnectState s) { states.push_back(s); });
  ModulesManager first;
  LoadWith([&](ModulesManager& m) { m.AddService(app); }, first);
  EXPECT_TRUE(states.empty());  // a first install connects only by hand
  app.Connect();
  Frames(1);
  EXPECT_TRUE(app.IsConnected());
  EXPECT_EQ(prefs->GetInt("AppServicesConnectedBefore"), 1);
  // Drops what the Connect by hand raised, so that the comparison below holds the second load's
  // states alone.
  states.clear();
  ModulesManager second;
  LoadWith([&](ModulesManager& m) { m.AddService(app); }, second);
  EXPECT_EQ(states, (std::vector<EConnectState>{EConnectState::Connecting, EConnectState::Connected}));
}

TEST_F(ServicesTest, UnavailableDependenciesLogAndTheLoadGoesOn) {
  AppServicesConnection app;
  auto sdk = std::make_unique<StandInAppServicesSdk>();
  // With this status the connection ends Disconnected and logs one error, yet it still reports
  // itself done to the list; otherwise one unavailable service would keep the whole list from
  // loading.
  sdk->SetDependencyStatus("missing");
  app.SetSdk(std::move(sdk));
  std::vector<EConnectState> states;
  app.OnConnectStateChange.Subscribe([&](EConnectState s) { states.push_back(s); });
  SocialSdkConnection social;
  ModulesManager manager;
  LoadWith(
      [&](ModulesManager& m) {
        m.AddService(app);
        m.AddService(social);
      },
      manager);
  EXPECT_TRUE(manager.IsLoaded());
  EXPECT_EQ(states, (std::vector<EConnectState>{EConnectState::Connecting, EConnectState::Disconnected}));
  EXPECT_EQ(Log::ErrorCount(), 1);
  // The error was expected. The counter is static, so it is cleared before anything else reads it.
  Log::ResetErrorCount();
  // The social connection follows its SDK's own state, while its ConnectState stays Disconnected.
  EXPECT_TRUE(social.IsConnected());
  EXPECT_EQ(social.ConnectState(), EConnectState::Disconnected);
}

TEST_F(ServicesTest, RemoteConfigurationAndItsFailureModes) {
  // EconomySettings is a string whose content is itself JSON, so the getter returns the inner
  // text, {"a":1}. Big lies above the 32-bit range, which the integer getter's check needs.
  files.Write("remote-config.json", R"({"EconomySettings": "{\"a\":1}", "Big": 5000000000, "Ratio": 0.5, "On": true})");
  struct Case {
    FileRemoteConfigProvider::EBehaviour behaviour;
    bool loads;
    bool values;
  };
  using B = FileRemoteConfigProvider::EBehaviour;
  // Answer and Late both deliver values, Late only after the delay of 1.0 given below, which takes
  // at least 60 frames. Fail finishes the load without values, so the list is not held up. Stall
  // never finishes: LoadWith runs through its 400 frames and the list stays unloaded.
  for (auto c : {Case{B::Answer, true, true}, Case{B::Fail, true, false}, Case{B::Late, true, true},
                 Case{B::Stall, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.behaviour));
    RemoteConfig remote;
    auto provider = std::make_unique<FileRemoteConfigProvider>();
    provider->SetBehaviour(c.behaviour, 1.0);
    // The provider moves into remote, which owns it from then on. The plain pointer is valid as
    // long as remote lives and reaches the typed getters.
    auto* raw = provider.get();
    remote.SetProvider(std::move(provider));
    EXPECT_EQ(raw->GetStringValue("EconomySettings", "authored"), "authored");
    ModulesManager manager;
    const int frames = LoadWith([&](ModulesManager& m) { m.AddDownloader(remote); }, manager);
    EXPECT_EQ(manager.IsLoaded(), c.loads);
    if (c.behaviour == B::Late) {
      EXPECT_GE(frames, 60);
    }
    EXPECT_EQ(remote.GetStringValue("EconomySettings"), c.values ? "{\"a\":1}" : "");
    if (c.values) {
      EXPECT_EQ(raw->GetLongValue("Big"), 5000000000);
      // The integer getter keeps the low 32 bits rather than clamping: 5000000000 - 4294967296 =
      // 705032704.
      EXPECT_EQ(raw->GetIntegerValue("Big"), static_cast<int>(static_cast<uint32_t>(5000000000LL)));
      EXPECT_FLOAT_EQ(raw->GetFloatValue("Ratio"), 0.5f);
      EXPECT_TRUE(raw->GetBooleanValue("On"));
      EXPECT_EQ(raw->GetStringValue("Absent", "default"), "default");
    }
  }
  // A document that is not JSON leaves the getters empty, with a warning and no stop.
  files.Write("remote-config.json", "{broken");
  RemoteConfig remote;
  remote.SetProvider(std::make_unique<FileRemoteConfigProvider>());
  ModulesManager manager;
  LoadWith([&](ModulesManager& m) { m.AddDownloader(remote); }, manager);
  EXPECT_TRUE(manager.IsLoaded());
  EXPECT_EQ(remote.GetStringValue("EconomySettings"), "");
}

// The app-services provider: a fetch younger than its cache duration is served from the cache, an older one
// reads the document again; the values are those activated, and a key not fetched gives the default.
TEST_F(ServicesTest, AppServicesRemoteConfigurationKeepsItsCacheForItsDuration) {
  files.Write("remote-config.json", R"({"EconomySettings": "first"})");
  AppServicesRemoteConfig& service = engine->Service<AppServicesRemoteConfig>();
  // The field later is the time between the two loads. With a duration of 60, a fetch 30 old is
  // reused and one 90 old is read again. With useDefault set, the 0 in seconds does not count:
  // 3600 later the cache still answers.
  const struct {
    bool useDefault;
    int32_t seconds;
    double later;
    bool readAgain;
  } cases[] = {{false, 60, 30, false}, {false, 60, 90, true}, {true, 0, 3600, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.later);
    RemoteConfig remote;
    auto provider = std::make_unique<AppServicesRemoteConfigProvider>();
    provider->SetCacheDuration(c.useDefault, c.seconds);
    auto* raw = provider.get();
    remote.SetProvider(std::move(provider));
    // From the second case on, the service already holds values from the case before, yet a new
    // provider gives the default until its own fetch is done.
    EXPECT_EQ(raw->GetStringValue("EconomySettings", "authored"), "authored");
    ModulesManager first;
    LoadWith([&](ModulesManager& m) { m.AddDownloader(remote); }, first);
    ASSERT_TRUE(first.IsLoaded());
    EXPECT_EQ(remote.GetStringValue("EconomySettings"), "first");
    // Taken after the first load, so only the second can raise it. The document changed on the
    // next line then shows by its value which source answered.
    const int reads = service.Reads();
    files.Write("remote-config.json", R"({"EconomySettings": "second"})");
    RunFor(c.later, 1.0);
    ModulesManager second;
    LoadWith([&](ModulesManager& m) { m.AddDownloader(remote); }, second);
    EXPECT_EQ(service.Reads(), reads + (c.readAgain ? 1 : 0));
    EXPECT_EQ(remote.GetStringValue("EconomySettings"), c.readAgain ? "second" : "first");
    EXPECT_EQ(raw->GetStringValue("Absent", "default"), "default");
    files.Write("remote-config.json", R"({"EconomySettings": "first"})");
    // The third case needs this for its first load too: the service still holds "second" from the
    // case before and must read the document to give "first". The default duration therefore lies
    // between 3600 and 50000.
    RunFor(50000, 100);  // the next case starts with an expired cache
  }
}

TEST_F(ServicesTest, PathUpgraderMovesLegacyFilesAndCountsOneStepPerFile) {
  const std::string legacy = (folder.Path() / "Economy_1").string();
  files.Write(FileNameFromTransformed(legacy), "old economy");  // a name that is the whole path, without extension
  files.Write("GameState_1.gd", "current");
  files.Write("Bridge_1", "x");
  files.Write("Bridge_1.gd", "already here");
  RemovePathFromFileNameUpgrader upgrader;
  upgrader.SetPersistenceProvider(std::make_unique<JsonPersistenceProvider>());
  ModulesManager manager;
  LoadWith([&](ModulesManager& m) { m.AddUpgrader(upgrader); }, manager);
  // Each file in the folder counts, whether or not it needs moving: the legacy Economy_1,
  // GameState_1.gd, Bridge_1 and Bridge_1.gd.
  EXPECT_EQ(manager.TotalLoadingSteps(), 4);
  EXPECT_EQ(manager.CurrentLoadingStep(), 5);  // one per file, and one more on completion
  EXPECT_EQ(ReadFile("Economy_1.gd"), "old economy");
  EXPECT_FALSE(files.Exists(FileNameFromTransformed(legacy)));
  // The old file is not deleted: its content stays under the legacy name with .gd.bak added.
  EXPECT_EQ(ReadFile(FileNameFromTransformed(legacy) + ".gd.bak"), "old economy");
  EXPECT_EQ(ReadFile("Bridge_1.gd"), "already here");
  EXPECT_TRUE(files.Exists("Bridge_1"));  // its short file exists: nothing moved
  // A second run finds nothing to do.
  ModulesManager again;
  LoadWith([&](ModulesManager& m) { m.AddUpgrader(upgrader); }, again);
  EXPECT_EQ(ReadFile("Economy_1.gd"), "old economy");
}

TEST_F(ServicesTest, DuplicateUpgraderCopiesOnceAndKeepsAnExistingTarget) {
  files.Write("CommonSpecialImprovements_1.gd", "source");
  DuplicateSaveDataFileUpgrader upgrader;
  upgrader.Configure("CommonSpecialImprovements_1", "SpecialImprovements_1", true);
  ModulesManager manager;
  LoadWith([&](ModulesManager& m) { m.AddUpgrader(upgrader); }, manager);
  // The content goes to the target's name and the source lives on only as .gd.bak, so a later run
  // no longer finds it under its old name.
  EXPECT_EQ(ReadFile("SpecialImprovements_1.gd"), "source");
  EXPECT_EQ(ReadFile("CommonSpecialImprovements_1.gd.bak"), "source");
  EXPECT_FALSE(files.Exists("CommonSpecialImprovements_1.gd"));

  // Now source and target both exist. The target wins, and the source keeps its own name and its
  // newer content instead of becoming a backup.
  files.Write("CommonSpecialImprovements_1.gd", "newer");
  files.Write("SpecialImprovements_1.gd", "kept");
  ModulesManager again;
  LoadWith([&](ModulesManager& m) { m.AddUpgrader(upgrader); }, again);
  EXPECT_EQ(ReadFile("SpecialImprovements_1.gd"), "kept");
  EXPECT_EQ(ReadFile("CommonSpecialImprovements_1.gd"), "newer");
}

TEST_F(ServicesTest, ZipPacksBareNamesAndRefusesEntriesThatLeaveTheFolder) {
  files.Write("saves/Economy_1.gd", "economy");
  files.Write("GameState_1.gd", "state");
  const auto archive = folder.Path() / "savedata.zip";
  // Compress returns an error text, empty on success. It stores only the last part of each path,
  // so saves/Economy_1.gd becomes Economy_1.gd.
  ASSERT_EQ(Zip::Compress(archive, {folder.Path() / "saves" / "Economy_1.gd", folder.Path() / "GameState_1.gd"}), "");
  const std::string bytes = files.Read("savedata.zip").value();
  std::string error;
  const auto out = folder.Path() / "out";
  EXPECT_EQ(Zip::Decompress(bytes, out, error), (std::vector<std::string>{"Economy_1.gd", "GameState_1.gd"}));
  EXPECT_EQ(ReadFile("out/Economy_1.gd"), "economy");

  // An archive whose entries climb out or name absolute paths.
  const auto evil = folder.Path() / "evil.zip";
  int code = 0;
  // Compress stores bare names, so entries with folders in their names have to be added through
  // libzip itself.
  zip_t* zip = zip_open(evil.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  for (const char* name : {"../escaped.txt", "/absolute.txt", "inner/../../up.txt", "inner/ok.txt"}) {
    // libzip does not copy this buffer and reads it only in zip_close, so it must outlive the
    // loop, which static storage ensures. The last 0 given to zip_source_buffer tells libzip not
    // to free it.
    static const char text[] = "x";
    zip_file_add(zip, name, zip_source_buffer(zip, text, 1, 0), ZIP_FL_OVERWRITE);
  }
  ASSERT_EQ(zip_close(zip), 0);
  // A refused name costs only its own entry, not the archive. The name inner/../../up.txt starts
  // in a subfolder but resolves to ../up.txt, so looking at the first part alone would not catch
  // it.
  EXPECT_EQ(Zip::Decompress(files.Read("evil.zip").value(), out, error), std::vector<std::string>{"inner/ok.txt"});
  // Taken relative to out, both climbing names would land one level up, in the fixture's folder.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escaped.txt"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "up.txt"));
  EXPECT_TRUE(Zip::Decompress("not a zip", out, error).empty());
  EXPECT_FALSE(error.empty());
}
