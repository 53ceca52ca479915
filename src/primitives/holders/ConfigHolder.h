// {type, data} holders: the one form in which remote configuration and config structures carry any block. A
// block's config is derived from its own Describe: each field declared with its config name is carried, asset
// references to modules as the module's key, nested blocks as holders of their own.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Fields.h"
#include "framework/modules/Module.h"
#include "primitives/holders/Blocks.h"
#include "primitives/holders/ConfigJson.h"

namespace bw {

// The config names of one kind of block (Block is its BlockBase): the name a remote document gives each type.
template <class Block>
class ConfigNames : public TypeRegistry<Block> {
 public:
  static ConfigNames& Instance() {
    static ConfigNames names;
    return names;
  }
};

// How the config treats an empty holder or a module key that names no module when it is read.
enum class ConfigRule {
  Optional,   // an empty reference; a list leaves the entry out
  Required,   // the whole rebuild fails
  KeepEmpty,  // a list keeps an empty entry in its place
};

Module* FindConfigModule(ModulesManager* modules, const std::string& key);

template <class Block>
std::unique_ptr<Block> ReadBlockConfig(const std::string& type, const std::string& data, ModulesManager* modules);
template <class Block>
void WriteBlockConfig(const Block* block, std::string& type, std::string& data);

// The visitor that a block's Describe sees while its config is read or written. Fields declared for content
// alone reach it through the plain Fields calls and are dropped; BlockFields routes the others to Field.
class ConfigFields final : public SkippingFields {
 public:
  ConfigFields(Fields& json, ModulesManager* modules) : _json(json), _modules(modules) {}
  bool Reading() const override { return _json.Reading(); }

  // The JSON member itself, for a field whose config has a shape of its own.
  Fields& Json() { return _json; }
  ModulesManager* Modules() const { return _modules; }
  bool Has(std::string_view name) const override { return _json.Has(name); }

  // Reads or writes one member; a member the document leaves out reads as zero, as it always has.
  template <class T>
  void Field(std::string_view name, T& value, ConfigRule rule = ConfigRule::Optional);
  // An asset carried as its key and found again by find(key) (through a module already read, say).
  template <class T, class Find>
  void Keyed(std::string_view name, AssetRef<T>& value, Find find) {
    std::string key = !Reading() && value.Get() ? value.Get()->Key() : std::string();
    _json.Value(name, key);
    if (Reading()) value.Set(find(key));
  }

 private:
  template <class T>
  struct IsModuleRef : std::false_type {};
  template <class M>
  struct IsModuleRef<AssetRef<M>> : std::bool_constant<std::is_base_of_v<Module, M>> {};
  template <class T>
  struct IsBlockPtr : std::false_type {};
  template <class B>
      struct IsBlockPtr<std::unique_ptr<B>> : std::bool_constant < requires {
    typename B::BlockBase;
  } > {};
  template <class T>
  struct IsBlockList : std::false_type {};
  template <class B>
  struct IsBlockList<std::vector<std::unique_ptr<B>>> : IsBlockPtr<std::unique_ptr<B>> {};
  template <class T>
  struct IsObjectList : std::false_type {};
  template <class E>
  struct IsObjectList<std::vector<E>> : std::is_base_of<Describable, E> {};

  template <class E>
  class NestedList final : public SequenceAccess {
   public:
    NestedList(std::vector<E>& list, ModulesManager* modules) : _list(list), _modules(modules) {}
    size_t Size() const override { return _list.size(); }
    void Resize(size_t size) override { _list.resize(size); }
    void Element(size_t index, Fields& fields) override;

   private:
    std::vector<E>& _list;
    ModulesManager* _modules;
  };

  template <class B>
  std::unique_ptr<B> Read(const std::string& type, const std::string& data, ConfigRule rule, std::string_view name) {
    if (!type.empty() && !data.empty()) return ReadBlockConfig<B>(type, data, _modules);
    if (rule == ConfigRule::Required) throw std::runtime_error("config holder is empty: " + std::string(name));
    return nullptr;
  }

  Fields& _json;
  ModulesManager* _modules;
};

// A block, or an object nested in one, seen as its config: its Describe through a config visitor.
class ConfigView final : public Describable {
 public:
  ConfigView(Describable& block, ModulesManager* modules) : _block(block), _modules(modules) {}
  void Describe(Fields& json) override {
    ConfigFields config(json, _modules);
    _block.Describe(config);
  }

 private:
  Describable& _block;
  ModulesManager* _modules;
};

template <class E>
void ConfigFields::NestedList<E>::Element(size_t index, Fields& fields) {
  ConfigView nested(_list.at(index), _modules);
  fields.Object("", nested);
}

// What a block's Describe declares its fields through: f(name, value) for content alone, f(name, configName,
// value) for a field the config carries too. Config() is the config visitor for a field of its own shape.
class BlockFields {
 public:
  explicit BlockFields(Fields& fields) : _fields(fields), _config(dynamic_cast<ConfigFields*>(&fields)) {}
  template <class T>
  void operator()(std::string_view name, T& value) {
    if (!_config) _fields(name, value);
  }
  // A content-only reference the block cannot work without; remote data never carries it.
  template <class T>
  void Required(std::string_view name, T& value) {
    if (!_config) _fields.Required(name, value);
  }
  // A field the config carries too, which content must give; the config keeps its own rule.
  template <class T>
  void Required(std::string_view name, std::string_view configName, T& value, ConfigRule rule = ConfigRule::Optional) {
    if (_config) {
      _config->Field(configName, value, rule);
    } else {
      _fields.Required(name, value);
    }
  }
  template <class T>
  void operator()(std::string_view name, std::string_view configName, T& value,
                  ConfigRule rule = ConfigRule::Optional) {
    if (_config) {
      _config->Field(configName, value, rule);
    } else {
      _fields(name, value);
    }
  }
  bool Reading() const { return _fields.Reading(); }
  ConfigFields* Config() const { return _config; }
  Fields& Content() { return _fields; }

 private:
  Fields& _fields;
  ConfigFields* _config;
};

template <class Block, class... GetArgs>
class ConfigHolder : public Describable {
 public:
  std::string type;
  std::string data;

  ConfigHolder() = default;
  // Without a block both fields stay empty; a block without a config throws NotImplemented.
  explicit ConfigHolder(const Block* block) {
    if (block) WriteBlockConfig<Block>(block, type, data);
  }
  bool IsValid() const { return !type.empty() && !data.empty(); }

  // A new block on every call. Throws for an empty or unknown type, empty data or data that is not an object:
  // a type name can only ever choose a registered config.
  std::unique_ptr<Block> Get(GetArgs... args) const {
    if (type.empty() || data.empty()) throw std::runtime_error("config holder is empty");
    ModulesManager* modules = nullptr;
    ((modules = args), ...);
    return ReadBlockConfig<Block>(type, data, modules);
  }

  void Describe(Fields& fields) override {
    fields("type", type);
    fields("data", data);
  }
};

template <class T>
void ConfigFields::Field(std::string_view name, T& value, ConfigRule rule) {
  if constexpr (std::is_enum_v<T>) {
    // Remote documents carry enumerations as their numbers.
    int number = Reading() ? 0 : static_cast<int>(value);
    _json.Value(name, number);
    if (Reading()) value = static_cast<T>(number);
  } else if constexpr (IsModuleRef<T>::value) {
    std::string key = !Reading() && value.Get() ? value.Get()->Key() : std::string();
    _json.Value(name, key);
    if (!Reading()) return;
    using M = std::remove_pointer_t<decltype(value.Get())>;
    auto* module = dynamic_cast<M*>(FindConfigModule(_modules, key));
    if (!module && rule == ConfigRule::Required) throw std::runtime_error("no module " + key);
    value.Set(module);
  } else if constexpr (IsBlockPtr<T>::value) {
    using B = typename T::element_type::BlockBase;
    ConfigHolder<B> holder(Reading() ? nullptr : value.get());
    _json(name, holder);
    if (Reading()) value = Read<B>(holder.type, holder.data, rule, name);
  } else if constexpr (IsBlockList<T>::value) {
    using B = typename T::value_type::element_type::BlockBase;
    std::vector<ConfigHolder<B>> holders;
    if (!Reading())
      for (auto& block : value) holders.emplace_back(block.get());
    _json(name, holders);
    if (!Reading()) return;
    value.clear();
    for (auto& holder : holders) {
      auto block = Read<B>(holder.type, holder.data, rule, name);
      if (block || rule == ConfigRule::KeepEmpty) value.push_back(std::move(block));
    }
  } else if constexpr (IsObjectList<T>::value) {
    if (Reading()) value.clear();
    NestedList<typename T::value_type> list(value, _modules);
    _json.Sequence(name, list);
  } else if constexpr (std::is_base_of_v<Describable, T>) {
    ConfigView nested(value, _modules);
    _json.Object(name, nested);
  } else if (Reading()) {
    T read{};
    _json(name, read);
    value = std::move(read);
  } else {
    _json(name, value);
  }
}

template <class Block>
std::unique_ptr<Block> ReadBlockConfig(const std::string& type, const std::string& data, ModulesManager* modules) {
  auto block = ConfigNames<Block>::Instance().Create(type);
  if (!block) throw std::runtime_error("no config structure named " + type);
  ConfigView view(*block, modules);
  ReadConfigJson(data, view);
  return block;
}

template <class Block>
void WriteBlockConfig(const Block* block, std::string& type, std::string& data) {
  type = ConfigNames<Block>::Instance().NameOf(*block);
  if (type.empty()) throw NotImplemented("no config structure");
  // Writing visitors leave the block as it is.
  ConfigView view(const_cast<Block&>(*block), nullptr);
  data = WriteConfigJson(view);
}

struct EquationConfig : ConfigHolder<IEquation> {
  using ConfigHolder::ConfigHolder;
};
struct ConditionConfig : ConfigHolder<ICondition, ModulesManager*> {
  using ConfigHolder::ConfigHolder;
};
struct ActionConfig : ConfigHolder<IAction, ModulesManager*> {
  using ConfigHolder::ConfigHolder;
};
struct RewardConfig : ConfigHolder<IReward, ModulesManager*> {
  using ConfigHolder::ConfigHolder;
};
struct PriceConfig : ConfigHolder<IPrice, ModulesManager*> {
  using ConfigHolder::ConfigHolder;
};
struct DynamicValueConfig : ConfigHolder<IDynamicValue> {
  using ConfigHolder::ConfigHolder;
};

}  // namespace bw
