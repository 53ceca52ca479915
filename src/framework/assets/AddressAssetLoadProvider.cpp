// Requests go to the store on the provider's own behalf, so a departed requester still ends its operation.
#include "framework/assets/AddressAssetLoadProvider.h"

#include "engine/core/Log.h"
#include "engine/routines/Routine.h"

namespace bw {

namespace {
// The store drops a request whose parent has gone without answering; once it has had its turn, such an
// operation ends as cancelled, or a scene change would wait for it for ever.
Routine EndUnanswered(OperationPtr op) {
  co_await NextFrame();
  if (!op->Completed()) op->Cancel();
}
}  // namespace

void AddressAssetLoadProvider::EndIfUnanswered(const OperationPtr& op) {
  _assets.GetEngine().Service<Routines>().Start(*this, EndUnanswered(op), "AddressAssetLoadProvider");
}

OperationPtr AddressAssetLoadProvider::GetObject(const Owner& requester, const std::string& address,
                                                 const std::type_info& type, std::function<void(Asset*)> callback) {
  auto op = std::make_shared<AssetLoadOperation>(address);
  // A picture may be a file of its own or an entry naming one (a sized icon): both exist.
  if (!_assets.Exists(address, type) && !(type != typeid(Object) && _assets.HasEntry(address))) {
    // One line with the address, in a later frame like every answer.
    _assets.GetEngine().Post([op, address, watch = Owner::Watch()] {
      if (!watch.Alive()) return;
      Log::Error("AddressAssetLoadProvider", "Object load failed: " + address);
      op->Fail();
    });
    return op;
  }
  _assets.LoadAsync(*this, address, type, [this, op, watch = requester.Watch(), address, callback](Asset* asset) {
    if (!asset) {
      Log::Error("AddressAssetLoadProvider", "Object load failed: " + address);
      op->Fail();
      return;
    }
    if (op->Cancelled() || !watch.Alive()) {
      _assets.Release(asset);
      op->Cancel();
      return;
    }
    if (callback) callback(asset);
    op->Complete(asset);
  });
  EndIfUnanswered(op);
  return op;
}

OperationPtr AddressAssetLoadProvider::Instantiate(const Owner& requester, const std::string& address, Object* parent,
                                                   std::function<Component*(Object&)> pick,
                                                   std::function<void(Component*)> callback) {
  auto op = std::make_shared<AssetLoadOperation>(address);
  Handle<Object> parentHandle(parent);
  const bool hadParent = parent != nullptr;
  _assets.Instantiate(
      *this, address, parent,
      [this, op, watch = requester.Watch(), address, pick, callback, parentHandle, hadParent](Object* made) {
        if (!made) {
          Log::Error("AddressAssetLoadProvider", "Component Instantiate failed: " + address);
          op->Fail();
          return;
        }
        if (op->Cancelled() || !watch.Alive() || (hadParent && !parentHandle)) {
          _assets.ReleaseInstance(made);
          op->Cancel();
          return;
        }
        Component* component = pick ? pick(*made) : nullptr;
        if (!component) {
          Log::Error("AddressAssetLoadProvider", "Component Instantiate failed: " + address);
          _assets.ReleaseInstance(made);
          op->Fail();
          return;
        }
        // The requester takes the instance before anyone waiting on the operation looks for it.
        if (callback) callback(component);
        op->Complete(component);
      });
  EndIfUnanswered(op);
  return op;
}

}  // namespace bw
