// The asset provider over the engine's asset store: requests by address that always end (completed, failed or
// cancelled), so the pending list a scene change waits for always empties.
#pragma once
#include "framework/assets/StoreAssetLoadProvider.h"

namespace bw {

class AddressAssetLoadProvider : public StoreAssetLoadProvider {
 public:
  explicit AddressAssetLoadProvider(Assets& assets)
      : StoreAssetLoadProvider(assets, "AddressAssetLoadProvider", "TemplatePrototypes",
                               EComponentAnswer::CompleteFirst) {}
  OperationPtr GetObject(const Owner& requester, const std::string& address, const std::type_info& type,
                         std::function<void(Asset*)> callback) override;
  OperationPtr Instantiate(const Owner& requester, const std::string& address, Object* parent,
                           std::function<Component*(Object&)> pick, std::function<void(Component*)> callback) override;
  void ReleaseObject(Asset* asset) override { _assets.Release(asset); }

 private:
  void EndIfUnanswered(const OperationPtr& op);
};

}  // namespace bw
