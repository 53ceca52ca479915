// Granting a currency pack's amount through the reward contract.
#include "shop/CurrencyPackReward.h"

#include "primitives/economy/EconomyModule.h"

namespace bw {

// Pays out a pack's amount as a reward: the controller reads the pack through the reward it refers
// to, so that reward must outlive it.
BW_REGISTER_TYPE(IReward, CurrencyPackReward, "CurrencyPackReward");

std::unique_ptr<IRewardController> CurrencyPackReward::GetController() {
  return std::make_unique<CurrencyPackRewardController>(*this);
}

double CurrencyPackRewardController::Amount() const {
  CurrencyPack* pack = _reward.GetCurrencyPack();
  // Multipliers build up: a pack of 100 multiplied by 2 and then by 1.5 gives 300. Without a pack
  // the amount is 0.
  return pack ? _multiplier * pack->RewardValue() : 0;
}

void CurrencyPackRewardController::Take() {
  CurrencyPack* pack = _reward.GetCurrencyPack();
  CurrencyController* currency = pack ? pack->Currency() : nullptr;
  if (!currency) return;
  if (const double amount = Amount(); amount > 0) currency->Add(amount);
  if (auto* economy = currency->Context(); economy && economy->Persistence())
    economy->Persistence()->WaitAndSaveAsync();
}

}  // namespace bw
