// The free chest: on offer in place of another until taken, away for its cooldown, back once at its end, and the
// same across restarts before, during and after the cooldown.
#include "ManagersFixture.h"
#include "framework/gamestate/GameStateCounters.h"
#include "managers/FreeManagerContentPackModule.h"
#include "managers/ManagerTokensReward.h"
#include "primitives/timers/TimerClock.h"

using namespace bw;
using namespace bw::test;

namespace {
// Takes the free chest through offer, purchase, cooldown and return, with restarts played out
// inside one test. The free module edits the packs module's list: while the free pack is on offer
// the ad pack is out, and the priced pack stays throughout. Buying the free pack starts the
// countdown, and its end swaps the two again. Run() has to come first in a test, after any change
// to the settings or the save file. A later Run with a number of seconds starts the same modules
// again from what they saved.
constexpr int kCooldown = 4 * 3600;

struct FreeContentPackTest : ManagersFixture {
  ManagerContentPacksModule packs;
  ManagerContentPacksSettings packsSettings;
  FreeManagerContentPackModule free;
  FreeManagerContentPackSettings freeSettings;
  MergeableGeneratorGroup& meals = Group("Meals");
  GeneratorManagerModel& ada = Manager("Ada", Rarity("Common"), meals);
  ManagerContentPack freePack, adPack, pricedPack;
  // Not owned here: freeSettings holds the timer. The pointer stays good after the move, which
  // hands over ownership but leaves the object where it is.
  CountdownTimer* timer = nullptr;
  int freeAdded = 0;

  FreeContentPackTest() {
    TimerClock::Bind(engine.get());
    packs.SetKey("Packs");
    packs.SetSettings(&packsSettings);
    packsSettings._economyModule.Set(&economy);
    for (auto* pack : {&freePack, &adPack, &pricedPack}) {
      pack->_reward = std::make_unique<ManagerTokensReward>(
          &managers, std::vector<ManagerTokensRewardAmount>{ManagerTokensRewardAmount(&ada, 1)});
      pack->_currency.Set(&gems);
    }
    freePack.SetKey("Free");
    adPack.SetKey("Ad");
    adPack._purchaseWithAds = true;
    pricedPack.SetKey("Priced");
    pricedPack._price = 10;
    packsSettings._activeContentPacks.emplace_back().Set(&adPack);
    packsSettings._activeContentPacks.emplace_back().Set(&pricedPack);
    free.SetKey("FreePack");
    free.SetSettings(&freeSettings);
    // The tests search this module's file for JSON text, and one writes it by hand, so the format
    // has to be JSON.
    UseJsonSaves(freeSettings);
    auto countdown = std::make_unique<CountdownTimer>();
    countdown->_countdownDuration = kCooldown;
    timer = countdown.get();
    freeSettings._cooldownTimer = std::move(countdown);
    freeSettings._managerContentPacksModule.Set(&packs);
    freeSettings._managerContentPackToAdd.Set(&freePack);
    freeSettings._managerContentPackToRemove.Set(&adPack);
  }
  ~FreeContentPackTest() override {
    free.Clear();
    packs.Clear();
    // The clock is shared static state, so it must not keep a pointer to this fixture's engine
    // after the fixture is gone.
    TimerClock::Bind(nullptr);
  }
  // Starts, or starts again after some seconds on the same files.
  void Run(double secondsAway = -1) {
    // A negative value means a first start; zero would be a restart with no time away. Pending
    // saves are finished before the modules are cleared, in the reverse of the order they are
    // added below. The clock moves only after that, so the time passes with nothing running.
    if (secondsAway >= 0) {
      saves.WaitAll();
      free.Clear();
      packs.Clear();
      managers.Clear();
      production.Clear();
      economy.Clear();
      clock.Advance(secondsAway);
    }
    auto& list = *lists.emplace_back(std::make_unique<ModulesManager>());
    for (Module* module : std::initializer_list<Module*>{&economy, &production, &managers, &packs, &free})
      list.AddModule(*module);
    Load(list);
    Packs().OnAddManagerContentPack.Subscribe([this](ManagerContentPack& pack) { freeAdded += &pack == &freePack; });
  }
  ManagerContentPacksController& Packs() { return *packs.Controller(); }
  bool Offered(ManagerContentPack& pack) { return Packs().IsActive(pack); }
  // Waits for pending writes first, or the text read could be older than the state under test.
  std::string File() {
    saves.WaitAll();
    return ReadFile("FreePack_1.gd");
  }
};
}  // namespace

TEST_F(FreeContentPackTest, ANewPlayerFindsItOfferedInPlaceOfTheReplacedPackAndSaved) {
  Run();
  EXPECT_TRUE(free.Controller()->Active());
  EXPECT_TRUE(Offered(freePack));
  EXPECT_FALSE(Offered(adPack));
  EXPECT_TRUE(Offered(pricedPack));
  EXPECT_NE(File().find("\"_active\":true"), std::string::npos) << File();
}

TEST_F(FreeContentPackTest, TakingItBringsTheReplacementBackAndItReturnsOnceAtTheCooldownsEnd) {
  Run();
  // Counted as a difference, so the test does not depend on what the counter held before.
  const int freeChests = engine->Service<GameStateCounters>().totalFreeChestsOpened;
  ASSERT_NE(Packs().PurchaseContentPack(freePack), nullptr);
  EXPECT_EQ(engine->Service<GameStateCounters>().totalFreeChestsOpened, freeChests + 1);
  EXPECT_FALSE(free.Controller()->Active());
  EXPECT_FALSE(Offered(freePack));
  EXPECT_TRUE(Offered(adPack));
  EXPECT_NEAR(free.Controller()->TimerEndTime() - TimerClock::RealNow(), kCooldown, 1);
  EXPECT_NE(File().find("\"_active\":false"), std::string::npos);
  // Buying another pack meanwhile changes nothing.
  ASSERT_NE(Packs().PurchaseContentPack(adPack), nullptr);
  EXPECT_FALSE(Offered(freePack));

  // Stops a minute before the end. The next 120 seconds cross it by a minute, and two further
  // cooldowns show that the pack is not added a second time.
  RunFor(kCooldown - 60, 30);
  EXPECT_FALSE(Offered(freePack));
  RunFor(120, 1);
  EXPECT_TRUE(Offered(freePack));
  EXPECT_FALSE(Offered(adPack));
  RunFor(2 * kCooldown, 60);
  EXPECT_EQ(freeAdded, 1);
}

TEST_F(FreeContentPackTest, ARestartDuringTheCooldownKeepsItsEndAndOneAfterItOffersThePackOnce) {
  Run();
  ASSERT_NE(Packs().PurchaseContentPack(freePack), nullptr);
  const double end = TimerClock::RealTimeToTimestamp(free.Controller()->TimerEndTime());

  // One of the four hours passes while closed, so the end stays where it was and three hours
  // remain.
  Run(3600);
  EXPECT_FALSE(Offered(freePack));
  EXPECT_TRUE(Offered(adPack));
  EXPECT_NEAR(TimerClock::RealTimeToTimestamp(free.Controller()->TimerEndTime()), end, 1);
  EXPECT_NEAR(free.Controller()->TimerEndTime() - TimerClock::RealNow(), 3 * 3600, 1);

  // Ended while closed: offered at once, and a repeating cooldown is not started to offer it again.
  Run(5 * 3600);
  // Six hours have now passed since the purchase, two more than the cooldown.
  EXPECT_TRUE(Offered(freePack));
  EXPECT_FALSE(timer->IsRunning());
  RunFor(2 * kCooldown, 60);
  EXPECT_EQ(freeAdded, 0);  // counted from the end of start-up, which offered it
}

TEST_F(FreeContentPackTest, ACooldownOfNoLengthGivesThePackBackAtOnce) {
  // Changed before Run, so the module starts with a countdown of zero length. Half a second of
  // running is then enough to bring the pack back.
  timer->_countdownDuration = 0;
  timer->_onceTimer = true;
  Run();
  ASSERT_NE(Packs().PurchaseContentPack(freePack), nullptr);
  RunFor(0.5);
  EXPECT_TRUE(free.Controller()->Active());
  EXPECT_TRUE(Offered(freePack));
}

TEST_F(FreeContentPackTest, WithoutAReplacementOnlyTheFreePackComesAndGoes) {
  freeSettings._managerContentPackToRemove.Set(nullptr);
  Run();
  // With nothing to replace, the free pack joins the two configured ones. Taking it leaves those
  // two in their configured order.
  EXPECT_EQ(Packs().ActiveContentPacks().size(), 3u);
  ASSERT_NE(Packs().PurchaseContentPack(freePack), nullptr);
  EXPECT_EQ(Packs().ActiveContentPacks(), (std::vector<ManagerContentPack*>{&adPack, &pricedPack}));
}

TEST_F(FreeContentPackTest, ASavedEndFarAheadWaitsNoLongerThanAFreshCooldown) {
  // Written before the first start, so loading finds an inactive pack with an end far beyond any
  // cooldown. The wait is cut to the four hours of a fresh one.
  files.Write("FreePack_1.gd", R"({"_currentTimeStamp":1e12,"_active":false})");
  Run();
  EXPECT_FALSE(Offered(freePack));
  EXPECT_NEAR(free.Controller()->TimerEndTime() - TimerClock::RealNow(), kCooldown, 1);
}
