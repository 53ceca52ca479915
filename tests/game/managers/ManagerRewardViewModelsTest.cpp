// How the managers' rewards read in the reward popup: a random manager before and after its draw, a number of
// content packs, one manager's fixed tokens, and the refusals of a reward naming two managers or another kind.
#include "ExpectErrors.h"
#include "ManagersFixture.h"
#include "managers/ManagerContentPacksModule.h"
#include "managers/ManagerRewardViewModels.h"
#include "managers/ManagerTokensReward.h"
#include "primitives/economy/CurrencyBlocks.h"

using namespace bw;
using namespace bw::test;

namespace {
// Checks the titles, icon keys, amounts and colours that three reward view models work out from a
// live reward controller. The fixture makes one rarity, two managers of it and a content pack;
// each test calls Start, builds a reward, gets its controller and hands that to a model. The
// controller is passed in with every call, so one model gives new answers once that controller has
// been taken or multiplied.
struct ManagerRewardViewModelsTest : ManagersFixture {
  MergeableGeneratorGroup& meals = Group("Meals");
  GeneratorManagerRarity& epic = Rarity("Epic");
  GeneratorManagerModel& ada = Manager("Ada", epic, meals);
  GeneratorManagerModel& bo = Manager("Bo", epic, meals);
  ManagerContentPack pack;
  ManagerRewardViewModelsTest() {
    epic._color = Color{0.5f, 0.25f, 1, 1};
    pack.SetKey("Restaurant1EpicContentPack");
    // With the override on, the view names come from _viewKey and not from the pack's own key, so
    // the expected keys begin with EpicContentPack, without Restaurant1.
    pack._overrideViewKey = true;
    pack._viewKey = "EpicContentPack";
    pack._color = Color{1, 0.5f, 0, 1};
  }
};
}  // namespace

TEST_F(ManagerRewardViewModelsTest, ARandomManagerShowsItsRarityCardUntilTheDrawThenTheDrawnManager) {
  Start();
  RandomManagerFromRarityViewModel model;
  model._iconDisplayKey = "RandomManagerRewardIcon";
  RandomManagerFromRarityReward reward(&managers, &epic, 3);
  auto controller = reward.GetController();
  EXPECT_EQ(model.GetTitleKey(*controller), "RandomManager_Epic_Name");
  // Take makes the draw, so SelectedManager is read only afterwards. Ada and Bo are both Epic and
  // either may come up, so the title and face expected below are built from the drawn manager.
  controller->Take();
  auto* drawn = dynamic_cast<RandomManagerFromRarityRewardController&>(*controller).SelectedManager();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(model.GetTitleKey(*controller), drawn->Model().NameTerm());
  EXPECT_EQ(model.GetPreviewIconKey(*controller), "CardIconLarge_Epic");
  EXPECT_EQ(model.GetSelectedRewardIconKey(*controller), drawn->Model().Key() + "Icon_Large");
  EXPECT_EQ(model.GetFormattedAmountText(*controller), "x3");
  EXPECT_EQ(model.GetColor(*controller), epic.GetColor());
  EXPECT_EQ(model.GetIconDisplayKey(*controller), "RandomManagerRewardIcon");
}

TEST_F(ManagerRewardViewModelsTest, ContentPacksReadAsThePackWithTheirWholeCount) {
  Start();
  ManagerContentPackRewardViewModel model;
  ManagerContentPackReward reward;
  reward._contentPack.Set(&pack);
  reward._amount = 2;
  auto controller = reward.GetController();
  controller->Multiply(1.6);  // 3.2 packs show as 3
  EXPECT_EQ(model.GetFormattedAmountText(*controller), "x3");
  EXPECT_EQ(model.GetTitleKey(*controller), "EpicContentPack_Name");
  EXPECT_EQ(model.GetIconDisplayKey(*controller), "EpicContentPackIcon");
  EXPECT_EQ(model.GetSelectedRewardIconKey(*controller), "EpicContentPackIconLarge");
  EXPECT_EQ(model.GetColor(*controller), pack.GetColor());
}

TEST_F(ManagerRewardViewModelsTest, FixedTokensReadAsTheirOneManagerAndRefuseTwo) {
  Start();
  ManagerTokensRewardViewModel model;
  model._iconDisplayKey = "ManagerRewardIcon";
  ManagerTokensReward one(&managers, {ManagerTokensRewardAmount(&ada, 4)});
  auto single = one.GetController();
  EXPECT_EQ(model.GetTitleKey(*single), "Manager_Ada_Name");
  EXPECT_EQ(model.GetSelectedRewardIconKey(*single), "AdaIcon_Large");
  EXPECT_EQ(model.GetFormattedAmountText(*single), "x4");
  // This model puts the rarity's key before _iconDisplayKey: "Epic" + "ManagerRewardIcon". The
  // random manager's model gives its key back unchanged.
  EXPECT_EQ(model.GetIconDisplayKey(*single), "EpicManagerRewardIcon");

  ManagerTokensReward two(&managers, {ManagerTokensRewardAmount(&ada, 4), ManagerTokensRewardAmount(&bo, 1)});
  auto both = two.GetController();
  EXPECT_EQ(model.GetIconDisplayKey(*both), "EpicManagerRewardIcon");  // the first entry's rarity
  {
    // The title and the amount each report the error as well as throw, hence the count of 2.
    ExpectErrors expected(2, "Multiple managers not supported");
    EXPECT_THROW(model.GetTitleKey(*both), NotImplemented);
    EXPECT_THROW(model.GetAmount(*both), NotImplemented);
  }
  CurrencyReward gold(&coins, 5);
  auto other = gold.GetController();
  // A controller of another reward kind ends in a failed cast, not in an empty title.
  EXPECT_THROW(model.GetTitleKey(*other), std::bad_cast);
}
