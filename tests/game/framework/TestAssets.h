// Stand-ins for the asset store and the scene builder: assets and scenes by name, delivered in a later frame.
#pragma once
#include <functional>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AssetsHelper.h"

namespace bw::test {

class TestAssetProvider : public IAssetLoadProvider {
 public:
  explicit TestAssetProvider(Engine& engine) : _engine(engine) {}
  std::map<std::string, Asset*> assets;
  // Templates: address to a function that builds an instance under parent and returns its component.
  std::map<std::string, std::function<Component*(Object* parent)>> templates;
  int released = 0, unloadedUnused = 0;
  bool setup = true;

  bool IsSetup() const override { return setup; }
  OperationPtr GetObject(const Owner& requester, const std::string& address, const std::type_info&,
                         std::function<void(Asset*)> callback) override {
    auto op = std::make_shared<AssetLoadOperation>(address);
    _engine.Post([this, op, watch = requester.Watch(), address, callback] {
      auto it = assets.find(address);
      Asset* asset = it == assets.end() ? nullptr : it->second;
      if (!asset) {
        Log::Error("AddressAssetLoadProvider", "Object load failed: " + address);
        op->Fail();
        return;
      }
      if (op->Cancelled() || !watch.Alive()) return;
      callback(asset);
      op->Complete(asset);
    });
    return op;
  }
  OperationPtr GetComponent(const Owner& requester, const std::string& address, std::function<Component*(Object&)>,
                            std::function<void(Component*)> callback) override {
    auto op = std::make_shared<AssetLoadOperation>(address);
    _engine.Post([this, op, watch = requester.Watch(), address, callback] {
      auto it = templates.find(address);
      if (it == templates.end()) {
        Log::Error("AddressAssetLoadProvider", "Component load failed: " + address);
        op->Fail();
        return;
      }
      if (op->Cancelled() || !watch.Alive()) return;
      if (!_prototypes) _prototypes.Reset(_engine.PersistentScene().CreateObject("TemplatePrototypes"));
      _prototypes->SetActive(false);
      Component* made = it->second(_prototypes.Get());
      op->Complete(made);
      callback(made);
    });
    return op;
  }
  OperationPtr Instantiate(const Owner& requester, const std::string& address, Object* parent,
                           std::function<Component*(Object&)>, std::function<void(Component*)> callback) override {
    auto op = std::make_shared<AssetLoadOperation>(address);
    Handle<Object> parentHandle(parent);
    _engine.Post([this, op, watch = requester.Watch(), address, callback, parentHandle, hadParent = parent != nullptr] {
      auto it = templates.find(address);
      if (it == templates.end()) {
        Log::Error("AddressAssetLoadProvider", "Component Instantiate failed: " + address);
        op->Fail();
        return;
      }
      if (op->Cancelled() || !watch.Alive() || (hadParent && !parentHandle)) return;
      Component* made = it->second(parentHandle.Get());
      // As the real provider: the requester takes the instance before anyone waiting on the operation looks.
      callback(made);
      op->Complete(made);
    });
    return op;
  }
  void UnloadAsset(Asset*) override { ++released; }
  void ReleaseInstance(Object* instance) override {
    ++released;
    if (instance) _engine.Destroy(*instance);
  }
  void ReleaseObject(Asset*) override { ++released; }
  void UnloadUnusedAssets() override { ++unloadedUnused; }

 private:
  Engine& _engine;
  Handle<Object> _prototypes;
};

// Builds named scenes one frame after the request; a builder may fill them.
class TestSceneSource : public SceneSource {
 public:
  explicit TestSceneSource(Engine& engine) : _engine(engine) {}
  std::map<std::string, std::function<void(Scene&)>> scenes;
  std::vector<std::string> built;
  bool Exists(const std::string& name) const override { return scenes.count(name) > 0; }
  void Build(Scene& scene, std::function<void(bool)> done) override {
    Handle<Scene> target(&scene);
    _engine.Post([this, target, done] {
      if (!target) return;
      built.push_back(target->Name());
      if (auto& fill = scenes[target->Name()]) fill(*target.Get());
      done(true);
    });
  }

 private:
  Engine& _engine;
};

}  // namespace bw::test
