// Merge gifts: the wait and the offer, only unlocked lines, the items level, the pick-up with a full board, and
// a refused ad.
#include "engine/core/Log.h"
#include "game/production/ProductionFixture.h"
#include "production/gifts/MergeableGeneratorGiftsModule.h"

using namespace bw;
using namespace bw::test;

namespace {
struct GiftsTest : ProductionFixture {
  MergeableGeneratorGiftsModule gifts;
  MergeableGeneratorGiftsSettings giftsSettings;
  MergeableGeneratorItemsGift gift;
  std::vector<std::string> offered;  // line keys, in order
  int withdrawn = 0, pickedUp = 0;

  GiftsTest() {
    gifts.SetKey("Restaurant0Gifts");
    gifts.SetSettings(&giftsSettings);
    giftsSettings._minGiftGenerationTime = 60;
    giftsSettings._maxGiftGenerationTime = 120;
    giftsSettings._mergeableGeneratorGiftChances.emplace_back()._mergeableGeneratorItemsGift.Set(&gift);
    gift.SetKey("MealsGift");
    gift._itemAmount = 3;
    gift._activeTime = 30;
    gift._itemsLevel = 0;
  }
  ~GiftsTest() override { gifts.Clear(); }
  void AllowOn(MergeableGeneratorModel& line, float chances = 1) {
    auto& entry = gift._randomMergeableGeneratorsChances.emplace_back();
    entry._mergeableGeneratorModel.Set(&line);
    entry._chances = chances;
  }
  void Start() {
    manager.AddModule(economy);
    manager.AddModule(production);
    manager.AddModule(gifts);
    Load(manager);
    auto& c = Controller();
    c.OnGiftActive.Subscribe(
        [this](MergeableGeneratorItemsGift&, MergeableGeneratorController& line) { offered.push_back(line.Key()); });
    c.OnGiftDeactive.Subscribe([this] { ++withdrawn; });
    c.OnGiftPickUp.Subscribe([this](MergeableGeneratorItemsGift&, MergeableGeneratorController&) {
      EXPECT_EQ(withdrawn, 0);  // the items arrive before the offer ends
      ++pickedUp;
    });
  }
  MergeableGeneratorGiftsController& Controller() { return *gifts.GiftsController(); }
  // Runs tenth-second frames until a gift is offered; the seconds it took.
  double UntilOffered(double limit = 600) {
    double waited = 0;
    for (size_t before = offered.size(); offered.size() == before && waited < limit; waited += 0.1) Frames(1, 0.1);
    return waited;
  }
};
}  // namespace

TEST_F(GiftsTest, AGiftComesWithinTheWaitRangeAndExpiresAfterItsActiveTime) {
  AllowOn(AddLine("Meals"));
  Start();
  for (int round = 0; round < 5; ++round) {
    const double waited = UntilOffered();
    EXPECT_GE(waited, 59.9) << round;
    EXPECT_LE(waited, 120.2) << round;
    ASSERT_EQ(Controller().ActiveGift(), &gift);
    EXPECT_NEAR(Controller().RemainingTime(), 30, 0.11);
    RunFor(29.8, 0.1);
    EXPECT_EQ(withdrawn, round);
    RunFor(0.3, 0.1);
    EXPECT_EQ(withdrawn, round + 1);
    EXPECT_FALSE(Controller().ActiveGift());
    EXPECT_GE(Controller().RemainingTime(), 59.8);
  }
}

TEST_F(GiftsTest, GiftsGoOnlyToUnlockedLinesAndWaitAgainWhenThereIsNone) {
  auto& open = AddLine("Meals");
  auto& locked = AddLine("Staff");
  locked._unlockCost = 100;  // a line with a price starts locked
  AllowOn(locked, 100);
  AllowOn(open, 1);
  Start();
  ASSERT_FALSE(Line(1).Unlocked());
  for (int round = 0; round < 10; ++round) {
    UntilOffered();
    Controller().StartPickup();
    Controller().EndPickup(false);
    RunFor(30.2, 0.1);
  }
  EXPECT_EQ(offered, std::vector<std::string>(10, "Meals"));
  // With every listed line locked a drawn gift offers nothing and a new wait begins; the frame list's name
  // reads no line meanwhile.
  gift._randomMergeableGeneratorsChances.erase(gift._randomMergeableGeneratorsChances.begin() + 1);
  offered.clear();
  Log::ResetErrorCount();
  RunFor(600, 0.1);
  EXPECT_TRUE(offered.empty());
  EXPECT_GT(Controller().RemainingTime(), 0);
  EXPECT_EQ(Controller().Name(), "MergeableGeneratorGiftsController.");
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(GiftsTest, TheItemsLevelLiesBetweenTheBaseLevelAndTheHighestReachedRoundedToEven) {
  auto& meals = AddLine("Meals");
  meals._defaultLevels = {6};
  AllowOn(meals);
  Start();
  Line(0).UpgradeBaseLevel();
  ASSERT_EQ(Line(0).BaseItemLevel(), 2);
  ASSERT_EQ(Line(0).MaxItemUnlocked(), 6);
  UntilOffered();
  for (auto [at, level] : std::vector<std::pair<float, int>>{
           {0.5f, 4}, {0.25f, 3}, {0.375f, 4}, {0.625f, 4}, {0, 2}, {1, 6}, {1.5f, 6}, {-1, 2}}) {
    gift._itemsLevel = at;
    EXPECT_EQ(Controller().GetActiveGiftItemsLevel(), level) << at;
  }
}

TEST_F(GiftsTest, APickUpPlacesItemsInactiveAndQueuesWhatDoesNotFit) {
  auto& meals = AddLine("Meals");
  meals._defaultLevels = {1, 1, 1};  // four slots: one is empty
  AllowOn(meals);
  gift._itemsLevel = 1;
  Start();
  UntilOffered();
  const uint64_t bought = Line(0).ItemsBoughtTotalValue();
  Controller().StartPickup();
  RunFor(60, 0.1);  // the countdown stands still while the ad runs
  EXPECT_EQ(withdrawn, 0);
  Controller().EndPickup(true);
  EXPECT_EQ(pickedUp, 1);
  EXPECT_EQ(withdrawn, 1);
  EXPECT_EQ(Levels(0), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_FALSE(Line(0).Items()[3]->Active());
  EXPECT_EQ(Line(0).ItemsQueue().size(), 2u);
  EXPECT_EQ(Line(0).ItemsBoughtTotalValue(), bought);
  EXPECT_FALSE(Controller().ActiveGift());
  // The controller counts again towards the next gift.
  EXPECT_GT(UntilOffered(), 59.9);
}

TEST_F(GiftsTest, ARefusedAdKeepsTheGiftAndResumesItsCountdown) {
  AllowOn(AddLine("Meals"));
  Start();
  UntilOffered();
  RunFor(10, 0.1);
  const float left = Controller().RemainingTime();
  Controller().StartPickup();
  RunFor(20, 0.1);
  Controller().EndPickup(false);
  EXPECT_EQ(Controller().ActiveGift(), &gift);
  EXPECT_FLOAT_EQ(Controller().RemainingTime(), left);
  RunFor(left + 0.2, 0.1);
  EXPECT_EQ(withdrawn, 1);
  EXPECT_EQ(pickedUp, 0);
  // A granted pick-up with no gift on offer is refused with an error, and the countdown goes on.
  Log::ResetErrorCount();
  Controller().StartPickup();
  Controller().EndPickup(true);
  EXPECT_EQ(Log::ErrorCount(), 1);
  Log::ResetErrorCount();
  EXPECT_EQ(pickedUp, 0);
  const float waiting = Controller().RemainingTime();
  Frames(1, 0.1);
  EXPECT_LT(Controller().RemainingTime(), waiting);
}

TEST_F(GiftsTest, AnInitialisationThatComesAfterTheGameHasQuitJoinsNoFrameList) {
  AllowOn(AddLine("Meals"));
  manager.AddModule(economy);
  manager.AddModule(production);
  manager.AddModule(gifts);
  engine->Service<SingletonRegistry>().MarkDestroyed(typeid(UpdateManager));  // what the quit does
  ASSERT_EQ(UpdateManager::Instance(*engine), nullptr);
  // The list's last initialisations still run in the frame after the quit.
  manager.Load(*engine);
  for (int i = 0; i < 30 && !manager.IsLoaded(); ++i) Frames(1);
  EXPECT_TRUE(gifts.IsInitialized());
  EXPECT_FALSE(Controller().UpdateNode());
}
