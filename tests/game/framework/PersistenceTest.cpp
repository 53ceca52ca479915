// Save writers byte for byte, text transforms, damaged files, and the persistence manager's save paths.
#include <gtest/gtest.h>

#include "../../platform/HeldFiles.h"
#include "FrameworkFixture.h"
#include "framework/modules/FeatureModule.h"
#include "framework/modules/ModulesManager.h"
#include "framework/pause/PauseManager.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/persistence/RecordCodec.h"

using namespace bw;

namespace {

struct Inner : Describable {
  int32_t v = 0;
  void Describe(Fields& f) override { f("v", v); }
};
struct Record : Describable {
  int32_t a = 0;
  double b = 0;
  std::string c;
  Inner d;
  std::vector<Inner> e;
  void Describe(Fields& f) override {
    f("a", a);
    f("b", b);
    f("c", c);
    f("d", d);
    f("e", e);
  }
};
Record Sample() {
  Record r;
  r.a = 5;
  r.b = 1.5;
  r.c = "ab";
  r.d.v = 300;
  r.e = {Inner{}};
  r.e[0].v = 7;
  return r;
}
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}
const std::string kSampleBytes =
    Bytes({0x95, 0x05, 0xCB, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0, 0xA2, 'a', 'b', 0x91, 0xCD, 0x01, 0x2C, 0x91, 0x91, 0x07});

struct SaveModule;
struct SaveRecord : ISaveData<SaveModule> {
  int32_t value = 0;
  void Describe(Fields& f) override { f("_value", value); }
  void Fill(SaveModule& m) override;
};
struct SaveModule : Module {
  int value = 0;
  int fills = 0;
};
void SaveRecord::Fill(SaveModule& m) {
  value = m.value;
  ++m.fills;
}
using SaveManager = PersistenceManager<SaveModule, SaveRecord>;

// A feature module with one part, logging the order of what happens to it.
struct CountingModule;
struct Counter {
  CountingModule& module;
  int value = 0;
  bool disposed = false;
  explicit Counter(CountingModule& m) : module(m) {}
  void Setup();
  void Init();
  void Dispose();
};
struct CountingRecord : ISaveData<CountingModule> {
  int32_t value = -1;
  void Describe(Fields& f) override { f("_value", value); }
  void Fill(CountingModule& m) override;
};
struct CountingSettings : PersistenceSettings {};
using CountingSaveManager = PersistenceManager<CountingModule, CountingRecord>;
struct CountingModule : FeatureModule<CountingModule, CountingSettings, CountingSaveManager, Counter> {
  std::vector<std::string> log;
  Counter* Count() const { return Part<Counter>(); }
};
void Counter::Setup() { module.log.push_back("setup"); }
void Counter::Init() { module.log.push_back("init"); }
void Counter::Dispose() {
  module.log.push_back("dispose");
  disposed = true;
}
void CountingRecord::Fill(CountingModule& m) {
  Counter* counter = m.Count();
  m.log.push_back(counter && !counter->disposed ? "fill " + std::to_string(counter->value) : "fill without its part");
  value = counter ? counter->value : -1;
}

// An economy module saved as MessagePack, loaded on the world's engine before each test; it is gone before the
// world's files and writer, so it never outlives what it saves through.
template <class World>
struct WithSaveModule : World {
  ModulesManager modules;
  SaveModule module;
  PersistenceSettings settings;
  void SetUp() override {
    module.SetKey("Economy");
    settings.SetVersionName("2");
    settings.SetPersistenceProvider(std::make_unique<MsgPackPersistenceProvider>());
    modules.AddModule(module);
    modules.Load(*this->engine);
    this->Frames(2);
  }
};

struct PersistenceTest : WithSaveModule<test::FrameworkFixture> {
  std::unique_ptr<SaveManager> Manager() { return std::make_unique<SaveManager>(module, settings); }
};

}  // namespace

TEST_F(PersistenceTest, MessagePackRecordIsAFixedArrayInFieldOrder) {
  auto record = Sample();
  EXPECT_EQ(EncodeMsgPackRecord(record), kSampleBytes);

  // Trailing bytes are ignored; an unknown sixth element is skipped; missing elements keep their defaults.
  Record back;
  EXPECT_EQ(DecodeMsgPackRecord(kSampleBytes + "tail", back), "");
  EXPECT_EQ(back.d.v, 300);
  EXPECT_EQ(back.e.at(0).v, 7);
  Record longer;
  EXPECT_EQ(DecodeMsgPackRecord(Bytes({0x96, 1, 0xCB, 0x40, 0, 0, 0, 0, 0, 0, 0, 0xA0, 0x90, 0x90, 9}), longer), "");
  EXPECT_EQ(longer.b, 2.0);
  Record shorter;
  shorter.c = "kept";
  EXPECT_EQ(DecodeMsgPackRecord(Bytes({0x91, 3}), shorter), "");
  EXPECT_EQ(shorter.a, 3);
  EXPECT_EQ(shorter.c, "kept");
}

// A real field keeps its type however round its value: whole amounts are float64 like the others, and an empty
// record (another module's, or nothing) reads as damage.
TEST_F(PersistenceTest, RealsAreWrittenAsFloatsWhateverTheirValue) {
  struct Reals : Describable {
    double wide = 0;
    float narrow = 0;
    void Describe(Fields& f) override {
      f("wide", wide);
      f("narrow", narrow);
    }
  };
  for (const double value : {7.0, 0.0, -3.0, 1e20, 2.5}) {
    Reals record;
    record.wide = value;
    record.narrow = static_cast<float>(value);
    const std::string bytes = EncodeMsgPackRecord(record);
    ASSERT_EQ(bytes.size(), 1u + 9u + 5u) << value;
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0xCB) << value;
    EXPECT_EQ(static_cast<uint8_t>(bytes[10]), 0xCA) << value;
    Reals back;
    EXPECT_EQ(DecodeMsgPackRecord(bytes, back), "");
    EXPECT_EQ(back.wide, value);
  }
  Reals none;
  EXPECT_NE(DecodeMsgPackRecord(Bytes({0x90}), none), "");
  EXPECT_NE(DecodeJsonRecord(R"({"_isComplete":true})", none), "");
}

TEST_F(PersistenceTest, VersionedFileCarriesItsVersionBeforeTheRecord) {
  MsgPackWithVersionPersistenceProvider writer;
  writer.SetVersion(258);
  auto record = Sample();
  ASSERT_TRUE(writer.SaveData(saves, record, Path("V_1.gd")));
  EXPECT_EQ(ReadFile("V_1.gd"), Bytes({2, 1, 0, 0}) + kSampleBytes);
  Record back;
  EXPECT_TRUE(writer.LoadData(saves, Path("V_1.gd"), back));
  EXPECT_EQ(back.c, "ab");
}

TEST_F(PersistenceTest, EveryWriterRoundTripsAndMissingFilesReadEmpty) {
  std::vector<std::unique_ptr<IPersistenceProvider>> writers;
  writers.push_back(std::make_unique<MsgPackPersistenceProvider>());
  writers.push_back(std::make_unique<MsgPackWithVersionPersistenceProvider>());
  writers.push_back(std::make_unique<JsonPersistenceProvider>());
  writers.push_back(std::make_unique<ObjectGraphPersistenceProvider>());
  auto base64 = std::make_unique<JsonPersistenceProvider>();
  base64->SetEncryptionProvider(std::make_unique<Base64EncryptionProvider>());
  writers.push_back(std::move(base64));
  int i = 0;
  for (auto& writer : writers) {
    SCOPED_TRACE(i);
    const std::string path = Path("Rec" + std::to_string(i++) + "_1.gd");
    Record missing;
    EXPECT_FALSE(writer->LoadData(saves, path, missing));
    auto record = Sample();
    ASSERT_TRUE(writer->SaveData(saves, record, path));
    Record back;
    ASSERT_TRUE(writer->LoadData(saves, path, back));
    EXPECT_EQ(EncodeMsgPackRecord(back), kSampleBytes);
  }
}

TEST_F(PersistenceTest, Base64TransformsNameAndContent) {
  JsonPersistenceProvider writer;
  writer.SetEncryptionProvider(std::make_unique<Base64EncryptionProvider>());
  Inner record;
  record.v = 4;
  writer.SaveData(saves, record, Path("GameState_1.gd"));
  EXPECT_EQ(ReadFile("R2FtZVN0YXRlXzE=.gd"), "eyJ2Ijo0fQ==");  // {"v":4}

  Base64EncryptionProvider b64;
  for (std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar", "\xC3\xA9t\xC3\xA9"})
    EXPECT_EQ(b64.Decrypt(b64.Encrypt(text)), text);
  for (std::string bad : {"abc", "a=bc", "ab*=", "====", "ab==cd=="}) EXPECT_FALSE(b64.Decrypt(bad)) << bad;
  // "/" from Base64 cannot name a file: it is written so that the same name finds the file again.
  EXPECT_EQ(TransformedFromFileName(FileNameFromTransformed("a/b+c/")), "a/b+c/");
}

TEST_F(PersistenceTest, UnreadableFilesAreSetAsideAndReadEmpty) {
  struct Case {
    std::unique_ptr<IPersistenceProvider> writer;
    std::string file, content;
  };
  auto b64 = std::make_unique<JsonPersistenceProvider>();
  b64->SetEncryptionProvider(std::make_unique<Base64EncryptionProvider>());
  std::vector<Case> cases;
  cases.push_back({std::make_unique<MsgPackPersistenceProvider>(), "A_1.gd", Bytes({0xC1})});
  cases.push_back({std::make_unique<MsgPackWithVersionPersistenceProvider>(), "B_1.gd", Bytes({1, 0, 0, 0})});
  cases.push_back({std::make_unique<JsonPersistenceProvider>(), "C_1.gd", "{\"v\": tru"});
  cases.push_back({std::move(b64), "RF8x.gd", "not base64!"});  // D_1
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    files.Write(c.file, c.content);
    Inner record;
    record.v = 1;
    const std::string given = c.file == "RF8x.gd" ? Path("D_1.gd") : Path(c.file);
    EXPECT_FALSE(c.writer->LoadData(saves, given, record));
    EXPECT_FALSE(files.Exists(c.file));
    EXPECT_EQ(ReadFile(c.file + ".unreadable"), c.content);
  }
  EXPECT_EQ(Log::ErrorCount(), 4);
  Log::ResetErrorCount();
}

TEST_F(PersistenceTest, WriteFailuresFollowEachWriter) {
  std::filesystem::create_directories(folder.Path() / "Busy_1.gd" / "inside");  // a folder cannot be replaced
  Inner record;
  MsgPackPersistenceProvider msgpack;
  EXPECT_FALSE(msgpack.SaveData(saves, record, Path("Busy_1.gd")));
  EXPECT_GE(Log::ErrorCount(), 1);
  Log::ResetErrorCount();
  MsgPackWithVersionPersistenceProvider versioned;
  bool ended = false;
  std::vector<std::string> lines;
  auto old = Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
  versioned.SaveDataAsync(saves, record, Path("Busy_1.gd"), [&] { ended = true; });
  Settle();
  Log::SetSink(old);
  EXPECT_TRUE(ended);
  for (auto& line : lines) EXPECT_EQ(line.find("PersistenceProvider"), std::string::npos) << line;
  // The JSON writer too reports and logs a failure rather than throwing it out of a stop, a quit or a handler.
  JsonPersistenceProvider json;
  Log::ResetErrorCount();
  EXPECT_FALSE(json.SaveData(saves, record, Path("Busy_1.gd")));
  EXPECT_GE(Log::ErrorCount(), 1);
  Log::ResetErrorCount();
}

TEST_F(PersistenceTest, FileNameComesFromSettingsAndAVersionChangeStartsANewFile) {
  auto manager = Manager();
  EXPECT_EQ(manager->FileName(), Path("Economy_2.gd"));
  module.value = 9;
  EXPECT_TRUE(manager->Save());
  settings.SetVersionName("3");
  auto next = Manager();
  EXPECT_EQ(next->Data().value, 0);
  EXPECT_TRUE(files.Exists("Economy_2.gd"));
  manager->Dispose();
  next->Dispose();
}

TEST_F(PersistenceTest, DebounceWritesOnceAfterTheLastRequest) {
  auto manager = Manager();
  std::vector<int> ended;
  for (int i = 0; i < 3; ++i) {
    module.value = i + 1;
    manager->WaitAndSaveAsync([&ended, i] { ended.push_back(i); });
    RunFor(0.4);
  }
  EXPECT_EQ(module.fills, 0);
  RunFor(0.5);
  EXPECT_EQ(module.fills, 0);  // 0.9 s after the third
  RunFor(0.2);
  Settle();
  EXPECT_EQ(module.fills, 1);
  EXPECT_EQ(ended, std::vector<int>{2});
  EXPECT_EQ(Manager()->Data().value, 3);
  manager->Dispose();
}

TEST_F(PersistenceTest, SaveWhilePendingWritesNowAndCancelsTheDebounce) {
  auto manager = Manager();
  bool ended = false;
  manager->WaitAndSaveAsync([&] { ended = true; });
  EXPECT_TRUE(manager->Save());
  RunFor(2);
  EXPECT_EQ(module.fills, 1);
  EXPECT_FALSE(ended);
  manager->Dispose();
}

TEST_F(PersistenceTest, LockRefusesAndTheTimerThenWritesNothing) {
  auto manager = Manager();
  modules.SetLockSaveGame(true);
  manager->WaitAndSaveAsync({});
  EXPECT_FALSE(manager->Save());
  EXPECT_TRUE(manager->IsDirty());
  RunFor(1.5);
  Settle();
  EXPECT_FALSE(manager->IsDirty());
  EXPECT_EQ(module.fills, 0);
  EXPECT_FALSE(files.Exists("Economy_2.gd"));
  manager->Dispose();
}

TEST_F(PersistenceTest, PauseWritesAPendingSaveOfAnInitialisedModule) {
  auto manager = Manager();
  auto* pause = PauseManager::Instance(*engine);
  Frames(1);
  pause->OnApplicationPause(true);
  EXPECT_EQ(module.fills, 0);  // nothing pending
  pause->OnApplicationPause(false);
  module.value = 4;
  manager->WaitAndSaveAsync({});
  pause->OnApplicationPause(true);
  EXPECT_EQ(module.fills, 1);
  EXPECT_EQ(Manager()->Data().value, 4);  // readable at once, landed or not
  manager->Dispose();
}

TEST_F(PersistenceTest, StoppingWritesThePendingSaveAndSilencesItsTimers) {
  auto manager = Manager();
  module.value = 6;
  manager->WaitAndSaveAsync({});
  manager->Dispose();
  EXPECT_EQ(module.fills, 1);
  module.value = 7;
  manager->WaitAndSaveAsync({});
  RunFor(1.5);
  Settle();
  EXPECT_EQ(module.fills, 1);
  EXPECT_EQ(Manager()->Data().value, 6);
}

TEST_F(PersistenceTest, AsyncWritesOfOneFileLandInRequestOrder) {
  auto manager = Manager();
  for (int i = 1; i <= 50; ++i) {
    module.value = i;
    manager->SaveAsync({});
  }
  // A load reads the latest of the writes queued before it.
  EXPECT_EQ(Manager()->Data().value, 50);
  Settle();
  manager->Dispose();
}

// A change of several files goes through a journal: it lands whole; one that fails is kept, read back and tried
// again until it lands; and a journal that a stopped game left is finished by the next start.
TEST_F(PersistenceTest, AChangeOfSeveralFilesLandsWholeOrIsFinishedLater) {
  auto journals = [&] {
    int count = 0;
    for (const auto& name : files.List()) count += name.ends_with(SaveFiles::kJournalSuffix) ? 1 : 0;
    return count;
  };
  saves.WriteTogetherLater({{Path("A_1.gd"), "a1"}, {Path("B_1.gd"), "b1"}});
  saves.WaitAll();
  EXPECT_EQ(ReadFile("A_1.gd") + ReadFile("B_1.gd"), "a1b1");
  EXPECT_EQ(journals(), 0);

  std::filesystem::remove(folder.Path() / "B_1.gd");
  std::filesystem::create_directories(folder.Path() / "B_1.gd" / "inside");  // a folder cannot be replaced
  saves.WriteTogetherLater({{Path("A_1.gd"), "a2"}, {Path("B_1.gd"), "b2"}});
  saves.WaitAll();
  EXPECT_EQ(saves.Failing().size(), 2u);
  EXPECT_EQ(journals(), 1);  // the change is on disk, for the next start if not for the next try
  EXPECT_EQ(saves.Read(Path("B_1.gd")).value_or(""), "b2");
  // A later write of one of its files goes with it.
  saves.WriteLater(Path("A_1.gd"), "a3");
  saves.WaitAll();
  EXPECT_EQ(saves.Read(Path("A_1.gd")).value_or(""), "a3");
  std::filesystem::remove_all(folder.Path() / "B_1.gd");
  RunFor(SaveFiles::kFirstRetrySeconds + 1);
  saves.WaitAll();
  EXPECT_TRUE(saves.Failing().empty());
  EXPECT_EQ(ReadFile("A_1.gd") + ReadFile("B_1.gd"), "a3b2");
  EXPECT_EQ(journals(), 0);
  Log::ResetErrorCount();

  // What a game stopped between the journal and the files left, the next one finishes before reading.
  ASSERT_TRUE(files.Write("saves-7.journal", EncodeSaveJournal({{"A_1.gd", "a4"}, {"B_1.gd", "b4"}})));
  FrameworkWorld next(folder.Path());
  EXPECT_EQ(next.ReadFile("A_1.gd") + next.ReadFile("B_1.gd"), "a4b4");
  EXPECT_EQ(journals(), 0);
}

TEST_F(PersistenceTest, AFeatureModuleWritesItsPendingSaveBeforeItsPartsGo) {
  CountingSettings countingSettings;
  countingSettings.SetVersionName("1");
  countingSettings.SetPersistenceProvider(std::make_unique<JsonPersistenceProvider>());
  CountingModule counting;
  counting.SetKey("Counting");
  counting.SetSettings(&countingSettings);
  ModulesManager list;
  list.AddModule(counting);
  list.Load(*engine);
  Frames(5);
  ASSERT_TRUE(list.IsLoaded());
  EXPECT_EQ(counting.log, (std::vector<std::string>{"setup", "init"}));
  counting.Count()->value = 7;
  counting.Persistence()->WaitAndSaveAsync({});
  counting.Clear();  // before the debounced save is due
  EXPECT_EQ(counting.log, (std::vector<std::string>{"setup", "init", "fill 7", "dispose"}));
  EXPECT_EQ(counting.Count(), nullptr);
  EXPECT_EQ(counting.Persistence(), nullptr);
  CountingSaveManager reader(counting, countingSettings);
  EXPECT_EQ(reader.Data().value, 7);
}

namespace {

// The framework over a disk whose writes can be held back.
struct HeldWritesWorld : testing::Test, test::EngineWorld {
  test::TempFolder folder;
  DataFolderFiles disk{folder.Path()};
  test::HeldFiles files{disk};
  FilePreferences prefs{disk};
  test::SwitchableReach reach;
  Workers& workers = engine->AddService<Workers>(*engine, 2);
  FrameworkContext& context = engine->AddService<FrameworkContext>(files, prefs, &reach);
  SaveFiles& saves = engine->AddService<SaveFiles>(*engine, files);
  TimeHelper& time = engine->AddService<TimeHelper>(*engine, NetworkTimeServer{"127.0.0.1", 9, 50});
};

struct HeldWritesTest : WithSaveModule<HeldWritesWorld> {
  void TearDown() override {
    files.Release();
    saves.WaitAll();
  }
  int32_t OnDisk() {
    SaveRecord record;
    const auto bytes = disk.Read("Economy_2.gd");
    return bytes && DecodeMsgPackRecord(*bytes, record).empty() ? record.value : -1;
  }
};

}  // namespace

// The pause encodes the records and hands them to the worker: it returns while the disk is still busy, what it
// saved reads back at once, the file holds its old record until the new one lands whole, and a save asked for at
// once afterwards lands after it.
TEST_F(HeldWritesTest, APauseReturnsBeforeItsSavesLandAndTheyReadBackMeanwhile) {
  SaveManager manager(module, settings);
  module.value = 3;
  ASSERT_TRUE(manager.Save());
  ASSERT_EQ(OnDisk(), 3);
  files.landed = 0;
  files.Hold();
  module.value = 4;
  manager.WaitAndSaveAsync({});
  PauseManager::Instance(*engine)->OnApplicationPause(true);
  EXPECT_EQ(module.fills, 2);
  EXPECT_EQ(files.landed, 0) << "the pause waited for the disk";
  EXPECT_TRUE(saves.Busy());
  EXPECT_EQ(SaveManager(module, settings).Data().value, 4);
  EXPECT_EQ(files.landed, 0) << "the read waited for the disk";
  EXPECT_EQ(OnDisk(), 3);
  PauseManager::Instance(*engine)->OnApplicationPause(false);

  module.value = 5;
  files.Release();
  ASSERT_TRUE(manager.Save());
  EXPECT_EQ(files.landed, 2);
  EXPECT_EQ(OnDisk(), 5);
  manager.Dispose();
}
