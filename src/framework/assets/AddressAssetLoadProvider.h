// The asset provider over the engine's asset store: requests by address that always end (completed, failed or
// cancelled), so the pending list a scene change waits for always empties.
#pragma once
#include <map>

#include "engine/assets/Assets.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {

class AddressAssetLoadProvider : public IAssetLoadProvider, public Owner {
 public:
  explicit AddressAssetLoadProvider(Assets& assets) : _assets(assets) {}
  bool IsSetup() const override { return true; }
  OperationPtr GetObject(const Owner& requester, const std::string& address, const std::type_info& type,
                         std::function<void(Asset*)> callback) override;
  OperationPtr GetComponent(const Owner& requester, const std::string& address, std::function<Component*(Object&)> pick,
                            std::function<void(Component*)> callback) override;
  OperationPtr Instantiate(const Owner& requester, const std::string& address, Object* parent,
                           std::function<Component*(Object&)> pick, std::function<void(Component*)> callback) override;
  void UnloadAsset(Asset* asset) override { _assets.Release(asset); }
  void ReleaseInstance(Object* instance) override { _assets.ReleaseInstance(instance); }
  void ReleaseObject(Asset* asset) override { _assets.Release(asset); }
  void UnloadUnusedAssets() override { _assets.UnloadUnused(); }

 private:
  void EndIfUnanswered(const OperationPtr& op);
  Object* Prototype(const std::string& address);
  Assets& _assets;
  Handle<Object> _prototypes;  // a switched-off root of the persistent scene
  std::map<std::string, Handle<Object>> _built;
};

}  // namespace bw
