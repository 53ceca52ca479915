// AssetsHelper: asynchronous loading and instancing by address; every request is an operation that stays on
// the pending list until it completes, fails or is cancelled (scene changes wait for that list to empty).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"

namespace bw {

class AssetLoadOperation {
 public:
  explicit AssetLoadOperation(std::string address) : _address(std::move(address)) {}
  AssetLoadOperation(std::string address, bool completed, bool succeed)
      : _completed(completed), _succeed(succeed), _address(std::move(address)) {}
  static std::shared_ptr<AssetLoadOperation> Failed(std::string address) {
    return std::make_shared<AssetLoadOperation>(std::move(address), true, false);
  }

  Event<AssetLoadOperation&> OnComplete;
  bool Completed() const { return _completed; }
  bool Succeed() const { return _succeed; }
  bool Cancelled() const { return _cancelled; }
  const std::string& Address() const { return _address; }
  Owner* Result() const { return _result.Get(); }
  template <class T>
  T* ResultAs() const {
    return dynamic_cast<T*>(_result.Get());
  }

  // Each leaves the pending state once; a later transition is ignored.
  void Complete(Owner* result);
  void Fail();
  void Cancel();

 private:
  bool _completed = false;
  bool _succeed = false;
  bool _cancelled = false;
  std::string _address;
  Handle<Owner> _result;
};

using OperationPtr = std::shared_ptr<AssetLoadOperation>;

class SpriteGraphic;
class Sprite;

// What a set-sprite request hides while the sprite loads.
enum class SetSpriteDisableMode { WholeObject = 0, Renderer = 1, None = 2 };
BW_ENUM_NAMES(SetSpriteDisableMode, "WholeObject", "Renderer", "None")

// How a set-sprite request hides its target while the sprite loads, and shows it again.
struct AssetLoadTools {
  static void DisableRenderer(SpriteGraphic& target, SetSpriteDisableMode mode);
  static void EnableRenderer(SpriteGraphic& target, SetSpriteDisableMode mode);
};

// What the helper forwards to: the asset store of the engine, or a test's stand-in.
class IAssetLoadProvider {
 public:
  virtual ~IAssetLoadProvider() = default;
  Event<> OnSetup;
  virtual bool IsSetup() const = 0;
  // Each returns a pending operation and completes it on the main thread in a later frame; a null result fails it.
  virtual OperationPtr GetObject(const Owner& requester, const std::string& address, const std::type_info& type,
                                 std::function<void(Asset*)> callback) = 0;
  // A template's component without an instance in any scene: the template is built once, switched off and
  // never started, and kept for the run; pick chooses the component.
  virtual OperationPtr GetComponent(const Owner& requester, const std::string& address,
                                    std::function<Component*(Object&)> pick,
                                    std::function<void(Component*)> callback) = 0;
  // pick chooses the instance's component that the request hands over.
  virtual OperationPtr Instantiate(const Owner& requester, const std::string& address, Object* parent,
                                   std::function<Component*(Object&)> pick,
                                   std::function<void(Component*)> callback) = 0;
  virtual void UnloadAsset(Asset* asset) = 0;
  virtual void ReleaseInstance(Object* instance) = 0;
  virtual void ReleaseObject(Asset* asset) = 0;
  virtual void UnloadUnusedAssets() = 0;
};

class AssetsHelper : public EngineService, public Owner {
 public:
  // Without a provider of its own, the helper loads through the engine's asset store at its first use.
  static constexpr bool kMadeOnFirstUse = true;
  explicit AssetsHelper(Engine& engine);
  explicit AssetsHelper(std::unique_ptr<IAssetLoadProvider> provider) : _assetLoadProvider(std::move(provider)) {}

  IAssetLoadProvider& AssetLoadProvider() const { return *_assetLoadProvider; }
  const std::vector<OperationPtr>& AssetLoadOperations() const { return _assetLoadOperations; }
  Event<AssetLoadOperation&> OnOperationStart;
  Event<AssetLoadOperation&> OnOperationComplete;

  template <class T>
  OperationPtr GetObject(const Owner& requester, const std::string& address, std::function<void(T*)> callback) {
    return AddOperation(_assetLoadProvider->GetObject(requester, address, typeid(T), [callback](Asset* asset) {
      if (callback) callback(dynamic_cast<T*>(asset));
    }));
  }
  template <class T>
  OperationPtr GetModule(const Owner& requester, const std::string& address, std::function<void(T*)> callback) {
    return GetObject<T>(requester, address, std::move(callback));
  }
  // The template's component of type T, read without making an instance (its fields, not its life).
  template <class T>
  OperationPtr GetComponentInTemplate(const Owner& requester, const std::string& address,
                                      std::function<void(T*)> callback) {
    return AddOperation(_assetLoadProvider->GetComponent(
        requester, address, [](Object& o) -> Component* { return o.GetComponent<T>(); },
        [callback](Component* c) {
          if (callback) callback(dynamic_cast<T*>(c));
        }));
  }
  template <class T>
  OperationPtr Instantiate(const Owner& requester, const std::string& address, Object* parent,
                           std::function<void(T*)> callback) {
    return AddOperation(_assetLoadProvider->Instantiate(
        requester, address, parent, [](Object& o) -> Component* { return o.GetComponent<T>(); },
        [callback](Component* c) {
          if (callback) callback(dynamic_cast<T*>(c));
        }));
  }
  // Loads the sprite at the address into a world sprite or a UI image (both are sprite graphics), hidden by mode
  // meanwhile; resize sizes an image's rectangle to the sprite. A target gone by then fails the request.
  OperationPtr SetSprite(const Owner& requester, const std::string& address, SpriteGraphic* target,
                         SetSpriteDisableMode disableMode = SetSpriteDisableMode::Renderer, bool resize = false,
                         std::function<void(Sprite*)> callback = {});
  // Every target in order; a target gone by then fails the request and leaves the later ones untouched.
  OperationPtr SetSprite(const Owner& requester, const std::string& address, const std::vector<SpriteGraphic*>& targets,
                         bool resize = false, SetSpriteDisableMode disableMode = SetSpriteDisableMode::Renderer);
  void UnloadAsset(Asset* asset) { _assetLoadProvider->UnloadAsset(asset); }
  void ReleaseObject(Asset* asset) { _assetLoadProvider->ReleaseObject(asset); }
  void ReleaseInstance(Object* instance) { _assetLoadProvider->ReleaseInstance(instance); }
  void ReleaseInstanceFromOperation(const OperationPtr& operation);
  void ReleaseObjectFromOperation(const OperationPtr& operation);
  // Calls back once every given operation has completed in any way.
  static void WaitForOperations(std::function<void()> callback, const std::vector<OperationPtr>& operations);
  void CancelAllOperations();
  void UnloadUnusedAssets() { _assetLoadProvider->UnloadUnusedAssets(); }

  OperationPtr AddOperation(OperationPtr operation);

 private:
  // An operation that ends leaves the pending list.
  void Operation_OnComplete(AssetLoadOperation& operation);
  std::unique_ptr<IAssetLoadProvider> _assetLoadProvider;
  std::vector<OperationPtr> _assetLoadOperations;
};

}  // namespace bw
