// A currency pack: an amount of one currency (gems or wheel tickets) sold as a store product, with the badge its
// shop panel wears.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "monetisation/store/InAppPurchaseProduct.h"
#include "primitives/economy/CurrencyController.h"

namespace bw {

class Image;

class CurrencyPack : public Asset {
 public:
  enum class ETag { None = 0, MostPopular = 1, BestValue = 2 };

  void Describe(Fields& fields) override;
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  bool IsFree() const { return _isFree; }
  InAppPurchaseProduct* Product() const { return _product.Get(); }
  void SetProduct(InAppPurchaseProduct* product) { _product.Set(product); }
  CurrencyController* Currency() const { return _currency.Get(); }
  void SetCurrency(CurrencyController* currency) { _currency.Set(currency); }
  int RewardValue() const { return _rewardValue; }
  void SetRewardValue(int value) { _rewardValue = value; }
  ETag Tag() const { return _tag; }
  void SetTag(ETag tag) { _tag = tag; }
  OperationPtr SetIcon(Image& image);
  void SetEngine(Engine* engine) { _engine = engine; }

 private:
  std::string _key;
  bool _isFree = false;
  AssetRef<InAppPurchaseProduct> _product;
  AssetRef<CurrencyController> _currency;
  int32_t _rewardValue = 0;
  ETag _tag = ETag::None;
  Engine* _engine = nullptr;
};

BW_ENUM_NAMES(CurrencyPack::ETag, "None", "MostPopular", "BestValue")

}  // namespace bw
