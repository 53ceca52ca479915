// The view models of currency rewards and currency prices, and the names content keys them by.
#include "presentation/viewmodels/RewardViewModelStylesheet.h"

#include "framework/format/BigNumbersHelper.h"
#include "primitives/economy/CurrencyBlocks.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/economy/CurrencyModel.h"
#include "primitives/prices/CurrencyPrice.h"
#include "primitives/rewards/MultipleRewards.h"

namespace bw {

// Turns rewards and prices into the text, colour and icon key that views show. A stylesheet finds
// the view model for a price, and that view model casts the price to the kind it serves. Currency
// kinds then ask the currency's style for formatting and fall back to a plain suffixed number when
// there is no style. Multiple prices go back through the stylesheet for each part, so every part
// is written by its own view model.
BW_REGISTER_TYPE(Asset, RewardViewModelStylesheet, "RewardViewModelStylesheet");
BW_REGISTER_TYPE(Asset, PriceViewModelStylesheet, "PriceViewModelStylesheet");
BW_REGISTER_TYPE(Asset, ActionViewModelStylesheet, "ActionViewModelStylesheet");
BW_REGISTER_TYPE(IRewardViewModel, CurrencyRewardViewModel, "CurrencyRewardViewModel");
BW_REGISTER_TYPE(IPriceViewModel, CurrencyPriceViewModel, "CurrencyPriceViewModel");
BW_REGISTER_TYPE(IPriceViewModel, MultiplePriceViewModel, "MultiplePriceViewModel");

// Runs during static initialisation, for its side effect. The && chain stops at the first Register
// that returns false, so the names after it would stay unregistered.
[[maybe_unused]] static const bool kNames =
    ViewModelTypeNames::Register<CurrencyRewardController>("CurrencyRewardController") &&
    ViewModelTypeNames::Register<MultipleRewardsController>("MultipleRewardsController") &&
    ViewModelTypeNames::Register<CurrencyPrice>("CurrencyPrice") &&
    ViewModelTypeNames::Register<MultiplePrice>("MultiplePrice");

namespace {
CurrencyRewardController& AsCurrency(IRewardController& reward) {
  return dynamic_cast<CurrencyRewardController&>(reward);  // another kind is an invalid cast
}
// The controller, its model and the style may each be absent; callers get null and choose their
// own fallback.
CurrencyStyle* StyleOf(CurrencyController* currency) {
  return currency && currency->Model() ? currency->Model()->GetCurrencyStyle() : nullptr;
}
}  // namespace

// The result is a key, not translated text, and is empty when the reward has no style.
std::string CurrencyStyledRewardViewModel::GetTitleKey(IRewardController& reward) {
  auto* style = StyleOf(reward);
  return style ? style->NameKey() : std::string();
}

std::string CurrencyStyledRewardViewModel::GetDescription(IRewardController& reward) {
  return BigNumbersHelper::FormatWithSuffix(GetAmount(reward));
}

std::string CurrencyStyledRewardViewModel::GetFormattedAmountText(IRewardController& reward) {
  auto* style = StyleOf(reward);
  // Without a style the amount reads the same as the description, a number with no currency mark.
  return style ? style->FormatCurrency(GetAmount(reward)) : GetDescription(reward);
}

Color CurrencyStyledRewardViewModel::GetColor(IRewardController& reward) {
  auto* style = StyleOf(reward);
  // Opaque black stands in for a missing style.
  return style ? style->DarkColor() : Color{0, 0, 0, 1};
}

CurrencyStyle* CurrencyRewardViewModel::StyleOf(IRewardController& reward) {
  // The bw:: prefix is needed: inside this class the plain name finds the member, which takes a
  // reward and hides the helper that takes a currency controller.
  return bw::StyleOf(AsCurrency(reward).Currency());
}

// The reward's own view key wins. Otherwise the icon is named after the style, so a style with key
// "Coin" gives "CoinIcon", and with no style the key is empty.
std::string CurrencyRewardViewModel::GetSelectedRewardIconKey(IRewardController& reward) {
  auto& currency = AsCurrency(reward);
  if (!currency.Reward().ViewKey().empty()) return currency.Reward().ViewKey();
  auto* style = StyleOf(reward);
  return style ? style->Key() + "Icon" : std::string();
}

double CurrencyRewardViewModel::GetAmount(IRewardController& reward) { return AsCurrency(reward).CurrencyValue(); }

std::string CurrencyPriceViewModel::GetPriceString(IPrice& price, PriceViewModelStylesheet&) {
  auto& currencyPrice = dynamic_cast<CurrencyPrice&>(price);
  auto* style = StyleOf(currencyPrice.Currency());
  return style ? style->FormatCurrency(currencyPrice.Ammount())
               : BigNumbersHelper::FormatWithSuffix(currencyPrice.Ammount());
}

// The amount comes from the state and the currency from the price. A state of another kind throws
// std::bad_cast, as a price of another kind does.
std::string CurrencyPriceViewModel::GetPriceString(IPrice& price, IPriceState& priceState, PriceViewModelStylesheet&) {
  auto& currencyPrice = dynamic_cast<CurrencyPrice&>(price);
  const double amount = dynamic_cast<CurrencyPriceState&>(priceState).Amount();
  auto* style = StyleOf(currencyPrice.Currency());
  return style ? style->FormatCurrency(amount) : BigNumbersHelper::FormatWithSuffix(amount);
}

std::string MultiplePriceViewModel::GetPriceString(IPrice& price, PriceViewModelStylesheet& styleSheet) {
  std::string text;
  for (auto& part : dynamic_cast<MultiplePrice&>(price).Prices()) {
    if (!part) continue;
    // Testing the text rather than the position avoids a leading space when the first parts are
    // null or give empty text.
    if (!text.empty()) text += " ";
    // The lookup is per part, so a multiple price nested in another is written out by the same
    // route.
    text += styleSheet.GetViewModel(*part).GetPriceString(*part, styleSheet);
  }
  return text;
}

std::string MultiplePriceViewModel::GetPriceString(IPrice& price, IPriceState& priceState,
                                                   PriceViewModelStylesheet& styleSheet) {
  auto& parts = dynamic_cast<MultiplePrice&>(price).Prices();
  auto& states = dynamic_cast<MultiplePriceState&>(priceState)._priceStates;
  std::string text;
  // Parts and states are matched by position, so their order must agree. The shorter list sets the
  // end: three parts with two states give two texts. A null on either side drops that pair without
  // shifting the others.
  for (size_t i = 0; i < parts.size() && i < states.size(); ++i) {
    if (!parts[i] || !states[i]) continue;
    if (!text.empty()) text += " ";
    text += styleSheet.GetViewModel(*parts[i]).GetPriceString(*parts[i], *states[i], styleSheet);
  }
  return text;
}

}  // namespace bw
