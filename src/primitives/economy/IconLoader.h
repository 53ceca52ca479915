// Loads the sprite at an address into an image, its object hidden while the sprite loads; a failed load leaves
// it hidden and logged by the asset layer.
#pragma once
#include <string>

#include "engine/render/Image.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {

inline OperationPtr LoadIconInto(Image& image, const std::string& address) {
  image.GetObject().SetActive(false);
  Handle<Image> target(&image);
  return image.GetEngine().Service<AssetsHelper>().GetObject<Sprite>(image, address, [target](Sprite* sprite) {
    if (!target) return;
    target->SetSprite(sprite);
    target->GetObject().SetActive(true);
  });
}

}  // namespace bw
