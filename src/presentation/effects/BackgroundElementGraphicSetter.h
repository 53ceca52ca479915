// BackgroundElementGraphicSetter: a world sprite that each restaurant draws its own way: the current location's
// view key and this element's key name the picture, loaded once the locations are known.
#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/assets/AssetsHelper.h"
#include "framework/locations/MultiManagementModule.h"

namespace bw {

class BackgroundElementGraphicSetter : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetParts(MultiManagementModule* module, std::string key, SpriteRenderer* renderer) {
    _multiManagementModule.Set(module);
    _key = std::move(key);
    _spriteRenderer.Set(renderer);
  }
  // The address of this element's picture in the current restaurant; empty before the locations are set up.
  std::string Address() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetSprite();
  AssetRef<MultiManagementModule> _multiManagementModule;
  std::string _key;
  Ref<SpriteRenderer> _spriteRenderer;
  Subscription _initialized;
  OperationPtr _load;
};

}  // namespace bw
