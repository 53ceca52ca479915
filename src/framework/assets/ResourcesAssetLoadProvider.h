// The asset provider over the built-in resources (the builtin folder of each content root): the same contract as
// the address provider, always set up; a result that arrives for a cancelled request is dropped, and objects
// loaded through it stay loaded until unloaded.
#pragma once
#include "framework/assets/StoreAssetLoadProvider.h"

namespace bw {

class ResourcesAssetLoadProvider : public StoreAssetLoadProvider {
 public:
  explicit ResourcesAssetLoadProvider(Assets& assets)
      : StoreAssetLoadProvider(assets, "ResourcesAssetLoadProvider", "BuiltinPrototypes",
                               EComponentAnswer::CallbackFirst) {}
  OperationPtr GetObject(const Owner& requester, const std::string& address, const std::type_info& type,
                         std::function<void(Asset*)> callback) override;
  OperationPtr Instantiate(const Owner& requester, const std::string& address, Object* parent,
                           std::function<Component*(Object&)> pick, std::function<void(Component*)> callback) override;
  void ReleaseObject(Asset*) override {}

 protected:
  bool ServesTemplate(const std::string& address) const override {
    return _assets.IsBuiltin(address) && _assets.HasTemplate(address);
  }
};

}  // namespace bw
