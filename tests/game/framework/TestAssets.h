// Stand-ins for the asset store and the scene builder: assets and scenes by name, delivered in a later frame.
#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/Textures.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextAssets.h"
#include "framework/assets/AssetsHelper.h"

namespace bw::test {

class TestAssetProvider : public IAssetLoadProvider {
 public:
  explicit TestAssetProvider(Engine& engine) : _engine(engine) {}
  std::map<std::string, Asset*> assets;
  // Templates: address to a function that builds an instance under parent and returns its component.
  std::map<std::string, std::function<Component*(Object* parent)>> templates;
  // Templates served as the game serves them: built by the asset store from the shipped content (UseShipped).
  Assets* shipped = nullptr;
  std::map<std::string, std::string> shippedTemplates;  // the address asked for, the shipped one it is made of
  std::map<std::string, int> made;                      // instances of each shipped template handed out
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
  OperationPtr GetComponent(const Owner& requester, const std::string& address, std::function<Component*(Object&)> pick,
                            std::function<void(Component*)> callback) override {
    auto op = std::make_shared<AssetLoadOperation>(address);
    _engine.Post([this, op, watch = requester.Watch(), address, pick, callback] {
      auto it = templates.find(address);
      if (shippedTemplates.count(address)) {
        if (op->Cancelled() || !watch.Alive()) return;
        Component* made = FromStore(address, Prototypes(), pick);
        if (!made) return op->Fail();
        op->Complete(made);
        callback(made);
        return;
      }
      if (it == templates.end()) {
        Log::Error("AddressAssetLoadProvider", "Component load failed: " + address);
        op->Fail();
        return;
      }
      if (op->Cancelled() || !watch.Alive()) return;
      Component* made = it->second(Prototypes());
      op->Complete(made);
      callback(made);
    });
    return op;
  }
  OperationPtr Instantiate(const Owner& requester, const std::string& address, Object* parent,
                           std::function<Component*(Object&)> pick, std::function<void(Component*)> callback) override {
    auto op = std::make_shared<AssetLoadOperation>(address);
    Handle<Object> parentHandle(parent);
    _engine.Post(
        [this, op, watch = requester.Watch(), address, pick, callback, parentHandle, hadParent = parent != nullptr] {
          if (shippedTemplates.count(address)) {
            if (op->Cancelled() || !watch.Alive() || (hadParent && !parentHandle)) return;
            Component* made = FromStore(address, parentHandle.Get(), pick);
            if (!made) return op->Fail();
            callback(made);
            op->Complete(made);
            return;
          }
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
  Object* Prototypes() {
    if (!_prototypes) _prototypes.Reset(_engine.PersistentScene().CreateObject("TemplatePrototypes"));
    _prototypes->SetActive(false);
    return _prototypes.Get();
  }
  Component* FromStore(const std::string& address, Object* parent, const std::function<Component*(Object&)>& pick) {
    const std::string& shippedAddress = shippedTemplates.at(address);
    Object* instance = shipped->InstantiateNow(shippedAddress, parent);
    ++made[address];
    // Named as a template of that address would name it.
    if (instance && shippedAddress != address) instance->SetName(address);
    Component* component = instance && pick ? pick(*instance) : nullptr;
    if (!component) Log::Error("AddressAssetLoadProvider", "Component Instantiate failed: " + address);
    return component;
  }

  Engine& _engine;
  Handle<Object> _prototypes;
};

// The shipped content in a test: the asset store over the content folder, with the fonts, pictures and text
// styles its templates use. UseShipped has the stand-in provider hand out the named templates as the game does.
struct ShippedContent {
  Engine& engine;
  Assets& assets;
  // A folder before the shipped one adds assets of the test's own.
  explicit ShippedContent(Engine& e, const std::filesystem::path& before = {})
      : engine(e), assets(e.AddService<Assets>(e)) {
    auto& fonts = engine.AddService<Fonts>(engine.AddService<Textures>());
    fonts.OpenDefaults();
    engine.Service<SpriteLoader>().Install(assets);
    if (!before.empty()) assets.AddRoot(before);
    assets.AddRoot(BRASSWICK_CONTENT_DIR);
    assets.Index();
    RegisterTextAssets(assets, fonts);
  }
  void UseShipped(TestAssetProvider& provider, std::initializer_list<std::string> addresses) {
    provider.shipped = &assets;
    for (auto& address : addresses) provider.shippedTemplates[address] = address;
  }
  // Each address the test's own content names is made of a shipped template.
  void UseShippedAs(TestAssetProvider& provider, std::initializer_list<std::pair<std::string, std::string>> aliases) {
    provider.shipped = &assets;
    for (auto& [address, shippedAddress] : aliases) provider.shippedTemplates[address] = shippedAddress;
  }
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
