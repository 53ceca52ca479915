// A currency pack's fields and its icon, the sprite at its key and "Icon" (an address names one data asset).
#include "shop/CurrencyPack.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Engine.h"
#include "framework/assets/AssetsHelper.h"
#include "primitives/economy/EconomyModule.h"

namespace bw {

// Describes a currency pack, copies it to and from its remote form, and loads its icon. Remote
// entries hold only addresses and keys, so FromConfig sets the plain values at once and fills in
// the product and currency when their loads finish. Both the loads and the icon need the engine,
// which comes from Describe or SetEngine.
BW_REGISTER_TYPE(Asset, CurrencyPack, "CurrencyPack");

void CurrencyPack::Describe(Fields& fields) {
  // A description without an engine keeps the one set earlier.
  if (fields.ContextEngine()) _engine = fields.ContextEngine();
  fields("_isFree", _isFree);
  fields("_product", _product);
  fields("_currency", _currency);
  fields("_rewardValue", _rewardValue);
  fields("_tag", _tag);
}

// A missing product, currency or economy is written as an empty string.
CurrencyPackConfig::CurrencyPackConfig(const CurrencyPack& pack)
    : isFree(pack.IsFree()),
      productKey(pack.Product() ? pack.Product()->Key() : std::string()),
      economyModule(pack.Currency() && pack.Currency()->Context() ? pack.Currency()->Context()->Key() : std::string()),
      currency(pack.Currency() ? pack.Currency()->Key() : std::string()),
      rewardValue(pack.RewardValue()),
      tag(static_cast<int32_t>(pack.Tag())) {}

void CurrencyPack::FromConfig(const CurrencyPackConfig& config) {
  _isFree = config.isFree;
  _rewardValue = config.rewardValue;
  // Numbers outside the enum fall back to None: 2 gives BestValue, 3 gives None.
  _tag = config.tag >= 0 && config.tag <= 2 ? static_cast<ETag>(config.tag) : ETag::None;
  if (!_engine) return;
  auto& assets = _engine->Service<AssetsHelper>();
  _productLoad =
      assets.GetObject<InAppPurchaseProduct>(*this, config.productKey, [this](InAppPurchaseProduct* product) {
        // A product that fails to load leaves the current one in place.
        if (product) _product.Set(product);
      });
  const std::string economy = config.economyModule.empty() ? "Economy" : config.economyModule;
  // Copied for the callback, since config may be gone when the economy arrives.
  const std::string key = config.currency;
  _economyLoad = assets.GetObject<EconomyModule>(*this, economy, [this, key](EconomyModule* module) {
    CurrencyController* found = module && module->Settings() ? module->Settings()->GetCurrency(key) : nullptr;
    // An unknown key keeps the currency the pack had: a paid pack must still grant something real.
    if (!found) return Log::Error("Shop", Key() + ": no currency " + key + " in the economy; the pack keeps its own");
    _currency.Set(found);
  });
}

OperationPtr CurrencyPack::SetIcon(Image& image) {
  const std::string address = Key() + "Icon";
  // Without an engine the caller still gets an operation, one that has already failed.
  if (!_engine) return AssetLoadOperation::Failed(address);
  return _engine->Service<AssetsHelper>().SetSprite(*this, address, &image, SetSpriteDisableMode::WholeObject);
}

}  // namespace bw
