// The reward popup: nested parts are revealed one by one, every chain ends in a hide, a part without a counter
// still goes on, and a second reward waits for the first to finish.
#include "PresentationFixture.h"
#include "presentation/counters/CurrencyView.h"
#include "presentation/reward/RewardView.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/CurrencyModel.h"
#include "primitives/rewards/MultipleRewards.h"

using namespace bw;

namespace {

struct RewardTest : test::PresentationFixture {
  test::ShippedContent content{*engine};
  RewardView* view = nullptr;
  CurrencyModel goldModel, gemsModel;
  CurrencyController gold, gems;
  CurrencyView* goldCounter = nullptr;
  std::vector<std::unique_ptr<IReward>> keep;
  RewardTest() {
    content.UseShipped(*provider, {"RewardScreen"});
    view = &hud->CreateChild("Reward", true)->AddComponent<RewardView>();
    view->SetAssetKey("RewardScreen");
    view->SetCameraDrag(camera);
    gold.SetModel(&goldModel);
    gems.SetModel(&gemsModel);  // the HUD has no counter for this one
    goldCounter = &hud->CreateChild("Gold", true)->AddComponent<CurrencyView>();
    goldCounter->SetCurrency(&gold);
    goldCounter->Setup();
    goldCounter->Init();
  }
  std::unique_ptr<IReward> Coins(CurrencyController& currency, double amount) {
    return std::make_unique<CurrencyReward>(&currency, amount);
  }
  std::shared_ptr<IRewardController> Multiple(std::vector<std::unique_ptr<IReward>> parts) {
    keep.push_back(std::make_unique<MultipleRewards>(std::move(parts)));
    return std::shared_ptr<IRewardController>(keep.back()->GetController());
  }
};

}  // namespace

TEST_F(RewardTest, NestedPartsRevealOneByOneAndEveryChainEndsInAHide) {
  std::vector<std::unique_ptr<IReward>> inner;
  inner.push_back(Coins(gold, 20));
  inner.push_back(Coins(gems, 3));  // no counter: skipped in the feedback, the chain goes on
  std::vector<std::unique_ptr<IReward>> outer;
  outer.push_back(Coins(gold, 5));
  outer.push_back(std::make_unique<MultipleRewards>(std::move(inner)));
  outer.push_back(Coins(gold, 100));
  ASSERT_TRUE(view->Show(Multiple(std::move(outer)), false));
  Frames(1);
  EXPECT_TRUE(camera->MovementLocked());
  view->Screen()->Back();
  EXPECT_TRUE(view->Screen()->IsVisible());  // the back key never closes it
  int taps = 0;
  for (int guard = 0; guard < 30 && view->HasScreen(); ++guard) {
    RunFor(0.9);
    if (view->Screen() && view->Screen()->IsVisible()) {
      view->Screen()->Next();
      ++taps;
    }
  }
  RunFor(5);
  EXPECT_FALSE(view->HasScreen());
  EXPECT_TRUE(Stack().CurrentScreens().empty());
  EXPECT_FALSE(camera->MovementLocked());
  EXPECT_GE(taps, 4);
  EXPECT_DOUBLE_EQ(goldCounter->CurrencyValue(), 125);  // the later outer parts reached the HUD too
}

TEST_F(RewardTest, ASecondRewardWaitsForTheFirstAndBothReachTheCounter) {
  std::vector<std::unique_ptr<IReward>> first, second;
  first.push_back(Coins(gold, 7));
  second.push_back(Coins(gold, 11));
  EXPECT_TRUE(view->Show(Multiple(std::move(first)), false));
  EXPECT_TRUE(view->Show(Multiple(std::move(second)), false));
  for (int guard = 0; guard < 30 && (view->HasScreen() || guard < 2); ++guard) {
    RunFor(0.9);
    if (view->Screen() && view->Screen()->IsVisible()) view->Screen()->Next();
  }
  RunFor(5);
  EXPECT_EQ(provider->made["RewardScreen"], 2);
  EXPECT_DOUBLE_EQ(goldCounter->CurrencyValue(), 18);
  EXPECT_FALSE(view->HasScreen());
}

TEST_F(RewardTest, ARewardWithNothingToPresentOpensNothing) {
  std::vector<std::unique_ptr<IReward>> none;
  EXPECT_FALSE(view->Show(Multiple(std::move(none)), false));
  EXPECT_FALSE(view->Show(nullptr, false));
  Frames(2);
  EXPECT_EQ(provider->made["RewardScreen"], 0);
}
