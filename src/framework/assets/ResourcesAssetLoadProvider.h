// The asset provider over the built-in resources (the builtin folder of each content root): the same contract as
// the address provider, always set up; a result that arrives for a cancelled request is dropped, and objects
// loaded through it stay loaded until unloaded.
#pragma once
#include <map>

#include "engine/assets/Assets.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {

class ResourcesAssetLoadProvider : public IAssetLoadProvider, public Owner {
 public:
  explicit ResourcesAssetLoadProvider(Assets& assets) : _assets(assets) {}
  bool IsSetup() const override { return true; }
  OperationPtr GetObject(const Owner& requester, const std::string& address, const std::type_info& type,
                         std::function<void(Asset*)> callback) override;
  OperationPtr GetComponent(const Owner& requester, const std::string& address, std::function<Component*(Object&)> pick,
                            std::function<void(Component*)> callback) override;
  OperationPtr Instantiate(const Owner& requester, const std::string& address, Object* parent,
                           std::function<Component*(Object&)> pick, std::function<void(Component*)> callback) override;
  void UnloadAsset(Asset* asset) override { _assets.Release(asset); }
  void ReleaseInstance(Object* instance) override { _assets.ReleaseInstance(instance); }
  void ReleaseObject(Asset*) override {}
  void UnloadUnusedAssets() override { _assets.UnloadUnused(); }

 private:
  Object* Prototype(const std::string& address);
  Assets& _assets;
  Handle<Object> _prototypes;
  std::map<std::string, Handle<Object>> _built;
};

}  // namespace bw
