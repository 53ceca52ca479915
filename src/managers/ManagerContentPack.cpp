// A pack's texts: its name, its description filled from its reward, its price, and its icon.
#include "managers/ManagerContentPack.h"

#include <fmt/format.h>

#include "engine/scene/Engine.h"
#include "engine/text/Localization.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/format/BigNumbersHelper.h"
#include "managers/ManagerTokensReward.h"
#include "managers/TokenPackReward.h"
#include "primitives/economy/CurrencyModel.h"

namespace bw {

// Turns a pack's data into the texts and icon the shop shows. The terms come from the view key,
// and the engine remembered while the pack was read, or set by code, supplies the translation.
// Without an engine the texts fall back to their bare terms and the icon request reports failure.
BW_REGISTER_TYPE(Asset, ManagerContentPack, "ManagerContentPack");

std::string ManagerContentPack::Name() const {
  return _engine ? _engine->Service<Localization>().Translate(NameTerm()) : NameTerm();
}

std::string ManagerContentPack::Description() const {
  if (!_engine) return DescriptionTerm();
  TermParameters parameters;
  // The reward's type decides the parameters: a token pack gives its total and a row for each
  // rarity, fixed tokens are added up here, and another reward leaves the term unfilled.
  if (auto* tokens = dynamic_cast<TokenPackReward*>(_reward.get())) {
    if (auto* pack = tokens->TokenPackModel()) {
      parameters.Set("TotalTokenAmount", std::to_string(pack->TotalTokens()));
      for (auto& row : pack->Chances()) {
        if (!row.Rarity()) continue;
        parameters.Set(row.Rarity()->Key() + "MinTokenAmount", std::to_string(row.MinTokenAmount()));
        // Chances are held as fractions and shown as whole percentages: 0.25 becomes "25".
        parameters.Set(row.Rarity()->Key() + "TokenChances", fmt::format("{:.0f}", row.Chances() * 100.0));
      }
    }
  } else if (auto* fixed = dynamic_cast<ManagerTokensReward*>(_reward.get())) {
    // Tokens whose manager or rarity is absent still count in the total but get no rarity line.
    // Entries of 5 and 10 for two managers of one rarity merge into 15.
    int total = 0;
    std::vector<std::pair<std::string, int>> byRarity;
    for (auto& entry : fixed->RewardAmounts()) {
      total += entry.Amount();
      auto* rarity = entry.Manager() ? entry.Manager()->Rarity() : nullptr;
      if (!rarity) continue;
      auto it = std::find_if(byRarity.begin(), byRarity.end(), [&](auto& p) { return p.first == rarity->Key(); });
      if (it == byRarity.end()) {
        byRarity.emplace_back(rarity->Key(), entry.Amount());
      } else {
        it->second += entry.Amount();
      }
    }
    parameters.Set("TotalTokenAmount", std::to_string(total));
    for (auto& [key, amount] : byRarity) parameters.Set(key + "MinTokenAmount", std::to_string(amount));
  }
  return _engine->Service<Localization>().Translate(DescriptionTerm(), parameters);
}

std::string ManagerContentPack::PriceString() const {
  if (_price == 0) return _engine ? _engine->Service<Localization>().Translate("Modal_Free") : "Modal_Free";
  // A price without a currency style is still shown, in the general number format.
  auto* model = _currency ? _currency->Model() : nullptr;
  auto* style = model ? model->GetCurrencyStyle() : nullptr;
  return style ? style->FormatCurrency(_price) : BigNumbersHelper::FormatGeneral(_price);
}

OperationPtr ManagerContentPack::SetIcon(Image& image) {
  if (!_engine) return AssetLoadOperation::Failed(IconKey());
  return _engine->Service<AssetsHelper>().SetSprite(*this, IconKey(), &image, SetSpriteDisableMode::WholeObject);
}

}  // namespace bw
