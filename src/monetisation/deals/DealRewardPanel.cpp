// The deal popup's reward lines: the amounts the deals know, and the hooks for the kinds they do not.
#include "monetisation/deals/DealRewardPanel.h"

#include <fmt/format.h>

#include <cmath>

#include "primitives/economy/CurrencyBlocks.h"

namespace bw {

BW_COMPONENT(DealRewardPanel, "DealRewardPanel");

namespace {

// A whole amount reads without a decimal point or an exponent: 1000000, not 1e+06.
std::string GeneralText(double value) {
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  return fmt::format("{}", value);
}

}  // namespace

void DealRewardPanel::Describe(Fields& fields) { fields("_descriptionTextLocalization", _descriptionTextLocalization); }

std::vector<DealRewardPanel::ValueText>& DealRewardPanel::ValueTexts() {
  static std::vector<ValueText> texts;
  return texts;
}

bool DealRewardPanel::AddValueText(ValueText text) {
  ValueTexts().push_back(std::move(text));
  return true;
}

std::optional<std::string> DealRewardPanel::ValueTextOf(IReward& reward) {
  if (auto* currency = dynamic_cast<CurrencyReward*>(&reward)) return GeneralText(currency->CurrencyValue());
  for (auto& text : ValueTexts())
    if (auto value = text(reward)) return value;
  return std::nullopt;
}

void DealRewardPanel::Setup(DealScreen& screen, IReward* reward) {
  _screen = &screen;
  _reward = reward;
  if (!reward || !_descriptionTextLocalization) return;
  if (auto value = ValueTextOf(*reward)) _descriptionTextLocalization->SetParameter("VALUE", *value);
}

void DealRewardPanel::ShowManagerInfo() {
  if (_reward) OnShowInfo(GetEngine()).Raise(*_reward);
}

}  // namespace bw
