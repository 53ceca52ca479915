// A currency pack's fields and its icon, the sprite at its key and "Icon" (an address names one data asset).
#include "shop/CurrencyPack.h"

#include "engine/render/Image.h"
#include "engine/scene/Engine.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {

BW_REGISTER_TYPE(Asset, CurrencyPack, "CurrencyPack");

void CurrencyPack::Describe(Fields& fields) {
  if (fields.ContextEngine()) _engine = fields.ContextEngine();
  fields("_isFree", _isFree);
  fields("_product", _product);
  fields("_currency", _currency);
  fields("_rewardValue", _rewardValue);
  fields("_tag", _tag);
}

OperationPtr CurrencyPack::SetIcon(Image& image) {
  const std::string address = Key() + "Icon";
  if (!_engine) return AssetLoadOperation::Failed(address);
  return _engine->Service<AssetsHelper>().SetSprite(*this, address, &image, SetSpriteDisableMode::WholeObject);
}

}  // namespace bw
