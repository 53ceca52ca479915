// Requests answered from the built-in folders in a later frame, in request order, like every asset request.
#include "framework/assets/ResourcesAssetLoadProvider.h"

#include "engine/core/Log.h"

namespace bw {

// Answers object and instance requests from a job posted to the engine, while the caller gets a
// pending operation at once. The job does nothing if the provider has gone or the operation has
// already ended; otherwise it ends the operation itself. On success the callback runs before
// Complete, so a callback that ends the operation first decides its outcome. A failed or cancelled
// request never reaches the callback.
OperationPtr ResourcesAssetLoadProvider::GetObject(const Owner& requester, const std::string& address,
                                                   const std::type_info& type, std::function<void(Asset*)> callback) {
  auto op = std::make_shared<AssetLoadOperation>(address);
  // Holding type by reference is sound, as a type_info lives until the program ends.
  _assets.GetEngine().Post([this, op, &type, watch = requester.Watch(), self = Owner::Watch(), address, callback] {
    if (!self.Alive() || op->Completed()) return;
    std::string error;
    Asset* asset = _assets.IsBuiltin(address) ? _assets.LoadNow(address, type, error) : nullptr;
    if (!asset) {
      Log::Error(_origin, "Object load failed: " + address);
      op->Fail();
      return;
    }
    // Checked after the load, so the asset just loaded is given back before the request is
    // cancelled.
    if (!watch.Alive()) {
      _assets.Release(asset);
      op->Cancel();
      return;
    }
    if (callback) callback(asset);
    op->Complete(asset);
  });
  return op;
}

OperationPtr ResourcesAssetLoadProvider::Instantiate(const Owner& requester, const std::string& address, Object* parent,
                                                     std::function<Component*(Object&)> pick,
                                                     std::function<void(Component*)> callback) {
  auto op = std::make_shared<AssetLoadOperation>(address);
  // A handle is empty both for no parent and for a destroyed one; hadParent tells them apart, so a
  // request made without a parent still goes ahead.
  Handle<Object> parentHandle(parent);
  _assets.GetEngine().Post([this, op, watch = requester.Watch(), self = Owner::Watch(), address, pick, callback,
                            parentHandle, hadParent = parent != nullptr] {
    if (!self.Alive() || op->Completed()) return;
    // A request whose requester or parent has gone is dropped before anything is made.
    if (!watch.Alive() || (hadParent && !parentHandle)) {
      op->Cancel();
      return;
    }
    Object* made = _assets.IsBuiltin(address) && _assets.HasTemplate(address)
                       ? _assets.InstantiateNow(address, parentHandle.Get())
                       : nullptr;
    Component* component = made && pick ? pick(*made) : nullptr;
    if (!component) {
      Log::Error(_origin, "Component Instantiate failed: " + address);
      // The template was instantiated but pick found no component, so nobody would receive the
      // instance.
      if (made) _assets.ReleaseInstance(made);
      op->Fail();
      return;
    }
    if (callback) callback(component);
    op->Complete(component);
  });
  return op;
}

}  // namespace bw
