// View models found by a primitive's exact type: a currency reward's keys with and without its own view key,
// a multiple price's parts joined in order, and no entry for a subclass or an unnamed action.
#include "PresentationFixture.h"
#include "presentation/viewmodels/RewardViewModelStylesheet.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/CurrencyModel.h"
#include "primitives/prices/CurrencyPrice.h"

using namespace bw;

namespace {

// The constructor wires the chain each currency needs: a style into a model, the model into a
// controller. These links are plain pointers between members, and the declaration order matters:
// members are destroyed in reverse, so the controllers go before the models they point to, and the
// models before the styles.
struct ViewModelsTest : test::PresentationFixture {
  CurrencyStyle coinStyle, gemStyle;
  CurrencyModel coinModel, gemModel;
  CurrencyController coins, gems;
  RewardViewModelStylesheet rewards;
  PriceViewModelStylesheet prices;
  ViewModelsTest() {
    coinStyle.SetKey("CoinStyle");
    gemStyle.SetKey("GemStyle");
    coinModel.SetDefaultStyle(&coinStyle);
    gemModel.SetDefaultStyle(&gemStyle);
    coins.SetModel(&coinModel);
    gems.SetModel(&gemModel);
    // The names are bare class names without the namespace, and each must match the type of the
    // primitive handed to GetViewModel exactly.
    rewards.Add("CurrencyRewardController", std::make_unique<CurrencyRewardViewModel>());
    prices.Add("CurrencyPrice", std::make_unique<CurrencyPriceViewModel>());
    prices.Add("MultiplePrice", std::make_unique<MultiplePriceViewModel>());
  }
};

// A reward controller of a kind no stylesheet names.
struct OtherRewardController : CurrencyRewardController {
  using CurrencyRewardController::CurrencyRewardController;
};
// The smallest action that compiles; its answer is irrelevant, as the test only looks its type up.
struct SomeAction : IActionController {
  bool Execute(const std::vector<double>&) override { return true; }
};

}  // namespace

TEST_F(ViewModelsTest, ACurrencyRewardTakesItsStylesKeysUnlessItHasAViewKey) {
  CurrencyReward plain(&coins, 250);
  CurrencyReward named(&coins, 250);
  // The view key is the only difference between the two rewards, so any difference in their icon
  // keys comes from it.
  named._viewKey = "Chest_Icon";
  auto plainController = plain.GetController();
  auto namedController = named.GetController();
  auto& viewModel = rewards.GetViewModel(*plainController);
  // Without a view key the names are built from the style's key: "CoinStyle" plus "Icon" for both
  // icons, and plus "_Name" for the title.
  EXPECT_EQ(viewModel.GetSelectedRewardIconKey(*plainController), "CoinStyleIcon");
  EXPECT_EQ(viewModel.GetPreviewIconKey(*plainController), "CoinStyleIcon");
  EXPECT_EQ(viewModel.GetTitleKey(*plainController), "CoinStyle_Name");
  EXPECT_EQ(viewModel.GetSelectedRewardIconKey(*namedController), "Chest_Icon");
  EXPECT_EQ(viewModel.GetAmount(*plainController), 250);
  EXPECT_EQ(viewModel.GetAmountText(*plainController), viewModel.GetDescription(*plainController));
}

TEST_F(ViewModelsTest, AMultiplePriceJoinsItsPartsWithOneSpaceInOrder) {
  std::vector<std::unique_ptr<IPrice>> parts;
  parts.push_back(std::make_unique<CurrencyPrice>(&coins, 1500, 0.f));
  parts.push_back(std::make_unique<CurrencyPrice>(&gems, 20, 0.f));
  MultiplePrice both(std::move(parts));
  // The expected parts come from the styles themselves, so the test pins the order and the single
  // space and not how a number is written.
  const std::string coinText = coinStyle.FormatCurrency(1500), gemText = gemStyle.FormatCurrency(20);
  EXPECT_EQ(prices.GetViewModel(both).GetPriceString(both, prices), coinText + " " + gemText);
  // With no parts there is no separator either, just an empty string.
  MultiplePrice none;
  EXPECT_EQ(prices.GetViewModel(none).GetPriceString(none, prices), "");
}

TEST_F(ViewModelsTest, ASubclassOrAnUnknownKindHasNoViewModel) {
  CurrencyReward reward(&coins, 5);
  // Its base class is registered in the fixture, so a lookup that fell back to base types would
  // find a view model here.
  OtherRewardController other(reward);
  EXPECT_FALSE(rewards.HasViewModel(other));
  EXPECT_THROW(rewards.GetViewModel(other), std::out_of_range);
  ActionViewModelStylesheet actions;
  SomeAction action;
  EXPECT_FALSE(actions.HasViewModel(action));
  EXPECT_THROW(actions.GetViewModel(action), std::out_of_range);
}
