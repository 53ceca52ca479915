// The JSON form of config structures, kept in this one file so the JSON library's header stays here.
#include "primitives/holders/ConfigJson.h"


#include <nlohmann/json.hpp>
#include <stdexcept>

namespace bw {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Wrong(std::string_view name, const char* expected) {
  throw std::runtime_error("field \"" + std::string(name) + "\" is not " + expected);
}

class JsonReader final : public Fields {
 public:
  explicit JsonReader(const Json& root) : _current(&root) {}
  bool Reading() const override { return true; }
  bool Has(std::string_view name) const override { return Find(name) != nullptr; }

  void Value(std::string_view name, bool& v) override {
    if (auto* j = Find(name)) v = j->is_boolean() ? j->get<bool>() : (Wrong(name, "a boolean"), false);
  }
  void Value(std::string_view name, int32_t& v) override { Integer(name, v); }
  void Value(std::string_view name, int64_t& v) override { Integer(name, v); }
  void Value(std::string_view name, uint64_t& v) override { Integer(name, v); }
  void Value(std::string_view name, float& v) override {
    if (auto* j = Find(name)) v = j->is_number() ? j->get<float>() : (Wrong(name, "a number"), 0.f);
  }
  void Value(std::string_view name, double& v) override {
    if (auto* j = Find(name)) v = j->is_number() ? j->get<double>() : (Wrong(name, "a number"), 0.0);
  }
  void Value(std::string_view name, std::string& v) override {
    if (auto* j = Find(name)) {
      if (j->is_null()) return;
      if (!j->is_string()) Wrong(name, "a string");
      v = j->get<std::string>();
    }
  }
  void Object(std::string_view name, Describable& v) override {
    auto* j = Find(name);
    if (!j || j->is_null()) return;
    if (!j->is_object()) Wrong(name, "an object");
    Enter(*j, [&] { v.Describe(*this); });
  }
  void Sequence(std::string_view name, SequenceAccess& access) override {
    auto* j = Find(name);
    if (!j || j->is_null()) return;
    if (!j->is_array()) Wrong(name, "an array");
    access.Resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) Enter((*j)[i], [&] { access.Element(i, *this); });
  }
  void Map(std::string_view name, MapAccess&) override { Wrong(name, "supported in a config (maps are key and value arrays)"); }
  void Polymorphic(std::string_view name, PolymorphicAccess&) override {
    Wrong(name, "supported in a config (nested blocks are holders)");
  }
  void Enum(std::string_view name, int& v, std::span<const std::string_view>) override { Integer(name, v); }

 private:
  const Json* Find(std::string_view name) const {
    if (name.empty()) return _current;
    if (!_current->is_object()) return nullptr;
    auto it = _current->find(name);
    return it == _current->end() ? nullptr : &*it;
  }
  template <class I>
  void Integer(std::string_view name, I& v) {
    auto* j = Find(name);
    if (!j) return;
    if (!j->is_number()) Wrong(name, "a number");
    v = j->is_number_integer() ? j->get<I>() : static_cast<I>(j->get<double>());
  }
  template <class F>
  void Enter(const Json& j, F&& fn) {
    const Json* saved = _current;
    _current = &j;
    fn();
    _current = saved;
  }
  const Json* _current;
};

class JsonWriter final : public Fields {
 public:
  explicit JsonWriter(Json& root) : _current(&root) {}
  bool Reading() const override { return false; }
  void Value(std::string_view name, bool& v) override { Put(name, v); }
  void Value(std::string_view name, int32_t& v) override { Put(name, v); }
  void Value(std::string_view name, int64_t& v) override { Put(name, v); }
  void Value(std::string_view name, uint64_t& v) override { Put(name, v); }
  void Value(std::string_view name, float& v) override { Put(name, v); }
  void Value(std::string_view name, double& v) override { Put(name, v); }
  void Value(std::string_view name, std::string& v) override { Put(name, v); }
  void Object(std::string_view name, Describable& v) override {
    Json child = Json::object();
    Enter(child, [&] { v.Describe(*this); });
    Put(name, std::move(child));
  }
  void Sequence(std::string_view name, SequenceAccess& access) override {
    Json array = Json::array();
    for (size_t i = 0; i < access.Size(); ++i) {
      Json element;
      Enter(element, [&] { access.Element(i, *this); });
      array.push_back(std::move(element));
    }
    Put(name, std::move(array));
  }
  void Map(std::string_view name, MapAccess&) override { Wrong(name, "supported in a config"); }
  void Polymorphic(std::string_view name, PolymorphicAccess&) override { Wrong(name, "supported in a config"); }
  void Enum(std::string_view name, int& v, std::span<const std::string_view>) override { Put(name, v); }

 private:
  template <class V>
  void Put(std::string_view name, V&& v) {
    if (name.empty()) {
      *_current = std::forward<V>(v);
    } else {
      (*_current)[std::string(name)] = std::forward<V>(v);
    }
  }
  template <class F>
  void Enter(Json& j, F&& fn) {
    Json* saved = _current;
    _current = &j;
    fn();
    _current = saved;
  }
  Json* _current;
};

}  // namespace

void ReadConfigJson(const std::string& text, Describable& into) {
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) throw std::runtime_error("config data is not JSON");
  if (!root.is_object()) throw std::runtime_error("config data is not a JSON object");
  JsonReader reader(root);
  into.Describe(reader);
}

std::string WriteConfigJson(Describable& from) {
  Json root = Json::object();
  JsonWriter writer(root);
  from.Describe(writer);
  return root.dump();
}

}  // namespace bw
