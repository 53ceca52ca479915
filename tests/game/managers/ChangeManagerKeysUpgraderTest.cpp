// The managers' save moved to a new version with renamed keys: written first, the old file kept as a backup.
#include "ManagersFixture.h"
#include "managers/ChangeManagerKeysUpgrader.h"

using namespace bw;
using namespace bw::test;

namespace {
// Runs the upgrader directly on files written by hand, from version 1 to the version 2 set on the
// module. One couple names a key that the first test's file holds and the other a key it lacks, so
// a missing key must not stop the rename. Run returns how often the callback came, which must be
// exactly once whether or not there was work to do.
struct UpgraderTest : ManagersFixture {
  ChangeManagerKeysUpgrader upgrader;
  UpgraderTest() {
    managersSettings.SetVersionName("2");
    upgrader._previousVersionName = "1";
    upgrader._managersModule.Set(&managers);
    upgrader._persistenceProvider = std::make_unique<JsonPersistenceProvider>();
    upgrader._managerTokenAmountCouples.resize(2);
    upgrader._managerTokenAmountCouples[0]._originalKey = "Old";
    upgrader._managerTokenAmountCouples[0]._newKey = "New";
    upgrader._managerTokenAmountCouples[1]._originalKey = "Absent";
    upgrader._managerTokenAmountCouples[1]._newKey = "Nobody";
  }
  int Run() {
    int calls = 0;
    // The callback writes to a local by reference, so it has to come before Upgrade returns.
    upgrader.Upgrade(*engine, [&] { ++calls; });
    return calls;
  }
};
}  // namespace

TEST_F(UpgraderTest, RenamesIntoTheNewVersionAndBacksUpTheOld) {
  // Two records share the old key, and the second has no amount.
  const std::string old = R"({"_saveTimestamp":5,"_managers":[{"_key":"Old","_tokenAmount":7},{"_key":"Old"}]})";
  WriteText(Path("Managers_1.gd"), old);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadText(Path("Managers_1.gd.bak")), old);
  EXPECT_FALSE(std::filesystem::exists(Path("Managers_1.gd")));
  const std::string now = ReadText(Path("Managers_2.gd"));
  // The level was absent from the old record and is written out as 0.
  EXPECT_NE(now.find(R"("_key":"New","_currentLevel":0,"_tokenAmount":7)"), std::string::npos) << now;
  EXPECT_NE(now.find(R"("_key":"Old")"), std::string::npos) << "only the first record is renamed";
  EXPECT_EQ(Run(), 1);  // nothing left to do
  EXPECT_EQ(ReadText(Path("Managers_2.gd")), now);
}

// With no list of managers in it, the file is neither moved nor backed up, and no new version is
// written.
TEST_F(UpgraderTest, AFileWithoutManagersIsLeftAlone) {
  WriteText(Path("Managers_1.gd"), R"({"_saveTimestamp":5})");
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(std::filesystem::exists(Path("Managers_1.gd")));
  EXPECT_FALSE(std::filesystem::exists(Path("Managers_2.gd")));
  std::filesystem::remove(Path("Managers_1.gd"));
  EXPECT_EQ(Run(), 1);  // no file at all: still called back
}
