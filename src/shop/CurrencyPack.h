// A currency pack: an amount of one currency (gems or wheel tickets) sold as a store product, with the badge its
// shop panel wears.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "monetisation/store/InAppPurchaseProduct.h"
#include "primitives/economy/CurrencyController.h"

namespace bw {

class Image;
class CurrencyPack;

// A currency pack in the remote document: its product and currency by address and key.
struct CurrencyPackConfig : Describable {
  bool isFree = false;
  std::string productKey;
  std::string economyModule;
  std::string currency;
  int32_t rewardValue = 0;
  int32_t tag = 0;
  CurrencyPackConfig() = default;
  explicit CurrencyPackConfig(const CurrencyPack& pack);
  void Describe(Fields& f) override {
    f("isFree", isFree);
    f("productKey", productKey);
    f("economyModule", economyModule);
    f("currency", currency);
    f("rewardValue", rewardValue);
    f("tag", tag);
  }
};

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
  // Takes a remote entry; the product and the currency follow once their assets have arrived.
  void FromConfig(const CurrencyPackConfig& config);
  void SetEngine(Engine* engine) { _engine = engine; }

 private:
  std::string _key;
  bool _isFree = false;
  AssetRef<InAppPurchaseProduct> _product;
  AssetRef<CurrencyController> _currency;
  int32_t _rewardValue = 0;
  ETag _tag = ETag::None;
  Engine* _engine = nullptr;
  OperationPtr _productLoad, _economyLoad;
};

BW_ENUM_NAMES(CurrencyPack::ETag, "None", "MostPopular", "BestValue")

}  // namespace bw
