// The asset store: addresses from the content index, typed loaders, data assets, templates, scenes, and the
// queue that completes asynchronous requests in a later frame, in request order.
#include "engine/assets/Assets.h"

#include <algorithm>
#include <deque>
#include <set>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/content/ContentIndex.h"
#include "engine/content/NodeReader.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Log.h"

namespace bw {

namespace {
// Turns addresses from a scanned content index into assets, template instances and scenes, either
// at once or through one queue that Frame works off at the start of a frame. Assets made by typed
// loaders are kept by address and type, data assets by address alone, and both count their holds.
// References reach those counts through free functions that know only the asset's pointer. Letting
// go of a hold never unloads by itself: UnloadUnused does that, and only for typed assets.
// Problems found in content are logged and also gathered in one list.
constexpr std::string_view kOrigin = "Assets";

using TypedAddress = std::pair<std::string, std::type_index>;
// The standard library has no hash for a pair, so the two parts are mixed here. Equality still
// compares both, so one address loaded as two types takes two entries.
struct TypedAddressHash {
  size_t operator()(const TypedAddress& key) const {
    return std::hash<std::string>{}(key.first) * 31 + key.second.hash_code();
  }
};
}  // namespace

struct Assets::Impl {
  struct Held {
    std::unique_ptr<Asset> asset;
    // Holds taken and not yet given back. The load that makes the asset starts it at 1, for its
    // caller.
    int uses = 0;
    bool data = false;  // data assets stay for the whole run
  };
  enum class Kind { Load, Instantiate, Scene };
  struct Request {
    uint64_t id = 0;
    Kind kind = Kind::Load;
    LifeWatch requester;
    // Tells a parent that has gone since the request from no parent at all: the first drops the
    // request, the second makes a root object.
    bool hasParent = false;
    Handle<Object> parent;
    std::string address;
    const std::type_info* type = &typeid(Asset);
    std::function<void(Asset*)> loaded;
    std::function<void(Object*)> made;
    Scene* scene = nullptr;
    std::function<void(bool)> built;
    std::vector<std::unique_ptr<HeadStart>> headStarts;  // let go with the request
  };

  ContentIndex index;
  std::unordered_map<TypedAddress, Held, TypedAddressHash> typed;  // hashed: see the loaders' maps
  std::map<std::string, Held> data;
  // Points at the values inside typed and data. Both kinds of map leave their elements in place
  // when others are added or removed, so a pointer holds until its own element is erased; it has
  // to be removed before that.
  std::map<const Asset*, Held*> byPointer;
  std::deque<Request> queue;
  // Grows by one with each request, and requests join at the back, so the ids in the queue rise
  // from front to back. Frame relies on that order.
  uint64_t nextId = 1;
  std::vector<std::string> errors;
  std::deque<std::string> warming;
  struct CodeNames {
    LifeWatch owner;
    std::vector<std::string> addresses;
  };
  std::vector<CodeNames> namedInCode;
  const std::type_info* warmType = &typeid(Asset);
  int warmPerFrame = 1;
  // Each entry carries one use, which keeps a warmed asset in memory until StopWarming gives it
  // back, even after the waiting list has run out.
  std::vector<Asset*> warmed;
  // By head starter and template: the values that building the template loads at once.
  std::map<std::pair<size_t, std::string>, std::vector<std::string>> builtValues;

  // The list only grows, so ContentErrors tells of every problem reported since the store was
  // made, including those of an earlier scan.
  void Report(const std::vector<std::string>& found) {
    for (auto& e : found) {
      Log::Error("Content", e);
      errors.push_back(e);
    }
  }
};

// A static inside the function is built at its first use, so loaders can be added from the static
// initialisers of other source files, whatever order those run in.
static std::vector<std::function<void(Assets&)>>& DefaultLoaders() {
  static std::vector<std::function<void(Assets&)>> installs;
  return installs;
}

// The constant result lets a call serve as the initialiser of a static variable. Only stores made
// afterwards get the loader, as the list is read in their constructor.
bool Assets::AddDefaultLoader(std::function<void(Assets&)> install) {
  DefaultLoaders().push_back(std::move(install));
  return true;
}

Assets::Assets(Engine& engine) : _engine(engine), _impl(std::make_unique<Impl>()) {
  for (auto& install : DefaultLoaders()) install(*this);
  // An engine that already has a scene source keeps it; the destructor likewise withdraws this
  // store only if it is still the one in place.
  if (!engine.GetSceneSource()) engine.SetSceneSource(this);
}

Assets::~Assets() {
  if (_engine.GetSceneSource() == this) _engine.SetSceneSource(nullptr);
  // Ended while the members still exist: assets destroyed with them may hold references to others,
  // and ReleaseAsset then sees a store that is no longer alive and leaves the counts alone.
  EndLife();
}

void Assets::AddRoot(const std::filesystem::path& folder) { AddRoots({folder}); }

// Scans once for the whole list, where a separate AddRoot for each folder would scan every root
// again each time.
void Assets::AddRoots(const std::vector<std::filesystem::path>& folders) {
  _roots.insert(_roots.end(), folders.begin(), folders.end());
  Index();
}

// Scans the roots first and their builtin folders after all of them: roots A and B give A, B,
// A/builtin, B/builtin. The values remembered for head starts came from the old index, so they are
// forgotten. Assets already loaded stay as they are.
void Assets::Index() {
  std::vector<std::filesystem::path> folders = _roots;
  for (auto& root : _roots) folders.push_back(root / "builtin");
  std::vector<std::string> problems;
  _impl->index.Scan(folders, problems);
  _impl->Report(problems);
  _impl->builtValues.clear();
}

std::filesystem::path Assets::FindFile(const std::string& address,
                                       std::initializer_list<std::string_view> extensions) const {
  const ContentEntry* entry = _impl->index.FindFile(address, extensions);
  return entry ? entry->path : std::filesystem::path();
}

bool Assets::HasEntry(const std::string& address) const {
  return _impl->index.Find(address, ContentEntry::Kind::Data) != nullptr;
}

// Fills an object the caller owns; the store keeps nothing. Fields come first, then the references
// left for later, then the check for required ones. False means either that there is no such
// entry, which is not reported, or that reading found errors, which are; the object may then be
// partly filled.
bool Assets::ReadEntry(const std::string& address, Describable& into) {
  const ContentEntry* entry = _impl->index.Find(address, ContentEntry::Kind::Data);
  if (!entry) return false;
  ReadContext context(entry->display, &_engine);
  NodeReader::Read(context, *entry->node, into, nullptr, {"type"});
  context.RunLater();
  context.CheckRequired();
  _impl->Report(context.Errors());
  return context.Errors().empty();
}

bool Assets::HasTemplate(const std::string& address) const {
  return _impl->index.Find(address, ContentEntry::Kind::Template) != nullptr;
}

bool Assets::IsBuiltin(const std::string& address) const {
  auto found = _impl->index.Entries().find(address);
  if (found == _impl->index.Entries().end()) return false;
  for (const ContentEntry& entry : found->second)
    for (const auto& root : _roots) {
      // With the root /c, /c/builtin/a.yaml becomes a.yaml and counts, while /c/a.yaml becomes
      // ../a.yaml and does not. An empty result means no relative path exists, as between two
      // drives.
      const auto relative = entry.path.lexically_relative(root / "builtin");
      if (!relative.empty() && *relative.begin() != "..") return true;
    }
  return false;
}

std::vector<std::string> Assets::Addresses() const { return _impl->index.Addresses(); }

const std::vector<std::string>& Assets::ContentErrors() const { return _impl->errors; }

Asset* ResolveAssetReference(Engine& engine, const std::string& address, const std::type_info& type,
                             std::string& error) {
  Assets* assets = engine.TryService<Assets>();
  if (!assets) {
    error = "no asset store to load " + address;
    return nullptr;
  }
  Asset* asset = assets->LoadNow(address, type, error);
  // A caller may take any text in error for a failure, so none is left beside an asset that was
  // found.
  if (asset && !error.empty()) error.clear();
  return asset;
}

bool AssetReferenceExists(Engine& engine, const std::string& address, const std::type_info& type, std::string& error) {
  Assets* assets = engine.TryService<Assets>();
  if (!assets) {
    error = "no asset store to load " + address;
    return false;
  }
  if (assets->Exists(address, type)) return true;
  error = "no asset " + address;
  return false;
}

Asset* LoadLaterAssetReference(Engine& engine, const std::string& address, const std::type_info& type) {
  Assets* assets = engine.TryService<Assets>();
  return assets ? assets->LoadNow(address, type) : nullptr;
}

Asset* Assets::LoadNow(const std::string& address, const std::type_info& type) {
  std::string error;
  Asset* asset = LoadNow(address, type, error);
  // A loader logs its own failure with the file's reason.
  if (!asset && !_loaders.count(std::type_index(type))) Log::Error(kOrigin, error);
  return asset;
}

// Each success adds one use, which the caller has to give back through Release or a reference that
// takes it over. A type with a loader never falls through to the data assets below. A load that
// made no asset is not remembered, so the next call tries again.
Asset* Assets::LoadNow(const std::string& address, const std::type_info& type, std::string& error) {
  Impl& impl = *_impl;
  auto loader = _loaders.find(std::type_index(type));
  if (loader != _loaders.end()) {
    const auto key = std::make_pair(address, std::type_index(type));
    auto found = impl.typed.find(key);
    if (found != impl.typed.end()) {
      ++found->second.uses;
      return found->second.asset.get();
    }
    // The entry is made only after the loader has succeeded, so a failure leaves no empty one
    // behind for later calls to find. The map is also looked up afresh afterwards, because a
    // loader is given this store and may load other assets meanwhile.
    std::unique_ptr<Asset> made = loader->second(*this, address);
    if (!made) {
      error = "cannot load " + address + " as " + type.name();
      return nullptr;
    }
    made->_address = address;
    made->_store = this;
    Impl::Held& held = impl.typed[key];
    held.asset = std::move(made);
    held.uses = 1;
    impl.byPointer[held.asset.get()] = &held;
    return held.asset.get();
  }
  // Data assets: one object per address for the whole run, whatever type it was asked as.
  auto found = impl.data.find(address);
  // This may find an asset that is still being read. If A and B name each other, loading A asks
  // for B, B asks for A, and the second request ends here: A's uses go to 2 and B gets the same
  // object, although A's own references are not all resolved yet. The requested type is not
  // checked; AssetRef casts the result itself.
  if (found != impl.data.end()) {
    ++found->second.uses;
    return found->second.asset.get();
  }
  const ContentEntry* entry = impl.index.Find(address, ContentEntry::Kind::Data);
  if (!entry) {
    error = "no asset " + address;
    return nullptr;
  }
  const std::string typeName = entry->node->Text("type");
  if (typeName.empty()) {
    error = "entry " + address + " has no type: and is read by a typed loader, not as " + std::string(type.name());
    return nullptr;
  }
  std::unique_ptr<Asset> made = TypeRegistry<Asset>::Instance().Create(typeName);
  if (!made) {
    error = "asset " + address + " has unknown type " + typeName;
    // The caller gets the short reason in error, while the content errors get one tied to the file
    // and to the line of the type.
    ReadContext context(entry->display, &_engine);
    context.Error(entry->node->Get("type")->line, "type", "unknown asset type " + typeName);
    impl.Report(context.Errors());
    return nullptr;
  }
  made->_address = address;
  made->_store = this;
  Asset* raw = made.get();
  // Stored before its fields are read, so assets that name each other find one another.
  Impl::Held& held = impl.data[address];
  held.asset = std::move(made);
  held.uses = 1;
  held.data = true;
  impl.byPointer[raw] = &held;
  // Errors in the fields are reported but do not fail the load: the asset is returned and stays in
  // the store with whatever could be read.
  ReadContext context(entry->display, &_engine);
  NodeReader::Read(context, *entry->node, *raw, nullptr, {"type"});
  context.RunLater();
  context.CheckRequired();
  impl.Report(context.Errors());
  return raw;
}

// Asks only the index, so content that is present but cannot be read still counts as existing. An
// Object is looked up as a template, a type with a loader as a data entry or a file with one of
// its extensions, and other types as a data entry.
bool Assets::Exists(const std::string& address, const std::type_info& type) const {
  if (type == typeid(Object)) return HasTemplate(address);
  if (_loaders.count(std::type_index(type))) {
    // Pictures may also be written as data entries (pictograms), not only found as files.
    if (HasEntry(address)) return true;
    auto known = _loaderExtensions.find(std::type_index(type));
    // A loader with no extensions on record accepts an entry of any kind under the address.
    if (known == _loaderExtensions.end()) return _impl->index.Entries().count(address) != 0;
    for (auto& extension : known->second)
      if (_impl->index.FindFile(address, {extension})) return true;
    // A settings entry (a glyph, or a picture under another name) is loadable too.
    return HasEntry(address);
  }
  return HasEntry(address);
}

// Does nothing for an asset that no store made, or whose store is ending. The count is found by
// pointer because a reference does not know under which type its asset was stored.
void RetainAsset(Asset* asset) {
  if (!asset || !asset->_store || !asset->_store->Alive()) return;
  auto it = asset->_store->_impl->byPointer.find(asset);
  if (it != asset->_store->_impl->byPointer.end()) ++it->second->uses;
}

void ReleaseAsset(Asset* asset) {
  // A store being destroyed takes its assets with it; their references need not count down.
  if (asset && asset->_store && asset->_store->Alive()) asset->_store->Release(asset);
}

// The count stops at 0 and the asset stays in memory, so a load or a new reference before the next
// UnloadUnused gets the same object back.
void Assets::Release(Asset* asset) {
  if (!asset) return;
  auto it = _impl->byPointer.find(asset);
  if (it != _impl->byPointer.end() && it->second->uses > 0) --it->second->uses;
}

void Assets::ReleaseInstance(Object* instance) {
  if (instance) _engine.Destroy(*instance);
}

// The pointer entry goes first, while the asset it names can still be read from the map. An asset
// destroyed here lets go of those it held itself; one of these that the loop has already passed
// leaves at the next call.
void Assets::UnloadUnused() {
  for (auto it = _impl->typed.begin(); it != _impl->typed.end();) {
    if (it->second.uses <= 0) {
      _impl->byPointer.erase(it->second.asset.get());
      it = _impl->typed.erase(it);
    } else {
      ++it;
    }
  }
}

Object* Assets::InstantiateNow(const std::string& address, Object* parent, Scene* scene, bool construct) {
  if (!HasTemplate(address)) {
    Log::Error(kOrigin, "no template " + address);
    return nullptr;
  }
  // A parent decides the scene, even when another is passed along; without either, the object goes
  // to the active one.
  Scene& target = parent ? parent->GetScene() : scene ? *scene : _engine.ActiveScene();
  ObjectBuilder builder(_impl->index, _engine);
  Object* made = builder.Instantiate(address, target, parent);
  // Watched through a handle because finishing or constructing may end the object. Construct is
  // then skipped, or null is returned, instead of a pointer to something gone.
  const Handle<Object> handle(made);
  _impl->Report(builder.Finish());
  if (construct && handle) handle->GetScene().Construct(*handle);
  return handle.Get();
}

bool Assets::Exists(const std::string& name) const {
  return _impl->index.Find(name, ContentEntry::Kind::Scene) != nullptr;
}

// False means only that the scene is not in the index; errors inside it are reported and still
// give true. With check, the persistent roots go into the given scene as well, without the search
// for an existing one, and nothing is constructed, so the engine's persistent scene is left
// untouched.
bool Assets::BuildSceneNow(const std::string& name, Scene& scene, bool check) {
  const ContentEntry* entry = _impl->index.Find(name, ContentEntry::Kind::Scene);
  if (!entry) {
    Log::Error(kOrigin, "no scene " + name);
    return false;
  }
  // One builder makes both lists and finishes once, after the second, so the whole scene is in
  // place before the build is completed.
  ObjectBuilder builder(_impl->index, _engine);
  ReadContext& context = builder.ContextFor(*entry);
  auto roots = [&](const char* key, Scene& into, bool once) {
    const Node* list = entry->node->Get(key);
    // Either list may be left out or empty without an error.
    if (!list || list->IsNull()) return std::vector<Handle<Object>>{};
    std::vector<Handle<Object>> made;
    if (!list->IsSequence()) {
      context.Error(list->line, key, "expected a list of objects");
      return made;
    }
    for (auto& node : list->items) {
      // Persistent roots are made by the first scene that names them.
      if (once) {
        // A root without a name is compared by its template's address: one with only the template
        // Hud is skipped when a root called Hud exists. A root with neither is built each time.
        const Node* nameNode = node.Get("name");
        std::string rootName = nameNode ? nameNode->scalar : node.Text("template");
        if (!rootName.empty() && into.FindRoot(rootName)) continue;
      }
      if (Object* o = builder.Build(*entry, node, into, nullptr)) made.emplace_back(o);
    }
    return made;
  };
  roots("scene", scene, false);
  auto persistent = roots("persistent", check ? scene : _engine.PersistentScene(), !check);
  _impl->Report(builder.Finish());
  // Only the persistent roots made by this call are constructed; the scene's own are left to
  // whoever asked for the build. Each is tested first, because constructing one may destroy
  // another.
  if (!check)
    for (auto& root : persistent)
      if (root) _engine.PersistentScene().Construct(*root);
  return true;
}

// The request holds a bare pointer to the scene. The watch on that same scene protects it: once
// the scene has ended, Frame drops the request before the pointer is used.
void Assets::Build(Scene& scene, std::function<void(bool)> done) {
  Impl::Request request;
  request.id = _impl->nextId++;
  request.kind = Impl::Kind::Scene;
  request.requester = scene.Watch();
  request.address = scene.Name();
  request.scene = &scene;
  request.built = std::move(done);
  _impl->queue.push_back(std::move(request));
  OnPendingChanged.Raise();
}

// The callback never runs inside this call, even for an asset already in memory: it waits for a
// later Frame. Head starts are made only for what is not loaded yet, and the load itself still
// goes through LoadNow.
AssetRequest Assets::LoadAsync(const Owner& requester, const std::string& address, const std::type_info& type,
                               std::function<void(Asset*)> done) {
  Impl::Request request;
  request.id = _impl->nextId++;
  request.kind = Impl::Kind::Load;
  request.requester = requester.Watch();
  request.address = address;
  request.type = &type;
  request.loaded = std::move(done);
  for (const HeadStarts& starts : _headStarts)
    if (starts.type == std::type_index(type) && !_impl->typed.count(std::make_pair(address, starts.type)))
      if (auto started = starts.start(*this, address)) request.headStarts.push_back(std::move(started));
  // Read before the request is moved away and before listeners run, since they may change the
  // queue.
  const uint64_t id = request.id;
  _impl->queue.push_back(std::move(request));
  OnPendingChanged.Raise();
  return AssetRequest(id);
}

AssetRequest Assets::Instantiate(const Owner& requester, const std::string& address, Object* parent,
                                 std::function<void(Object*)> done) {
  Impl::Request request;
  request.id = _impl->nextId++;
  request.kind = Impl::Kind::Instantiate;
  request.requester = requester.Watch();
  request.hasParent = parent != nullptr;
  request.parent.Reset(parent);
  request.address = address;
  request.made = std::move(done);
  for (size_t i = 0; i < _headStarts.size(); ++i) {
    const HeadStarts& starts = _headStarts[i];
    // The template's tree is walked once for each head starter and then remembered until the next
    // scan: with two starters, ten instances of one template cost two walks. The starts themselves
    // are made for each request, leaving out what is loaded by then.
    auto [values, fresh] = _impl->builtValues.try_emplace({i, address});
    if (fresh)
      values->second = BuiltValues(address, [&](const std::string& value) { return starts.names(*this, value); });
    for (const std::string& value : values->second)
      if (!_impl->typed.count(std::make_pair(value, starts.type)))
        if (auto started = starts.start(*this, value)) request.headStarts.push_back(std::move(started));
  }
  const uint64_t id = request.id;
  _impl->queue.push_back(std::move(request));
  OnPendingChanged.Raise();
  return AssetRequest(id);
}

// The callback of a cancelled request never runs. An id that is finished or unknown changes
// nothing and raises no event, and a scene build stays queued even if its id is given.
void Assets::Cancel(AssetRequest request) {
  const size_t before = _impl->queue.size();
  std::erase_if(_impl->queue,
                [&](const Impl::Request& r) { return r.id == request.Id() && r.kind != Impl::Kind::Scene; });
  if (_impl->queue.size() != before) OnPendingChanged.Raise();
}

void Assets::CancelAll() {
  const size_t before = _impl->queue.size();
  // Scene builds belong to the engine's scene loading, not to a requester.
  std::erase_if(_impl->queue, [](const Impl::Request& r) { return r.kind != Impl::Kind::Scene; });
  if (_impl->queue.size() != before) OnPendingChanged.Raise();
}

size_t Assets::PendingCount() const { return _impl->queue.size(); }

namespace {
// Walks a template's tree: `template:` values are instanced (followed), other scalars naming a template (not
// object names) are made later (collected), and values of `field` are gathered.
struct ReferenceWalk {
  const ContentIndex& index;
  std::string_view field;
  std::vector<std::string> named;  // templates made on demand
  std::vector<std::string> found;
  // Templates already entered. Besides saving work, this ends the walk when templates build on one
  // another in a ring.
  std::vector<std::string> seen;
  const std::function<bool(const std::string&)>* keep = nullptr;  // set: every kept value is found
  // The same guard for data entries, which may also name each other.
  std::vector<std::string> seenData;

  // True only the first time a value is met, so each list keeps its values once and in the order
  // found.
  bool First(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) != list.end()) return false;
    list.push_back(value);
    return true;
  }
  const Node* Template(const std::string& address) const {
    const ContentEntry* entry = index.Find(address, ContentEntry::Kind::Template);
    return entry ? entry->node : nullptr;
  }
  // The scene itself, then every template it names, collecting only inside those; or (own) only the scene's own.
  std::vector<std::string> FromScene(const Node& scene, const std::vector<std::string>& inCode = {}, bool own = false) {
    // Without own, this first walk only notes templates. If a scene names ShopPopup, it goes into
    // named and the loop below collects inside it; if ShopPopup names ConfirmPopup, that joins the
    // end of the list and has its turn later.
    Walk(scene, own);
    if (own) return std::move(found);
    for (const std::string& address : inCode) {
      if (Template(address))
        First(named, address);
      else if (keep && (*keep)(address))
        First(found, address);
    }
    // A popup may name further popups; the list grows while it is read.
    for (size_t i = 0; i < named.size(); ++i) {
      // A copy, because the walk may add to named and so move its strings.
      const std::string address = named[i];
      if (First(seen, address))
        if (const Node* made = Template(address)) Walk(*made, true);
    }
    return std::move(found);
  }
  void Walk(const Node& node, bool collect) {
    for (auto& item : node.items) {
      // A list of names (a calendar's day panels) names templates and pictures as a field does.
      if (keep && collect && item.IsScalar() && !item.scalar.empty()) {
        if (Template(item.scalar))
          First(named, item.scalar);
        else if ((*keep)(item.scalar))
          First(found, item.scalar);
        continue;
      }
      Walk(item, collect);
    }
    for (auto& [key, value] : node.entries) {
      if (value.IsScalar()) {
        if (key == "template") {
          // A template built upon is part of the tree that uses it, so it is entered at once, with
          // the same collect setting.
          if (First(seen, value.scalar))
            if (const Node* made = Template(value.scalar)) Walk(*made, collect);
        } else if (collect && !keep && key == field) {
          // Without a filter only the key counts, so the value is taken as it stands, even when it
          // is empty or a template's address.
          First(found, value.scalar);
        } else if (key != "name" && !value.scalar.empty() && Template(value.scalar)) {
          // Noted whether or not values are being collected, which is how the first walk of a
          // scene finds what its loop has to enter.
          First(named, value.scalar);
        } else if (collect && keep && key != "name" && !value.scalar.empty()) {
          // A kept value is an end (a picture's own entry names its file, which is not shown at its own size).
          if ((*keep)(value.scalar)) {
            First(found, value.scalar);
          } else if (const ContentEntry* data = index.Find(value.scalar, ContentEntry::Kind::Data);
                     data && data->node && First(seenData, value.scalar)) {
            // A data entry that the filter does not want is looked through instead, so a picture
            // named by a shop item's entry is found by way of that item.
            Walk(*data->node, collect);
          }
        }
      } else {
        Walk(value, collect);
      }
    }
  }
};
}  // namespace

std::vector<std::string> Assets::NamedTemplateReferences(const std::string& scene, std::string_view field) const {
  const ContentEntry* entry = _impl->index.Find(scene, ContentEntry::Kind::Scene);
  if (!entry) return {};
  ReferenceWalk walk{_impl->index, field, {}, {}, {}};
  return walk.FromScene(*entry->node);
}

std::vector<std::string> Assets::NamedTemplateValues(const std::string& scene,
                                                     const std::function<bool(const std::string&)>& keep) const {
  const ContentEntry* entry = _impl->index.Find(scene, ContentEntry::Kind::Scene);
  if (!entry) return {};
  // Addresses that living owners gave through NameInCode join the walk, since no scene or template
  // needs to mention them.
  std::vector<std::string> inCode;
  for (const auto& names : _impl->namedInCode)
    if (names.owner.Alive()) inCode.insert(inCode.end(), names.addresses.begin(), names.addresses.end());
  ReferenceWalk walk{_impl->index, {}, {}, {}, {}, &keep, {}};
  return walk.FromScene(*entry->node, inCode);
}

std::vector<std::string> Assets::SceneValues(const std::string& scene,
                                             const std::function<bool(const std::string&)>& keep) const {
  const ContentEntry* entry = _impl->index.Find(scene, ContentEntry::Kind::Scene);
  if (!entry) return {};
  ReferenceWalk walk{_impl->index, {}, {}, {}, {}, &keep, {}};
  return walk.FromScene(*entry->node, {}, true);
}

// Gives the values in the order met, each once. Values under name and type are not offered to the
// filter. With a base Card and an icon coin, Card's own values are gathered along with coin, but a
// popup the template names is not entered.
std::vector<std::string> Assets::BuiltValues(const std::string& address,
                                             const std::function<bool(const std::string&)>& keep) const {
  std::vector<std::string> found, bases;
  // Only what the tree itself holds and what it builds on: a template it names is made later, if ever.
  std::function<void(const Node&)> walk = [&](const Node& node) {
    auto value = [&](const std::string& scalar) {
      if (!scalar.empty() && std::find(found.begin(), found.end(), scalar) == found.end() && keep(scalar))
        found.push_back(scalar);
    };
    for (auto& item : node.items) item.IsScalar() ? value(item.scalar) : walk(item);
    for (auto& [key, child] : node.entries) {
      if (!child.IsScalar()) {
        walk(child);
      } else if (key == "template") {
        // Each base is entered once, which also ends a ring of templates.
        if (std::find(bases.begin(), bases.end(), child.scalar) != bases.end()) continue;
        bases.push_back(child.scalar);
        if (const ContentEntry* base = _impl->index.Find(child.scalar, ContentEntry::Kind::Template);
            base && base->node)
          walk(*base->node);
      } else if (key != "name" && key != "type") {
        value(child.scalar);
      }
    }
  };
  if (const ContentEntry* entry = _impl->index.Find(address, ContentEntry::Kind::Template); entry && entry->node)
    walk(*entry->node);
  return found;
}

// Addresses not in memory are left out, so the result may be shorter than the list and does not
// line up with it. Each returned asset carries one use to give back, and an address listed twice
// is held twice.
std::vector<Asset*> Assets::HoldLoaded(const std::vector<std::string>& addresses, const std::type_info& type) {
  std::vector<Asset*> held;
  for (const std::string& address : addresses) {
    auto found = _impl->typed.find(std::make_pair(address, std::type_index(type)));
    if (found == _impl->typed.end()) continue;
    ++found->second.uses;
    held.push_back(found->second.asset.get());
  }
  return held;
}

// Names of owners that have ended are dropped here, so the list does not grow as owners come and
// go.
void Assets::NameInCode(const Owner& owner, std::vector<std::string> addresses) {
  std::erase_if(_impl->namedInCode, [](const Impl::CodeNames& names) { return !names.owner.Alive(); });
  _impl->namedInCode.push_back({owner.Watch(), std::move(addresses)});
}

std::string Assets::EntryText(const std::string& address, std::string_view field) const {
  const ContentEntry* entry = _impl->index.Find(address, ContentEntry::Kind::Data);
  return entry && entry->node ? entry->node->Text(field) : std::string();
}

// Replaces any earlier list. Its holds are released first, but as a release never unloads, an
// asset in both lists stays in memory through the change. The addresses are read for the holds
// before they are moved into the waiting list, and a rate of 0 or less becomes 1.
void Assets::Warm(std::vector<std::string> addresses, const std::type_info& type, int perFrame) {
  StopWarming();
  // One in memory already is held at once: letting go of another hold on it before its turn must not unload it.
  for (Asset* held : HoldLoaded(addresses, type)) _impl->warmed.push_back(held);
  for (std::string& address : addresses)
    if (!_impl->typed.count(std::make_pair(address, std::type_index(type))))
      _impl->warming.push_back(std::move(address));
  _impl->warmType = &type;
  _impl->warmPerFrame = std::max(1, perFrame);
}

void Assets::StopWarming() {
  for (Asset* held : _impl->warmed) Release(held);
  _impl->warmed.clear();
  _impl->warming.clear();
}

size_t Assets::WarmingCount() const { return _impl->warming.size(); }

void Assets::Frame(FramePhase phase) {
  if (phase != FramePhase::Begin) return;
  // Five addresses at two a frame take three frames: two, two and one. Each counts against the
  // rate even if it fails or has been loaded in the meantime.
  for (int i = 0; i < _impl->warmPerFrame && !_impl->warming.empty(); ++i) {
    const std::string address = std::move(_impl->warming.front());
    _impl->warming.pop_front();
    std::string error;
    // A picture that cannot load is reported where the popup names it.
    if (Asset* asset = LoadNow(address, *_impl->warmType, error)) _impl->warmed.push_back(asset);
  }
  // Only what was asked before this frame: a request made by a completion waits for the next one.
  const uint64_t cut = _impl->nextId;
  auto complete = [this](Impl::Request& request) {
    switch (request.kind) {
      case Impl::Kind::Load: {
        Asset* asset = LoadNow(request.address, *request.type);
        Guarded("Assets.Load " + request.address, [&] { request.loaded(asset); });
        break;
      }
      case Impl::Kind::Instantiate: {
        // The parent it was meant for is gone or going, so nothing is made and the callback does
        // not run.
        if (request.hasParent && (!request.parent || request.parent->IsDestroying())) return;
        Object* made = InstantiateNow(request.address, request.parent.Get());
        Guarded("Assets.Instantiate " + request.address, [&] { request.made(made); });
        break;
      }
      case Impl::Kind::Scene: {
        const bool ok = BuildSceneNow(request.address, *request.scene);
        Guarded("Assets.LoadScene " + request.address, [&] { request.built(ok); });
        break;
      }
    }
  };
  // With ids 7 and 8 waiting, the limit is 9: both are done now, and a request that one of them
  // makes gets id 9 and stays for the next frame.
  while (!_impl->queue.empty() && _impl->queue.front().id < cut) {
    // Taken off the queue before anything is called, so listeners and callbacks see the right
    // pending count and may add or cancel requests without disturbing this one.
    Impl::Request request = std::move(_impl->queue.front());
    _impl->queue.pop_front();
    if (!OnPendingChanged.RaiseFrom(*this)) return;
    // The callback may use its requester, so once that has ended the request is dropped without
    // loading anything.
    if (!WatchAlive(request.requester)) continue;
    if (!Survives([&] { complete(request); })) return;
  }
}

namespace {

// The addresses node builds on (`template:`), and the other texts it names (not its names and component
// types), which code may instantiate.
void CollectTemplateNames(const Node& node, std::set<std::string>& bases, std::set<std::string>& named) {
  if (node.IsScalar()) named.insert(node.scalar);
  for (auto& [key, value] : node.entries) {
    if (key == "template" && value.IsScalar()) {
      bases.insert(value.scalar);
    } else if (key != "name" && key != "type") {
      CollectTemplateNames(value, bases, named);
    }
  }
  for (auto& item : node.items) CollectTemplateNames(item, bases, named);
}

}  // namespace

// Builds all indexed content in a scratch scene so that each problem lands in the content errors.
// It really loads and instantiates, and each template or scene is destroyed before the next entry,
// so none of them can meet objects left by another.
void Assets::CheckAll() {
  Scene& scratch = _engine.CreateScene("ContentCheck");
  // A template that others build on may leave required fields to them: those are checked where it is placed.
  // One that content also names by its address may be made alone, so it is checked alone too.
  std::set<std::string> parts, named;
  for (auto& [address, entries] : _impl->index.Entries())
    for (auto& entry : entries)
      if (entry.kind != ContentEntry::Kind::File && entry.node) CollectTemplateNames(*entry.node, parts, named);
  // If Base appears only as the template of others, it stays in parts and may lack required
  // fields. If some content also names Base as a value, it leaves the set and is checked in full.
  for (auto& address : named) parts.erase(address);
  for (auto& [address, entries] : _impl->index.Entries()) {
    for (auto& entry : entries) {
      switch (entry.kind) {
        // An entry with a type is loaded like any other data asset and stays in the store
        // afterwards.
        case ContentEntry::Kind::Data:
          // Entries without a type belong to a typed loader, which checks them where content names them.
          if (!entry.node->Text("type").empty()) LoadNow(address, typeid(Asset));
          break;
        case ContentEntry::Kind::Template: {
          ObjectBuilder builder(_impl->index, _engine);
          const Handle<Object> made(builder.Instantiate(address, scratch, nullptr));
          _impl->Report(builder.Finish(!parts.count(address)));
          if (made) _engine.DestroyNow(*made.Get());
          break;
        }
        case ContentEntry::Kind::Scene: {
          // In check mode the persistent roots land in the scratch scene too, so emptying that one
          // scene removes all that was built. The loop reads the roots afresh each time, because
          // destroying one changes the list.
          BuildSceneNow(address, scratch, true);
          while (!scratch.Roots().empty()) _engine.DestroyNow(*scratch.Roots().back());
          break;
        }
        case ContentEntry::Kind::File: {
          // The extension comes with its dot, so .png is compared as png. Each loader type that
          // lists it tries the file, and the use is given back at once; a failed load gives null,
          // which Release ignores.
          const std::string extension = entry.path.extension().string();
          for (auto& [type, extensions] : _loaderExtensions)
            if (std::find(extensions.begin(), extensions.end(), std::string_view(extension).substr(1)) !=
                extensions.end())
              Release(LoadNow(address, *_loaderTypes.at(type)));
          break;
        }
      }
    }
  }
  _engine.UnloadScene(scratch);
}

}  // namespace bw
