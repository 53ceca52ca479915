// Prototypes are built without a life cycle, so a component read from one holds its fields and runs nothing.
#include "framework/assets/StoreAssetLoadProvider.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace bw {

// Answers component requests from one shared prototype per template address. GetComponent posts a
// job that asks ServesTemplate, takes the prototype from here and lets pick choose the component.
// Later requests for the address read the same object while it lives; once its handle is empty,
// the next request builds it again.
Object* StoreAssetLoadProvider::Prototype(const std::string& address) {
  if (auto it = _built.find(address); it != _built.end() && it->second) return it->second.Get();
  if (!_prototypes) {
    _prototypes.Reset(_assets.GetEngine().PersistentScene().CreateObject(_prototypesRoot));
    _prototypes->SetActive(false);
  }
  Object* made = _assets.InstantiateNow(address, _prototypes.Get(), nullptr, false);
  _built[address].Reset(made);
  return made;
}

OperationPtr StoreAssetLoadProvider::GetComponent(const Owner& requester, const std::string& address,
                                                  std::function<Component*(Object&)> pick,
                                                  std::function<void(Component*)> callback) {
  auto op = std::make_shared<AssetLoadOperation>(address);
  _assets.GetEngine().Post(
      [this, op, watch = requester.Watch(), self = Owner::Watch(), address, pick, callback, answer = _componentAnswer] {
        if (!self.Alive() || op->Completed()) return;
        Object* prototype = ServesTemplate(address) ? Prototype(address) : nullptr;
        Component* component = prototype && pick ? pick(*prototype) : nullptr;
        if (!component) {
          Log::Error(_origin, "Component load failed: " + address);
          op->Fail();
          return;
        }
        // Nothing is released here, unlike for a loaded asset, because the prototype stays in
        // _built for later requests.
        if (!watch.Alive()) {
          op->Cancel();
          return;
        }
        // Under CallbackFirst a callback may still cancel or fail the operation, and the Complete
        // after it is ignored; under CompleteFirst the outcome is already settled.
        if (answer == EComponentAnswer::CompleteFirst) op->Complete(component);
        if (callback) callback(component);
        if (answer == EComponentAnswer::CallbackFirst) op->Complete(component);
      });
  return op;
}

}  // namespace bw
