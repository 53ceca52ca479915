// A reward of a currency pack's amount, for deals and prizes that hand out a pack without selling its product.
// It exists only as authored: its pack is an asset that no remote document names.
#pragma once
#include <memory>

#include "primitives/holders/Blocks.h"
#include "shop/CurrencyPack.h"

namespace bw {

class CurrencyPackReward : public IReward {
 public:
  CurrencyPackReward() = default;
  explicit CurrencyPackReward(CurrencyPack* pack) { _currencyPack.Set(pack); }
  void Describe(Fields& fields) override { fields.Required("_currencyPack", _currencyPack); }
  CurrencyPack* GetCurrencyPack() const { return _currencyPack.Get(); }
  std::unique_ptr<IRewardController> GetController() override;

 private:
  AssetRef<CurrencyPack> _currencyPack;
};

class CurrencyPackRewardController : public IRewardController {
 public:
  explicit CurrencyPackRewardController(CurrencyPackReward& reward) : _reward(reward) {}
  CurrencyPackReward& Reward() const { return _reward; }
  double Amount() const;
  // Adds the multiplied amount when positive; the economy saves either way.
  void Take() override;
  void Multiply(double amount) override { _multiplier *= amount; }

 private:
  CurrencyPackReward& _reward;
  double _multiplier = 1.0;
};

}  // namespace bw
