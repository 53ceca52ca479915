// The asset store: content found by address (a file's name without its extension, or an entry of a YAML file),
// in the content folders and then the built-in fallback folder. Requests complete in a later frame, on the
// main thread, in request order, and are dropped when the requester is gone.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Engine.h"

namespace bw {

// One pending or finished request.
class AssetRequest {
 public:
  AssetRequest() = default;
  explicit AssetRequest(uint64_t id) : _id(id) {}
  uint64_t Id() const { return _id; }
  bool Valid() const { return _id != 0; }

 private:
  uint64_t _id = 0;
};

// Also the engine's scene source: a scene is a YAML file with `scene:` (and `persistent:`) roots.
class Assets : public EngineService, public Owner, public SceneSource {
 public:
  // Makes an asset of one C++ type from an address; returns null (after logging why) when it cannot.
  using Loader = std::function<std::unique_ptr<Asset>(Assets& assets, const std::string& address)>;

  static constexpr bool kMadeOnFirstUse = true;
  explicit Assets(Engine& engine);
  ~Assets() override;

  // Folders searched in order; each root's "builtin" subfolder, the fallback, after every root.
  void AddRoot(const std::filesystem::path& folder);
  // Several at once, in order, read in one pass: each AddRoot reads every folder again.
  void AddRoots(const std::vector<std::filesystem::path>& folders);
  const std::vector<std::filesystem::path>& Roots() const { return _roots; }
  // Rescans the folders (after they were added or changed).
  void Index();

  // --- loaders, one per asset type; data assets (any Asset subclass registered by name) load from YAML entries
  template <class T>
  void RegisterLoader(Loader loader) {
    _loaders[std::type_index(typeid(T))] = std::move(loader);
  }
  // With the file extensions it reads ("wav"), so content checks load every such file and Exists knows them.
  template <class T>
  void RegisterLoader(Loader loader, std::initializer_list<std::string_view> extensions) {
    RegisterLoader<T>(std::move(loader));
    auto& list = _loaderExtensions[std::type_index(typeid(T))];
    list.assign(extensions.begin(), extensions.end());
    _loaderTypes[std::type_index(typeid(T))] = &typeid(T);
  }
  // Loaders every store starts with; a type's own source file registers its loader at namespace scope:
  //   BW_ASSET_LOADER(Sprite, [](Assets& assets, const std::string& address) { ... })
  static bool AddDefaultLoader(std::function<void(Assets&)> install);
  // Work a loader begins as soon as a request is made (a large picture's kept rows read on another thread), so the
  // frame that completes the request finds it done. The request holds it, and lets it go however it ends.
  class HeadStart {
   public:
    virtual ~HeadStart() = default;
  };
  using HeadStarter = std::function<std::unique_ptr<HeadStart>(Assets& assets, const std::string& address)>;
  // For requests of type T: a load of one, and an instantiation of a template that holds values naming one
  // (names accepts them), whose building loads them at once. Null from start means nothing worth beginning.
  template <class T>
  void RegisterHeadStart(std::function<bool(const Assets&, const std::string&)> names, HeadStarter start) {
    _headStarts.push_back({std::type_index(typeid(T)), std::move(names), std::move(start)});
  }
  // The file for an address with one of these extensions ("svg", "png"), or empty.
  std::filesystem::path FindFile(const std::string& address, std::initializer_list<std::string_view> extensions) const;
  // Whether a YAML entry with this address exists, and filling an object's fields from it.
  bool HasEntry(const std::string& address) const;
  bool ReadEntry(const std::string& address, Describable& into);
  // Everything known under this address (for checks and the content test).
  std::vector<std::string> Addresses() const;

  // --- synchronous, for content references and set-up; the asset stays until released
  template <class T>
  T* LoadNow(const std::string& address) {
    return dynamic_cast<T*>(LoadNow(address, typeid(T)));
  }
  Asset* LoadNow(const std::string& address, const std::type_info& type);
  // As above without logging: error says why, for the caller to report where it belongs.
  Asset* LoadNow(const std::string& address, const std::type_info& type, std::string& error);
  bool Exists(const std::string& address, const std::type_info& type) const;

  // --- asynchronous requests
  template <class T>
  AssetRequest Load(const Owner& requester, const std::string& address, std::function<void(T*)> done) {
    return LoadAsync(requester, address, typeid(T), [done](Asset* a) { done(dynamic_cast<T*>(a)); });
  }
  AssetRequest LoadAsync(const Owner& requester, const std::string& address, const std::type_info& type,
                         std::function<void(Asset*)> done);
  // Creates a scene object from the template at the address, under parent (or as a root of the active scene).
  AssetRequest Instantiate(const Owner& requester, const std::string& address, Object* parent,
                           std::function<void(Object*)> done);
  // The same, handing over the root's component of type T (null when the template has none):
  //   engine.Service<Assets>().InstantiateAs<RewardPopup>(*this, "RewardPopup", parent, [this](RewardPopup* p) {...})
  template <class T>
  AssetRequest InstantiateAs(const Owner& requester, const std::string& address, Object* parent,
                             std::function<void(T*)> done) {
    return Instantiate(requester, address, parent,
                       [done = std::move(done)](Object* made) { done(made ? made->GetComponent<T>() : nullptr); });
  }
  void Cancel(AssetRequest request);

  // --- warming: what a scene will make later (popups named by address) loaded ahead, so no frame pays for it
  // The values of `field` in the templates a scene names without instancing them, through the templates those
  // instance, each once.
  std::vector<std::string> NamedTemplateReferences(const std::string& scene, std::string_view field) const;
  // Every value that keep accepts in those templates, whatever its field, and in the data entries they name (each
  // once): what code sets by a name read from content, such as a day's picture in a stylesheet.
  std::vector<std::string> NamedTemplateValues(const std::string& scene,
                                               const std::function<bool(const std::string&)>& keep) const;
  // Every value that keep accepts in the scene's own objects, through the templates they instance and the data
  // entries they name: what it may show once built, not what it makes later.
  std::vector<std::string> SceneValues(const std::string& scene,
                                       const std::function<bool(const std::string&)>& keep) const;
  // Every value that keep accepts in the template's own tree and in the templates it builds on: what making it
  // loads at once, not what it makes later.
  std::vector<std::string> BuiltValues(const std::string& address,
                                       const std::function<bool(const std::string&)>& keep) const;
  // Takes one hold on each of these that is in memory now, loading none: the caller releases what it gets.
  std::vector<Asset*> HoldLoaded(const std::vector<std::string>& addresses, const std::type_info& type);
  // Addresses that code composes (a wheel's sector of each rarity, a pack's chest), which no content names: while
  // owner lives, NamedTemplateValues follows those that are templates and keeps those that keep accepts.
  void NameInCode(const Owner& owner, std::vector<std::string> addresses);
  // The `type:` of the data entry at the address, or empty.
  std::string EntryType(const std::string& address) const { return EntryText(address, "type"); }
  // The text of one field of the data entry at the address, or empty, without reading the entry as any type.
  std::string EntryText(const std::string& address, std::string_view field) const;
  // Loads these a few per frame and holds them until the next warming; one in memory already is only held, at once.
  void Warm(std::vector<std::string> addresses, const std::type_info& type, int perFrame);
  size_t WarmingCount() const;
  // Lets go of what warming holds and what it has yet to load.
  void StopWarming();
  void CancelAll();
  size_t PendingCount() const;
  Event<> OnPendingChanged;

  // Releasing: an asset leaves memory when every load of it has been released.
  void Release(Asset* asset);
  void ReleaseInstance(Object* instance);
  void UnloadUnused();

  // Templates: instantiate at once (content loading and tests).
  // Without construct, the tree is built but its life cycle waits for Scene::Construct (content checks).
  Object* InstantiateNow(const std::string& address, Object* parent, Scene* scene = nullptr, bool construct = true);
  bool HasTemplate(const std::string& address) const;
  // Whether the address names something in a root's builtin folder, the game's own fallbacks.
  bool IsBuiltin(const std::string& address) const;

  // --- scenes
  bool Exists(const std::string& name) const override;
  void Build(Scene& scene, std::function<void(bool)> done) override;
  // Builds a scene's objects at once, deferred; persistent roots go to the persistent scene unless present.
  // With check, persistent roots are built into scene too and nothing is constructed.
  bool BuildSceneNow(const std::string& name, Scene& scene, bool check = false);

  // Every content error met so far ("file:line: field x: problem"); each is also logged.
  const std::vector<std::string>& ContentErrors() const;
  // Loads every data asset, template and scene the folders hold, to report what is broken.
  void CheckAll();

  void Frame(FramePhase phase) override;
  Engine& GetEngine() const { return _engine; }

 private:
  struct Impl;
  friend void RetainAsset(Asset* asset);
  friend void ReleaseAsset(Asset* asset);
  Engine& _engine;
  std::vector<std::filesystem::path> _roots;
  // Hashed: an ordered map of `type_index` can take two types for one on 32-bit ARM.
  std::unordered_map<std::type_index, Loader> _loaders;
  std::unordered_map<std::type_index, std::vector<std::string>> _loaderExtensions;
  std::unordered_map<std::type_index, const std::type_info*> _loaderTypes;
  struct HeadStarts {
    std::type_index type;
    std::function<bool(const Assets&, const std::string&)> names;
    HeadStarter start;
  };
  std::vector<HeadStarts> _headStarts;
  std::unique_ptr<Impl> _impl;
};

#define BW_ASSET_LOADER(Type, ...)                          \
  [[maybe_unused]] static const bool bwAssetLoader_##Type = \
      ::bw::Assets::AddDefaultLoader([](::bw::Assets& assets) { assets.template RegisterLoader<Type>(__VA_ARGS__); })

}  // namespace bw
