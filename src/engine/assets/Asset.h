// Data assets and the references that content writes as text: an asset address, or a path to a scene object
// or component. References resolve when their file has been read; a broken one is reported there.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Owner.h"
#include "engine/scene/Object.h"

namespace bw {

class Assets;

// A loaded asset: one object for the whole run however it is reached, until released.
class Asset : public Owner, public Describable {
 public:
  const std::string& Address() const { return _address; }
  void Describe(Fields& fields) override { (void)fields; }

 private:
  friend class Assets;
  friend void RetainAsset(Asset* asset);
  friend void ReleaseAsset(Asset* asset);
  std::string _address;
  Assets* _store = nullptr;
};

// Counted holds on a loaded asset, as taken by references: the store unloads an asset no one holds.
void RetainAsset(Asset* asset);
void ReleaseAsset(Asset* asset);

// Looks an asset up for a reference; defined with the asset store.
Asset* ResolveAssetReference(Engine& engine, const std::string& address, const std::type_info& type,
                             std::string& error);
// Whether a reference would resolve, without loading what it names.
bool AssetReferenceExists(Engine& engine, const std::string& address, const std::type_info& type, std::string& error);
// Loads what a reference left for later names, logging why when it cannot: it is met in play, not in a file.
Asset* LoadLaterAssetReference(Engine& engine, const std::string& address, const std::type_info& type);

// A field naming an asset by address, loaded with the file that names it, or (LoadWhenUsed) only checked then
// and loaded by Load when its owner first needs it.
// The reference holds the asset it resolved to, so the store keeps it while the reference lives.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string address) : _address(std::move(address)) {}
  AssetRef(const AssetRef& other) : _address(other._address), _whenUsed(other._whenUsed), _later(other._later) {
    Hold(other.Get(), true);
  }
  AssetRef& operator=(const AssetRef& other) {
    if (this != &other) {
      _address = other._address;
      _whenUsed = other._whenUsed;
      _later = other._later;
      Hold(other.Get(), true);
    }
    return *this;
  }
  ~AssetRef() { Hold(nullptr, false); }
  const std::string& Address() const { return _address; }
  T* Get() const { return _asset.Get(); }
  // Reaching through an empty reference throws, so a part left out fails one callback, with its name.
  T* operator->() const { return &operator*(); }
  T& operator*() const {
    if (T* asset = Get()) return *asset;
    throw std::logic_error("empty asset reference " + (_address.empty() ? std::string(typeid(T).name()) : _address));
  }
  explicit operator bool() const { return Get() != nullptr; }
  void Set(T* asset) {
    Hold(asset, true);
    _address = asset ? asset->Address() : std::string();
    _later = nullptr;
  }
  void SetAddress(std::string address) {
    _address = std::move(address);
    Hold(nullptr, false);
    _later = nullptr;
  }
  // Whether content that names an asset here leaves it for Load, so what is never used is never loaded.
  void LoadWhenUsed(bool whenUsed) { _whenUsed = whenUsed; }
  // Loads what content named and left for later; nothing when there is none.
  void Load() {
    Engine* engine = std::exchange(_later, nullptr);
    if (!engine || Get()) return;
    Asset* asset = LoadLaterAssetReference(*engine, _address, typeid(T));  // a hold on it
    T* typed = dynamic_cast<T*>(asset);
    if (!typed) {
      ReleaseAsset(asset);
      return;
    }
    Hold(typed, false);
  }

  void VisitField(Fields& fields, std::string_view name) {
    fields.Value(name, _address);
    if (!fields.Reading() || _address.empty()) return;
    Engine* engine = fields.ContextEngine();
    fields.Later(name, [this, engine]() -> std::string {
      if (!engine) return "no engine to load " + _address;
      std::string error;
      if (_whenUsed) {
        if (!AssetReferenceExists(*engine, _address, typeid(T), error)) return error;
        Hold(nullptr, false);
        _later = engine;
        return {};
      }
      Asset* asset = ResolveAssetReference(*engine, _address, typeid(T), error);  // a hold on it
      T* typed = dynamic_cast<T*>(asset);
      if (!typed) {
        ReleaseAsset(asset);
        return error.empty() ? "asset " + _address + " is not of the expected type" : error;
      }
      Hold(typed, false);
      return {};
    });
  }

 private:
  // Takes over asset (retaining it first when asked) and lets go of the previous one.
  void Hold(T* asset, bool retain) {
    T* previous = Get();
    if (asset && retain) RetainAsset(asset);
    _asset.Reset(asset);
    if (previous) ReleaseAsset(previous);
  }
  std::string _address;
  Handle<T> _asset;
  bool _whenUsed = false;
  Engine* _later = nullptr;  // set while a load waits for Load
};

// Finds an object by a path relative to `from` ("Panel/Title", "../Other") or, with a leading "/", from the
// scene's roots. Defined with the content loader.
Object* ResolveObjectPath(Object& from, std::string_view path);

// A field naming a scene object or one of its components by path; T is Object or a component type.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) { Set(target); }  // NOLINT(google-explicit-constructor)
  T* Get() const { return _target.Get(); }
  T* operator->() const { return &operator*(); }
  T& operator*() const {
    if (T* target = Get()) return *target;
    throw std::logic_error("empty reference " + (_path.empty() ? std::string(typeid(T).name()) : _path));
  }
  explicit operator bool() const { return Get() != nullptr; }
  void Set(T* target) { _target.Reset(target); }
  const std::string& Path() const { return _path; }

  void VisitField(Fields& fields, std::string_view name) {
    fields.Value(name, _path);
    if (!fields.Reading() || _path.empty()) return;
    Object* from = fields.ContextObject();
    fields.Later(name, [this, from]() -> std::string {
      if (!from) return "no object to resolve " + _path + " from";
      Object* object = ResolveObjectPath(*from, _path);
      if (!object) return "no object at " + _path;
      if constexpr (std::is_same_v<T, Object>) {
        _target.Reset(object);
      } else {
        T* component = object->GetComponent<T>();
        if (!component) return "object " + _path + " has no " + std::string(typeid(T).name());
        _target.Reset(component);
      }
      return {};
    });
  }

 private:
  std::string _path;
  Handle<T> _target;
};

}  // namespace bw
