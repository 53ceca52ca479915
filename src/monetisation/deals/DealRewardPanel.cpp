// The deal popup's reward lines: the amounts the deals know, and the hooks for the kinds they do not.
#include "monetisation/deals/DealRewardPanel.h"

#include "framework/format/BigNumbersHelper.h"
#include "primitives/economy/CurrencyBlocks.h"

namespace bw {

// Fills one reward line with its amount, trying currency first and then the functions other
// features have registered, and passes a tap on to whichever feature listens.
BW_COMPONENT(DealRewardPanel, "DealRewardPanel");

void DealRewardPanel::Describe(Fields& fields) { fields("_descriptionTextLocalization", _descriptionTextLocalization); }

std::vector<DealRewardPanel::ValueText>& DealRewardPanel::ValueTexts() {
  // Created on first use, so a feature can register during static initialisation whatever the
  // order of the source files.
  static std::vector<ValueText> texts;
  return texts;
}

bool DealRewardPanel::AddValueText(ValueText text) {
  ValueTexts().push_back(std::move(text));
  return true;
}

std::optional<std::string> DealRewardPanel::ValueTextOf(IReward& reward) {
  if (auto* currency = dynamic_cast<CurrencyReward*>(&reward))
    return BigNumbersHelper::FormatGeneral(currency->CurrencyValue());
  // The first function to return a value wins, so the order of registration matters if two accept
  // the same kind.
  for (auto& text : ValueTexts())
    if (auto value = text(reward)) return value;
  return std::nullopt;
}

void DealRewardPanel::Setup(DealScreen& screen, IReward* reward) {
  _screen = &screen;
  _reward = reward;
  if (!reward || !_descriptionTextLocalization) return;
  // An unknown kind of reward leaves the VALUE parameter untouched.
  if (auto value = ValueTextOf(*reward)) _descriptionTextLocalization->SetParameter("VALUE", *value);
}

void DealRewardPanel::ShowManagerInfo() {
  if (_reward) OnShowInfo(GetEngine()).Raise(*_reward);
}

}  // namespace bw
