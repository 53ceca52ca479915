// Currencies: pending changes commit once a late frame; the economy restores, keeps and appends saved entries.
#include "EconomyFixture.h"

using namespace bw;
using namespace bw::test;

namespace {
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
  EXPECT_EQ(coins.Value(), 100);
  EXPECT_EQ(coins.FrameCurrencyValue(), 115);
  Frames(1);
  EXPECT_EQ(changes, (std::vector<double>{15}));
  coins.Add(10);
  coins.Substract(10);
  coins.Set(115);
  Frames(1);
  EXPECT_EQ(changes.size(), 1u);
  coins.Substract(200);
  Frames(1);
  EXPECT_EQ(coins.Value(), -85);
}

TEST_F(EconomyTest, FirstLateFrameAnnouncesTheLoadedAmount) {
  economyFile.text = R"({"_currencies":[{"_key":"HardCurrency","_ammount":42}]})";
  auto& gems = AddCurrency("HardCurrency", 5);
  Watch(gems);
  LoadEconomy();
  EXPECT_EQ(gems.Value(), 42);
  EXPECT_EQ(changes, (std::vector<double>{42}));
}

TEST_F(EconomyTest, SavesKeepUnknownEntriesAndAppendNewOnes) {
  economyFile.text = R"({"_currencies":[{"_key":"OldCurrency","_ammount":7},{"_key":"HardCurrency","_ammount":3}]})";
  auto& gems = AddCurrency("HardCurrency", 5);
  auto& coins = AddCurrency("Restaurant2SoftCurrency", 50);
  LoadEconomy();
  EXPECT_EQ(coins.Value(), 50);
  gems.Add(1);
  ASSERT_TRUE(economy.Persistence()->Save());  // commits first
  EXPECT_EQ(gems.Value(), 4);
  EXPECT_EQ(economyFile.text,
            R"({"_currencies":[{"_key":"OldCurrency","_ammount":7.0},{"_key":"HardCurrency","_ammount":4.0},)"
            R"({"_key":"Restaurant2SoftCurrency","_ammount":50.0}]})");
}

TEST_F(EconomyTest, AsyncSaveWaitsForThisFramesCommitAndStopSaves) {
  auto& coins = AddCurrency("Restaurant1SoftCurrency");
  LoadEconomy();
  coins.Add(30);
  economy.Persistence()->SaveAsync();
  EXPECT_EQ(economyFile.writes, 0);
  Frames(2);
  EXPECT_NE(economyFile.text.find("30.0"), std::string::npos) << economyFile.text << economyFile.writes;
  coins.Add(5);
  economy.Stop();
  EXPECT_NE(economyFile.text.find("35.0"), std::string::npos);
  EXPECT_EQ(economy.Persistence(), nullptr);
  coins.Add(1);
  Frames(1);
  EXPECT_EQ(coins.Value(), 35);  // a stopped economy commits nothing
}

TEST_F(EconomyTest, PendingSaveOutlivesItsManagerAndPauseSaves) {
  auto& coins = AddCurrency("Restaurant1SoftCurrency");
  LoadEconomy();
  coins.Add(8);
  engine->Pause(true);
  EXPECT_NE(economyFile.text.find("8.0"), std::string::npos);
  engine->Pause(false);
  coins.Add(1);
  economy.Persistence()->SaveAsync();
  economy.Clear();  // saves and drops its manager; the pending save must not touch it
  Frames(2);
  EXPECT_NE(economyFile.text.find("9.0"), std::string::npos);
}

TEST_F(EconomyTest, RefusedSaveKeepsTheOldFileAndUnreadableFileStartsFresh) {
  economyFile.text = "not json";
  auto& coins = AddCurrency("Restaurant1SoftCurrency", 12);
  EconomyModule::PersistenceFactory = [this](EconomyModule& m) {
    struct Forgiving : EconomyStore {
      using EconomyStore::EconomyStore;
      EconomySaveData& Data() override {
        try {
          return EconomyStore::Data();
        } catch (const std::exception&) {
          store.record = std::make_unique<EconomySaveData>();  // an unreadable file gives a new record
          return *store.record;
        }
      }
    };
    return std::make_unique<Forgiving>(m, economyFile);
  };
  LoadEconomy();
  EXPECT_EQ(coins.Value(), 12);
  economyFile.refuse = true;
  coins.Add(1);
  EXPECT_FALSE(economy.Persistence()->Save());
  EXPECT_EQ(coins.Value(), 13);
  EXPECT_EQ(economyFile.text, "not json");
}
