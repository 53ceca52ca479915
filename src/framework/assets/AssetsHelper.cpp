// The pending list of asset requests and the operations' transitions.
#include "framework/assets/AssetsHelper.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/scene/Object.h"
#include "framework/assets/AddressAssetLoadProvider.h"

namespace bw {

// Keeps the list of pending requests and moves each operation out of its pending state.
// AddOperation subscribes the helper to an operation's OnComplete; Complete, Fail and Cancel raise
// that event, which leads to Operation_OnComplete and takes the operation off the list. The flags
// are set before the event is raised, so a listener reads the final state.
AssetsHelper::AssetsHelper(Engine& engine)
    : _assetLoadProvider(std::make_unique<AddressAssetLoadProvider>(engine.Service<Assets>())) {}

void AssetLoadOperation::Complete(Owner* result) {
  if (_completed) return;
  _result.Reset(result);
  _succeed = true;
  _completed = true;
  OnComplete.Raise(*this);
}

void AssetLoadOperation::Fail() {
  if (_completed) return;
  _succeed = false;
  _completed = true;
  OnComplete.Raise(*this);
}

void AssetLoadOperation::Cancel() {
  if (_completed) return;
  _succeed = false;
  _completed = true;
  _cancelled = true;
  OnComplete.Raise(*this);
}

OperationPtr AssetsHelper::AddOperation(OperationPtr operation) {
  // An operation refused at once never waits on the list, or a scene change would wait for it for ever.
  if (operation->Completed()) return operation;
  // Listed and subscribed before the start event, so a listener that cancels the operation at once
  // still gets it removed.
  _assetLoadOperations.push_back(operation);
  operation->OnComplete.Subscribe(*this, &AssetsHelper::Operation_OnComplete);
  OnOperationStart.Raise(*operation);
  return operation;
}

void AssetsHelper::Operation_OnComplete(AssetLoadOperation& operation) {
  auto it = std::find_if(_assetLoadOperations.begin(), _assetLoadOperations.end(),
                         [&](auto& o) { return o.get() == &operation; });
  if (it == _assetLoadOperations.end()) return;
  // The list may hold the last reference, so this copy keeps the operation alive while the
  // listeners run.
  OperationPtr keep = *it;
  _assetLoadOperations.erase(it);
  OnOperationComplete.Raise(*keep);
}

void AssetsHelper::ReleaseInstanceFromOperation(const OperationPtr& operation) {
  if (!operation) return;
  if (!operation->Completed()) {
    operation->Cancel();
    return;
  }
  // An instance request stores the component, so its object is what gets released. A failed or
  // cancelled operation has a null result and releases nothing.
  if (auto* component = operation->ResultAs<Component>()) ReleaseInstance(&component->GetObject());
}

void AssetsHelper::ReleaseObjectFromOperation(const OperationPtr& operation) {
  if (!operation) return;
  if (!operation->Completed()) {
    operation->Cancel();
    return;
  }
  if (auto* asset = operation->ResultAs<Asset>()) ReleaseObject(asset);
}

void AssetsHelper::WaitForOperations(std::function<void()> callback, const std::vector<OperationPtr>& operations) {
  if (operations.empty()) {
    callback();
    return;
  }
  // Shared by every copy of count. Of three operations with one already completed, the loop counts
  // 1 and the last of the other two makes it 3 and calls back.
  auto counter = std::make_shared<size_t>(0);
  const size_t total = operations.size();
  auto count = [counter, total, callback] {
    if (++*counter == total) callback();
  };
  for (auto& operation : operations) {
    if (operation->Completed()) {
      count();
    } else {
      operation->OnComplete.Subscribe([count](AssetLoadOperation&) { count(); });
    }
  }
}

void AssetsHelper::CancelAllOperations() {
  // Each Cancel erases from the member list through Operation_OnComplete, so the walk, newest
  // first, needs a copy.
  auto pending = _assetLoadOperations;
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) (*it)->Cancel();
}

}  // namespace bw
