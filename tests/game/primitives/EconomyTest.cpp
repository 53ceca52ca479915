// Currencies: pending changes commit once a late frame; the economy restores, keeps and appends saved entries.
#include "EconomyFixture.h"
#include "ExpectErrors.h"

using namespace bw;
using namespace bw::test;

namespace {
// Drives currencies through the economy fixture frame by frame and compares three views of them:
// the committed value, the value with this frame's pending changes, and the text of the save file.
// Watch collects each announced difference, so a test can tell one merged change from several
// small ones. Tests that restore data must write the file before LoadEconomy, because the load is
// what reads it.
struct EconomyTest : EconomyFixture {
  std::vector<double> changes;
  void Watch(CurrencyController& c) {
    c.OnChange.Subscribe([this](double d) { changes.push_back(d); });
  }
};
}  // namespace

TEST_F(EconomyTest, ChangesCommitOnceALateFrame) {
  auto& coins = AddCurrency("Restaurant1SoftCurrency", 100);
  LoadEconomy();
  EXPECT_EQ(coins.Value(), 100);
  Watch(coins);
  for (double ignored : {0.0, -5.0}) {
    coins.Add(ignored);
    coins.Substract(ignored);
  }
  coins.Add(10);
  coins.Add(5);
  // The two adds are still pending: Value keeps the committed 100, while FrameCurrencyValue
  // already counts 100 + 10 + 5.
  EXPECT_EQ(coins.Value(), 100);
  EXPECT_EQ(coins.FrameCurrencyValue(), 115);
  Frames(1);
  // The late frame merges both adds into a single announcement of 15.
  EXPECT_EQ(changes, (std::vector<double>{15}));
  coins.Add(10);
  coins.Substract(10);
  // The add and the subtraction cancel out and 115 is already the committed value, so the next
  // frame has no difference to announce and the list stays at one entry.
  coins.Set(115);
  Frames(1);
  EXPECT_EQ(changes.size(), 1u);
  coins.Substract(200);
  Frames(1);
  // 115 - 200 is kept as it is: a balance is not held at zero.
  EXPECT_EQ(coins.Value(), -85);
}

TEST_F(EconomyTest, FirstLateFrameAnnouncesTheLoadedAmount) {
  WriteText(EconomyPath(), R"({"_currencies":[{"_key":"HardCurrency","_ammount":42}]})");
  auto& gems = AddCurrency("HardCurrency", 5);
  // Watching starts before the load. The announced change is then the whole 42 from the file,
  // neither the starting 5 nor the difference of 37.
  Watch(gems);
  LoadEconomy();
  EXPECT_EQ(gems.Value(), 42);
  EXPECT_EQ(changes, (std::vector<double>{42}));
}

TEST_F(EconomyTest, SavesKeepUnknownEntriesAndAppendNewOnes) {
  WriteText(EconomyPath(),
            R"({"_currencies":[{"_key":"OldCurrency","_ammount":7},{"_key":"HardCurrency","_ammount":3}]})");
  auto& gems = AddCurrency("HardCurrency", 5);
  auto& coins = AddCurrency("Restaurant2SoftCurrency", 50);
  LoadEconomy();
  // The file has no entry for this currency, so it begins at its starting value.
  EXPECT_EQ(coins.Value(), 50);
  gems.Add(1);
  // No frame runs between the add and this save, so the 3 + 1 can only reach Value through the
  // save's own commit.
  ASSERT_TRUE(economy.Persistence()->Save());  // commits first
  EXPECT_EQ(gems.Value(), 4);
  const std::string file = EconomyFile();
  const auto old = file.find("OldCurrency"), hard = file.find("HardCurrency"),
             soft = file.find("Restaurant2SoftCurrency");
  // The entry without a controller keeps its place at the front, the known one stays second, and
  // the newly registered currency comes last.
  EXPECT_TRUE(old < hard && hard < soft && soft != std::string::npos) << file;
  EXPECT_NE(file.find("4"), std::string::npos);
}

TEST_F(EconomyTest, AsyncSaveWaitsForThisFramesCommitAndStopSaves) {
  auto& coins = AddCurrency("Restaurant1SoftCurrency");
  LoadEconomy();
  Owner owner;
  routines.Delay(owner, 0, [&] {  // inside a frame, as features save
    coins.Add(30);
    economy.Persistence()->SaveAsync();
  });
  // The routine runs within this frame, and at its end the file still lacks the 30. The second
  // frame brings it.
  Frames(1);
  EXPECT_EQ(EconomyFile().find("30"), std::string::npos);
  Frames(1);
  EXPECT_NE(EconomyFile().find("30"), std::string::npos);
  coins.Add(5);
  // Stopping commits and writes 30 + 5 with no frame in between, and afterwards the module has no
  // persistence to offer.
  economy.Stop();
  EXPECT_NE(EconomyFile().find("35"), std::string::npos);
  EXPECT_EQ(economy.Persistence(), nullptr);
  coins.Add(1);
  Frames(1);
  EXPECT_EQ(coins.Value(), 35);  // a stopped economy commits nothing
}

TEST_F(EconomyTest, PendingSaveOutlivesItsManagerAndPauseSaves) {
  auto& coins = AddCurrency("Restaurant1SoftCurrency");
  LoadEconomy();
  coins.Add(8);
  // Pausing writes the pending 8 at once, without waiting for a late frame.
  engine->Pause(true);
  EXPECT_NE(EconomyFile().find("8"), std::string::npos);
  engine->Pause(false);
  coins.Add(1);
  economy.Persistence()->SaveAsync();
  economy.Clear();  // saves, then drops its manager; the pending save must touch nothing freed
  // These frames give the save requested before Clear its chance to run after the manager is gone.
  Frames(2);
  EXPECT_NE(EconomyFile().find("9"), std::string::npos);
}

TEST_F(EconomyTest, LockedSaveKeepsTheOldFileAndUnreadableFileStartsFresh) {
  WriteText(EconomyPath(), "not json");
  auto& coins = AddCurrency("Restaurant1SoftCurrency", 12);
  {
    // The scope covers just the load, so the error is expected there and not in the saves that
    // follow.
    ExpectErrors unreadable(1, "Economy_1.gd: not valid JSON");
    LoadEconomy();
  }
  EXPECT_EQ(coins.Value(), 12);
  ASSERT_TRUE(economy.Persistence()->Save());
  manager.SetLockSaveGame(true);
  coins.Add(1);
  // The locked save reports failure but still commits, so Value moves to 12 + 1 while the file
  // keeps its old text.
  EXPECT_FALSE(economy.Persistence()->Save());
  EXPECT_EQ(coins.Value(), 13);
  EXPECT_EQ(EconomyFile().find("13"), std::string::npos);
}
