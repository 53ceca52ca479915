// Declared fields: a class describes its fields once, and every format (content YAML, JSON, MessagePack)
// and every binder (references, button actions) visits that one description.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/OrderedMap.h"

namespace bw {

class Fields;
class Object;
class Engine;
class Object;
class Engine;

// Anything with declared fields.
class Describable {
 public:
  virtual ~Describable() = default;
  virtual void Describe(Fields& fields) = 0;
};

// Lets a visitor walk a container without knowing its element type.
class SequenceAccess {
 public:
  virtual ~SequenceAccess() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t size) = 0;
  // Visits element i as the unnamed current value (name "").
  virtual void Element(size_t index, Fields& fields) = 0;
};

class MapAccess {
 public:
  virtual ~MapAccess() = default;
  virtual size_t Size() const = 0;
  virtual std::string Key(size_t index) const = 0;
  virtual void Clear() = 0;
  // Visits the value at index as the unnamed current value.
  virtual void Element(size_t index, Fields& fields) = 0;
  // Appends a default value under key and returns its index.
  virtual size_t Add(const std::string& key) = 0;
};

// A member held by pointer to a base class, created by its registered type name.
class PolymorphicAccess {
 public:
  virtual ~PolymorphicAccess() = default;
  virtual std::string TypeName() const = 0;            // "" when empty
  virtual bool Create(std::string_view typeName) = 0;  // false for an unregistered name
  virtual void Reset() = 0;
  virtual Describable* Get() = 0;
  virtual std::vector<std::string> KnownTypes() const = 0;
};

// The visitor. Reading visitors fill the fields, writing ones emit them; the name "" means the current value.
class Fields {
 public:
  virtual ~Fields() = default;
  virtual bool Reading() const = 0;

  virtual void Value(std::string_view name, bool& value) = 0;
  virtual void Value(std::string_view name, int32_t& value) = 0;
  virtual void Value(std::string_view name, int64_t& value) = 0;
  virtual void Value(std::string_view name, uint64_t& value) = 0;
  virtual void Value(std::string_view name, float& value) = 0;
  virtual void Value(std::string_view name, double& value) = 0;
  virtual void Value(std::string_view name, std::string& value) = 0;
  virtual void Object(std::string_view name, Describable& value) = 0;
  virtual void Sequence(std::string_view name, SequenceAccess& access) = 0;
  virtual void Map(std::string_view name, MapAccess& access) = 0;
  virtual void Polymorphic(std::string_view name, PolymorphicAccess& access) = 0;
  // Enumerations are stored by name in text formats and by number in binary ones.
  virtual void Enum(std::string_view name, int& value, std::span<const std::string_view> names) = 0;
  // A named action that content can bind buttons to; data visitors ignore it.
  virtual void Action(std::string_view name, std::function<void()> action) {
    (void)name;
    (void)action;
  }
  // A value that is present but unusable; readers report it with their file and line.
  virtual void Invalid(std::string_view name, std::string_view problem);
  // References resolve after the whole tree or file is read: a reader runs every resolver then and reports a
  // non-empty result as an error at this field's place. Writers ignore it.
  virtual void Later(std::string_view name, std::function<std::string()> resolve) {
    (void)name;
    (void)resolve;
  }
  // The scene object being read (relative object paths start here), and the engine; null outside a load.
  virtual ::bw::Object* ContextObject() const { return nullptr; }
  virtual Engine* ContextEngine() const { return nullptr; }
  // Whether a reading visitor's data holds this field (writers answer true).
  virtual bool Has(std::string_view name) const {
    (void)name;
    return true;
  }

  template <class T>
  void operator()(std::string_view name, T& value);

  // A field the object cannot work without: content that leaves it out or empty is an error at the object's
  // place, with its file and line. Code that builds the object sets it itself; saves and remote data read it as
  // any other field.
  template <class T>
  void Required(std::string_view name, T& value);
  // Content readers ask isSet once the whole tree or file is read and its references are bound; a field read
  // twice (a template and an instance's override) is asked once. Other visitors ignore it.
  virtual void Require(std::string_view name, const void* field, std::function<bool()> isSet) {
    (void)name;
    (void)field;
    (void)isSet;
  }
};

// A visitor that passes over every field: the base of those that look for one kind of declaration alone.
class SkippingFields : public Fields {
 public:
  void Value(std::string_view, bool&) override {}
  void Value(std::string_view, int32_t&) override {}
  void Value(std::string_view, int64_t&) override {}
  void Value(std::string_view, uint64_t&) override {}
  void Value(std::string_view, float&) override {}
  void Value(std::string_view, double&) override {}
  void Value(std::string_view, std::string&) override {}
  void Object(std::string_view, Describable&) override {}
  void Sequence(std::string_view, SequenceAccess&) override {}
  void Map(std::string_view, MapAccess&) override {}
  void Polymorphic(std::string_view, PolymorphicAccess&) override {}
  void Enum(std::string_view, int&, std::span<const std::string_view>) override {}
};

// Enumerations give their names with BW_ENUM_NAMES(Type, "A", "B", ...) in the enum's namespace.
template <class E>
struct EnumNames {
  static std::span<const std::string_view> Names() { return {}; }
};
#define BW_ENUM_NAMES(Type, ...)                                      \
  inline std::span<const std::string_view> BwEnumNames(const Type*) { \
    static constexpr std::string_view names[] = {__VA_ARGS__};        \
    return names;                                                     \
  }

template <class E>
std::span<const std::string_view> EnumNamesOf() {
  if constexpr (requires(const E* e) { BwEnumNames(e); }) {
    return BwEnumNames(static_cast<const E*>(nullptr));
  } else {
    return {};
  }
}

// Registry of the concrete types that may fill a member declared as Base.
template <class Base>
class TypeRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Base>()>;
  static TypeRegistry& Instance() {
    static TypeRegistry registry;
    return registry;
  }
  template <class T>
  void Register(std::string name) {
    _factories[name] = [] { return std::make_unique<T>(); };
    _names[typeid(T).name()] = std::move(name);
  }
  std::unique_ptr<Base> Create(std::string_view name) const {
    auto it = _factories.find(std::string(name));
    return it == _factories.end() ? nullptr : it->second();
  }
  std::string NameOf(const Base& value) const {
    auto it = _names.find(typeid(value).name());
    return it == _names.end() ? std::string() : it->second;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (auto& [name, factory] : _factories) names.push_back(name);
    return names;
  }

 private:
  std::map<std::string, Factory> _factories;
  std::unordered_map<std::string, std::string> _names;
};

// Registers T under name as a possible value of Base members; use at namespace scope in T's source file:
//   BW_REGISTER_TYPE(IEquation, LinearEquation, "LinearEquation")
#define BW_REGISTER_TYPE(Base, Type, Name)                              \
  [[maybe_unused]] static const bool bwRegistered_##Type = [] {         \
    ::bw::TypeRegistry<Base>::Instance().template Register<Type>(Name); \
    return true;                                                        \
  }()

namespace fields_detail {

template <class T>
class VectorAccess final : public SequenceAccess {
 public:
  explicit VectorAccess(std::vector<T>& v) : _v(v) {}
  size_t Size() const override { return _v.size(); }
  void Resize(size_t size) override { _v.resize(size); }
  void Element(size_t index, Fields& fields) override { fields("", _v.at(index)); }

 private:
  std::vector<T>& _v;
};

template <class M>
class OrderedMapAccess final : public MapAccess {
 public:
  explicit OrderedMapAccess(M& m) : _m(m) {}
  size_t Size() const override { return _m.size(); }
  std::string Key(size_t index) const override { return _m.KeyAt(index); }
  void Clear() override { _m.clear(); }
  void Element(size_t index, Fields& fields) override { fields("", _m.ValueAt(index)); }
  size_t Add(const std::string& key) override {
    _m[key];
    return _m.IndexOf(key);
  }

 private:
  M& _m;
};

template <class Base>
class UniqueAccess final : public PolymorphicAccess {
 public:
  explicit UniqueAccess(std::unique_ptr<Base>& p) : _p(p) {}
  std::string TypeName() const override { return _p ? TypeRegistry<Base>::Instance().NameOf(*_p) : std::string(); }
  bool Create(std::string_view name) override {
    auto made = TypeRegistry<Base>::Instance().Create(name);
    if (!made) return false;
    _p = std::move(made);
    return true;
  }
  void Reset() override { _p.reset(); }
  Describable* Get() override { return _p.get(); }
  std::vector<std::string> KnownTypes() const override { return TypeRegistry<Base>::Instance().Names(); }

 private:
  std::unique_ptr<Base>& _p;
};

class FloatsAccess final : public SequenceAccess {
 public:
  FloatsAccess(float* values, size_t size) : _values(values), _size(size) {}
  size_t Size() const override { return _size; }
  void Resize(size_t) override {}
  void Element(size_t index, Fields& fields) override {
    if (index < _size) fields.Value("", _values[index]);
  }

 private:
  float* _values;
  size_t _size;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsUnique : std::false_type {};
template <class T>
struct IsUnique<std::unique_ptr<T>> : std::true_type {};

// Whether a required field holds something: a reference names its target, an owned value exists, a text or a
// list is not empty.
template <class T>
bool FieldIsSet(const T& value) {
  if constexpr (requires { value.Path(); }) {
    return !value.Path().empty() || value.Get() != nullptr;
  } else if constexpr (requires { value.Address(); }) {
    return !value.Address().empty() || value.Get() != nullptr;
  } else if constexpr (IsUnique<T>::value) {
    return value != nullptr;
  } else if constexpr (requires { value.empty(); }) {
    return !value.empty();
  } else {
    static_assert(sizeof(T) == 0, "this type cannot be required");
  }
}

}  // namespace fields_detail

// Types outside this header (asset and object references) visit themselves by providing
//   void VisitField(Fields&, std::string_view name)
template <class T>
void Fields::operator()(std::string_view name, T& value) {
  using namespace fields_detail;
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                std::is_same_v<T, uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                std::is_same_v<T, std::string>) {
    Value(name, value);
  } else if constexpr (std::is_enum_v<T>) {
    int number = static_cast<int>(value);
    Enum(name, number, EnumNamesOf<T>());
    value = static_cast<T>(number);
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
    FloatsAccess access(&value.x, sizeof(T) / sizeof(float));
    Sequence(name, access);
  } else if constexpr (std::is_same_v<T, Color>) {
    std::string text = value.ToHex();
    Value(name, text);
    if (Reading()) {
      if (auto parsed = Color::Parse(text)) {
        value = *parsed;
      } else {
        Invalid(name, "not a colour: " + text);
      }
    }
  } else if constexpr (IsVector<T>::value) {
    VectorAccess access(value);
    Sequence(name, access);
  } else if constexpr (IsOrderedMap<T>::value) {
    OrderedMapAccess access(value);
    Map(name, access);
  } else if constexpr (IsUnique<T>::value) {
    UniqueAccess access(value);
    Polymorphic(name, access);
  } else if constexpr (requires { value.VisitField(*this, name); }) {
    value.VisitField(*this, name);
  } else if constexpr (std::is_base_of_v<Describable, T>) {
    Object(name, value);
  } else {
    static_assert(sizeof(T) == 0, "this type has no declared fields");
  }
}

template <class T>
void Fields::Required(std::string_view name, T& value) {
  (*this)(name, value);
  if (Reading()) Require(name, &value, [&value] { return fields_detail::FieldIsSet(value); });
}

}  // namespace bw
