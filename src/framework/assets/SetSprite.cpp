// Set-sprite requests: hide the targets while the sprite loads, then show it on each that is still there.
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteGraphic.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {

// Hides sprite graphics while a sprite loads, then gives them the sprite and shows them. Both
// SetSprite overloads hide their targets first and pass GetObject a callback that ends the
// operation itself, ahead of a provider that completes only after the callback. Targets are held
// by handle, since one may be destroyed before the sprite arrives.
void AssetLoadTools::DisableRenderer(SpriteGraphic& target, SetSpriteDisableMode mode) {
  if (mode == SetSpriteDisableMode::Renderer) target.SetEnabled(false);
  if (mode == SetSpriteDisableMode::WholeObject) target.GetObject().SetActive(false);
}

// Mode None matches neither branch, so such a target stays visible with its old sprite until the
// new one is set.
void AssetLoadTools::EnableRenderer(SpriteGraphic& target, SetSpriteDisableMode mode) {
  if (mode == SetSpriteDisableMode::Renderer) target.SetEnabled(true);
  if (mode == SetSpriteDisableMode::WholeObject) target.GetObject().SetActive(true);
}

namespace {
// The sprite goes in first, because the native size depends on it and the target should reappear
// already showing it. A graphic that is not an Image ignores resize.
void Place(SpriteGraphic& target, Sprite* sprite, bool resize, SetSpriteDisableMode mode) {
  target.SetSprite(sprite);
  if (auto* image = dynamic_cast<Image*>(&target); image && resize) image->SetNativeSize();
  AssetLoadTools::EnableRenderer(target, mode);
}
}  // namespace

OperationPtr AssetsHelper::SetSprite(const Owner& requester, const std::string& address, SpriteGraphic* target,
                                     SetSpriteDisableMode disableMode, bool resize,
                                     std::function<void(Sprite*)> callback) {
  if (!target) {
    Log::Error("AssetsHelper", "Set Sprite failed. Renderer is null: " + address);
    // Already completed and never passed to AddOperation, so it raises no start event and does not
    // join the pending list.
    return AssetLoadOperation::Failed(address);
  }
  AssetLoadTools::DisableRenderer(*target, disableMode);
  // The callback is built before its operation exists, so both share this slot, filled once
  // GetObject returns. It is weak so that the callback does not keep the operation alive.
  auto op = std::make_shared<std::weak_ptr<AssetLoadOperation>>();
  Handle<SpriteGraphic> handle(target);
  auto made =
      GetObject<Sprite>(requester, address, [this, op, handle, address, resize, disableMode, callback](Sprite* sprite) {
        auto operation = op->lock();
        if (!handle) {
          Log::Error("AssetsHelper", "Set Sprite failed. Renderer is null: " + address);
          if (sprite) ReleaseObject(sprite);
          if (operation) operation->Fail();
          return;
        }
        Place(*handle.Get(), sprite, resize, disableMode);
        // Completed before the callback, which can therefore already read the result from the
        // operation.
        if (operation) operation->Complete(sprite);
        if (callback) callback(sprite);
      });
  *op = made;
  return made;
}

OperationPtr AssetsHelper::SetSprite(const Owner& requester, const std::string& address,
                                     const std::vector<SpriteGraphic*>& targets, bool resize,
                                     SetSpriteDisableMode disableMode) {
  std::vector<Handle<SpriteGraphic>> handles;
  for (auto* target : targets) {
    // A null target becomes an empty handle, which the callback treats like a destroyed one.
    handles.emplace_back(target);
    if (target) AssetLoadTools::DisableRenderer(*target, disableMode);
  }
  auto op = std::make_shared<std::weak_ptr<AssetLoadOperation>>();
  auto made = GetObject<Sprite>(requester, address, [op, handles, address, resize, disableMode](Sprite* sprite) {
    auto operation = op->lock();
    // With the second of three targets gone, the first keeps the new sprite, the operation fails
    // and the third gets none. An empty list completes without placing anything.
    for (auto& handle : handles) {
      if (!handle) {
        Log::Error("AssetsHelper", "Set Sprite failed. Renderer in Array is null: " + address);
        if (operation) operation->Fail();
        return;
      }
      Place(*handle.Get(), sprite, resize, disableMode);
    }
    if (operation) operation->Complete(sprite);
  });
  *op = made;
  return made;
}

}  // namespace bw
