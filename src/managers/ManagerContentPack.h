// A manager chest on sale: its reward (a token pack or fixed tokens), bought with a currency or for a rewarded ad,
// with its look named by a view key; it shows itself in the shop's purchase confirmation.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "monetisation/purchase/ConfirmPurchaseView.h"
#include "primitives/economy/CurrencyController.h"
#include "primitives/holders/Blocks.h"

namespace bw {

class ManagerContentPack : public Asset, public IVirtualPurchasable {
 public:
  void Describe(Fields& f) override {
    if (f.ContextEngine()) _engine = f.ContextEngine();
    f("_reward", _reward);
    f("_purchaseWithAds", _purchaseWithAds);
    f("_price", _price);
    f("_color", _color);
    f("_adKey", _adKey);
    f.Required("_currency", _currency);
    f("_overrideViewKey", _overrideViewKey);
    f("_viewKey", _viewKey);
  }
  const std::string& Key() const { return _key.empty() ? Address() : _key; }
  void SetKey(std::string key) { _key = std::move(key); }
  IReward* Reward() const { return _reward.get(); }
  bool PurchaseWithAds() const { return _purchaseWithAds; }
  double Price() const { return _price; }
  const Color& GetColor() const { return _color; }
  const std::string& AdKey() const { return _adKey; }
  CurrencyController* Currency() const { return _currency.Get(); }
  std::string ViewKey() const { return _overrideViewKey ? _viewKey : Key(); }
  std::string NameTerm() const override { return ViewKey() + "_Name"; }
  std::string Name() const override;
  std::string DescriptionTerm() const { return ViewKey() + "_Description"; }
  // The term filled with the pack's token counts and chances by rarity.
  std::string Description() const;
  std::string IconKey() const { return ViewKey() + "IconLarge"; }
  // What code names from the view key: the chest's template and the two icons.
  std::vector<std::string> PictureAddresses() const { return {ViewKey(), IconKey(), ViewKey() + "Icon"}; }
  std::string PriceString() const override;
  OperationPtr SetIcon(Image& image) override;
  // Packs made in code name the engine that translates their texts.
  void SetEngine(Engine* engine) { _engine = engine; }

  std::unique_ptr<IReward> _reward;
  bool _purchaseWithAds = false;
  double _price = 0;
  Color _color;
  std::string _adKey;
  AssetRef<CurrencyController> _currency;
  bool _overrideViewKey = false;
  std::string _viewKey;

 private:
  std::string _key;
  // The engine that read the pack, whose terms name and price it.
  Engine* _engine = nullptr;
};

}  // namespace bw
