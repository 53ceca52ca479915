// Data-folder files and preferences: whole-file replacement, paths that leave the folder, and durability when
// the writing process dies.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "ExpectErrors.h"
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "platform/DataFolder.h"
#include "platform/desktop/DataFolderFiles.h"
#include "platform/desktop/FilePreferences.h"

using namespace bw;

namespace {

struct Storage : testing::Test {
  test::TempFolder folder;
  DataFolderFiles files{folder.Path()};
};

void WriteRaw(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

TEST_F(Storage, FileOperationsAndListing) {
  ASSERT_TRUE(files.Write("a.gd", "first"));
  ASSERT_TRUE(files.Write("a.gd", "second"));
  EXPECT_EQ(files.Read("a.gd").value(), "second");
  ASSERT_TRUE(files.Copy("a.gd", "sub/b.gd"));
  ASSERT_TRUE(files.Move("a.gd", "c.gd"));
  EXPECT_FALSE(files.Exists("a.gd"));
  EXPECT_EQ(files.Read(files.Root() / "c.gd").value(), "second");  // absolute inside the folder is fine
  EXPECT_EQ(files.List("sub"), std::vector<std::string>{"b.gd"});
  EXPECT_TRUE(files.Delete("c.gd"));
  EXPECT_TRUE(files.Delete("c.gd"));  // already gone
  EXPECT_FALSE(files.Read("c.gd").has_value());
}

TEST_F(Storage, AppendingAddsToTheEndAndMakesAMissingFile) {
  ASSERT_TRUE(files.Append("logs/a.log", "one\n"));
  ASSERT_TRUE(files.Append("logs/a.log", "two\n"));
  EXPECT_EQ(files.Read("logs/a.log").value(), "one\ntwo\n");
  // Never through a link planted under the name.
  std::filesystem::create_symlink(folder.Path() / "logs/a.log", folder.Path() / "b.log");
  {
    ExpectErrors refused(1, "b.log");
    EXPECT_FALSE(files.Append("b.log", "three\n"));
  }
  EXPECT_EQ(files.Read("logs/a.log").value(), "one\ntwo\n");
}

TEST_F(Storage, PathsLeavingTheFolderAreRefused) {
  const std::filesystem::path outside = folder.Path().parent_path() / "bw-outside-test";
  for (const std::string& path : std::vector<std::string>{"../x", "sub/../../x", outside.string(), "/etc/passwd", ""}) {
    EXPECT_FALSE(files.Write(path, "x")) << path;
    EXPECT_FALSE(files.Append(path, "x")) << path;
    EXPECT_FALSE(files.Read(path).has_value()) << path;
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_TRUE(files.Write("sub/../inside", "x"));
}

TEST_F(Storage, APartialWriteLeftByACrashNeitherReplacesNorShows) {
  ASSERT_TRUE(files.Write("save.gd", "old"));
  // What a process killed between writing the temporary file and renaming it leaves behind.
  std::string partial = "save.gd.123-0";
  partial += DataFolderFiles::kPartialSuffix;
  WriteRaw(folder.Path() / partial, "ne");
  EXPECT_EQ(files.Read("save.gd").value(), "old");
  EXPECT_EQ(files.List(), std::vector<std::string>{"save.gd"});
}

TEST_F(Storage, AStartClearsTheTemporaryFilesOfDeadWritersAndNothingElse) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string suffix(DataFolderFiles::kPartialSuffix);
  auto of = [&](const std::string& record, pid_t pid) { return fmt::format("{}.{}-7{}", record, pid, suffix); };
  ASSERT_TRUE(files.Write("save.gd", "old"));
  struct Case {
    std::string name;
    bool cleared;
  };
  const std::vector<Case> cases = {
      {of("save.gd", dead), true},                   // newer than its record, and still not put in its place
      {of("sub/other.gd", dead), true},              // in a folder of the data folder too
      {of("gone.gd", dead), true},                   // of a record never written
      {of("save.gd", ::getpid()), false},            // this process may still be writing it
      {of("save.gd", 1), false},                     // a living process's
      {"notes" + suffix, false},                     // names that are not ours
      {"save.gd.12a-7" + suffix, false},             //
      {"save.gd.-7" + suffix, false},                //
      {fmt::format("{}-7{}", dead, suffix), false},  //
  };
  std::filesystem::create_directories(folder.Path() / "sub");
  for (const Case& c : cases) WriteRaw(folder.Path() / c.name, "new");
  DataFolderFiles restarted(folder.Path());
  for (const Case& c : cases) EXPECT_NE(std::filesystem::exists(folder.Path() / c.name), c.cleared) << c.name;
  EXPECT_EQ(restarted.Read("save.gd").value(), "old");
}

TEST_F(Storage, PreferencesRoundTripWithTypes) {
  {
    FilePreferences prefs(files);
    prefs.SetInt("Music", 0);
    prefs.SetFloat("Volume", 0.1f);
    prefs.SetFloat("Whole", 3.0f);
    prefs.SetString("LastSessionTimestamp", "3981400000.25");
    prefs.SetString("Name", "caf\xc3\xa9 \"quoted\"\n");
    prefs.SetInt("Gone", 1);
    prefs.DeleteKey("Gone");
    ASSERT_TRUE(prefs.Save());
  }
  FilePreferences again(files);
  EXPECT_EQ(again.GetInt("Music", 1), 0);
  EXPECT_EQ(again.GetFloat("Volume"), 0.1f);
  EXPECT_EQ(again.GetFloat("Whole"), 3.0f);
  EXPECT_EQ(again.GetString("LastSessionTimestamp"), "3981400000.25");
  EXPECT_EQ(again.GetString("Name"), "caf\xc3\xa9 \"quoted\"\n");
  EXPECT_FALSE(again.HasKey("Gone"));
  // Another type than stored, or a missing key, gives the fallback.
  EXPECT_EQ(again.GetInt("Volume", 7), 7);
  EXPECT_EQ(again.GetString("Music", "none"), "none");
  EXPECT_EQ(again.GetInt("Sound", 1), 1);
  again.DeleteAll();
  ASSERT_TRUE(again.Save());
  EXPECT_FALSE(FilePreferences(files).HasKey("Music"));
}

TEST_F(Storage, DamagedPreferencesStartEmptyAndAreKept) {
  WriteRaw(folder.Path() / "preferences.json", "{\"Music\": 1, \"Sou");
  std::vector<std::string> warnings;
  auto previous = Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warn) warnings.push_back(line);
  });
  FilePreferences prefs(files);
  Log::SetSink(previous);
  EXPECT_FALSE(prefs.HasKey("Music"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(files.Exists("preferences.json.damaged"));
}

// The process is killed at a random moment while it saves in a loop; whatever is on disk afterwards must be one
// complete earlier save, never a torn one.
TEST_F(Storage, KillingTheWriterMidSaveLeavesACompleteOldValue) {
  {
    FilePreferences prefs(files);
    prefs.SetInt("Counter", -1);
    ASSERT_TRUE(prefs.Save());
  }
  for (int round = 0; round < 5; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FilePreferences prefs(files);
      const std::string padding(20000, 'x');  // a file large enough that a write takes several steps
      for (int i = 0;; ++i) {
        prefs.SetInt("Counter", i);
        prefs.SetString("Padding", padding + std::to_string(i));
        prefs.Save();
      }
    }
    ::usleep(static_cast<useconds_t>(20000 + round * 7000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    FilePreferences after(files);
    const int counter = after.GetInt("Counter", -2);
    EXPECT_GE(counter, -1);
    if (counter >= 0) {
      EXPECT_EQ(after.GetString("Padding").substr(20000), std::to_string(counter));
    }
    EXPECT_FALSE(files.Exists("preferences.json.damaged"));
  }
}

TEST(DataFolderTest, WritableCheckCreatesTheFolderOrSaysWhy) {
  test::TempFolder folder;
  EXPECT_EQ(PrepareDataFolder(folder.Path() / "a" / "b"), "");
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "a" / "b"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "a" / "b"));  // the probe is gone
  WriteRaw(folder.Path() / "file", "x");
  const std::string error = PrepareDataFolder(folder.Path() / "file" / "data");
  EXPECT_NE(error.find("data folder"), std::string::npos) << error;
  EXPECT_NE(error.find((folder.Path() / "file" / "data").string()), std::string::npos) << error;
}
