// StoreAssetLoadProvider: what the providers over the engine's asset store share. A template asked for as a
// component is built once, switched off, under a root of the persistent scene, and answered in a later frame.
#pragma once
#include <map>

#include "engine/assets/Assets.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {

class StoreAssetLoadProvider : public IAssetLoadProvider, public Owner {
 public:
  bool IsSetup() const override { return true; }
  OperationPtr GetComponent(const Owner& requester, const std::string& address, std::function<Component*(Object&)> pick,
                            std::function<void(Component*)> callback) final;
  void UnloadAsset(Asset* asset) override { _assets.Release(asset); }
  void ReleaseInstance(Object* instance) override { _assets.ReleaseInstance(instance); }
  void UnloadUnusedAssets() override { _assets.UnloadUnused(); }

 protected:
  // Whether those waiting on a component's operation hear of it before the requester's callback, or after.
  enum class EComponentAnswer { CompleteFirst, CallbackFirst };
  StoreAssetLoadProvider(Assets& assets, const char* origin, const char* prototypesRoot, EComponentAnswer answer)
      : _assets(assets), _origin(origin), _prototypesRoot(prototypesRoot), _componentAnswer(answer) {}
  // Whether this provider answers a component request for address from its template.
  virtual bool ServesTemplate(const std::string& address) const { return _assets.HasTemplate(address); }

  Assets& _assets;
  const char* const _origin;  // the name its errors are logged under

 private:
  Object* Prototype(const std::string& address);
  const char* const _prototypesRoot;
  const EComponentAnswer _componentAnswer;
  Handle<Object> _prototypes;  // a switched-off root of the persistent scene
  std::map<std::string, Handle<Object>> _built;
};

}  // namespace bw
