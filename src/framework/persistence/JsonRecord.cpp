// The JSON form of save records: one object per record, each field under its declared name.
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/persistence/RecordCodec.h"

namespace bw {

namespace {

using Json = nlohmann::ordered_json;

// Turns a record into JSON text and back by handing Writer or Reader to the record's own Describe,
// so one list of fields serves both directions. Nested records, sequence elements and map values
// each get a visitor over their own JSON value; an empty field name addresses that value itself
// instead of a member of it. Failures while reading travel as exceptions up to the Decode
// functions, which return them as text, with empty text for success. Fields read before a failure
// keep their new values, so a record that failed to decode is only partly filled.
class Writer final : public Fields {
 public:
  explicit Writer(Json& out) : _out(out) {}
  bool Reading() const override { return false; }
  void Value(std::string_view n, bool& v) override { Put(n, v); }
  void Value(std::string_view n, int32_t& v) override { Put(n, v); }
  void Value(std::string_view n, int64_t& v) override { Put(n, v); }
  void Value(std::string_view n, uint64_t& v) override { Put(n, v); }
  void Value(std::string_view n, float& v) override { Put(n, v); }
  void Value(std::string_view n, double& v) override { Put(n, v); }
  void Value(std::string_view n, std::string& v) override { Put(n, v); }
  void Object(std::string_view n, Describable& v) override { Put(n, Record(v)); }
  void Sequence(std::string_view n, SequenceAccess& a) override {
    Json array = Json::array();
    for (size_t i = 0; i < a.Size(); ++i) {
      Json element;
      Writer inner(element);
      a.Element(i, inner);
      array.push_back(std::move(element));
    }
    Put(n, std::move(array));
  }
  void Map(std::string_view n, MapAccess& a) override {
    Json object = Json::object();
    for (size_t i = 0; i < a.Size(); ++i) {
      Json element;
      Writer inner(element);
      a.Element(i, inner);
      object[a.Key(i)] = std::move(element);
    }
    Put(n, std::move(object));
  }
  void Polymorphic(std::string_view n, PolymorphicAccess& a) override {
    // An absent object is written as an explicit null, which makes Reader reset the field.
    if (!a.Get()) {
      Put(n, nullptr);
      return;
    }
    Put(n, Json{{"type", a.TypeName()}, {"data", Record(*a.Get())}});
  }
  // The number is stored, not the name, so renumbering the enumerators changes what existing files
  // mean.
  void Enum(std::string_view n, int& v, std::span<const std::string_view>) override { Put(n, v); }

  static Json Record(Describable& record) {
    // Starts as an object, not null, so that a record without fields is written as {} and is
    // accepted again by ReadRecord.
    Json object = Json::object();
    Writer writer(object);
    record.Describe(writer);
    return object;
  }

 private:
  template <class T>
  void Put(std::string_view name, T&& value) {
    if (name.empty()) {
      _out = Json(std::forward<T>(value));
    } else {
      // On a value that is still null, operator[] first makes it an object, so an element's
      // visitor can take either a bare value or named fields.
      _out[std::string(name)] = std::forward<T>(value);
    }
  }
  Json& _out;
};

// Looks fields up by name, so their order in the text is free and unknown members are ignored. A
// missing or null field leaves its target as it was, except in Polymorphic, which resets it. A
// value of the wrong kind is passed over by Object, while Sequence and Map throw.
class Reader final : public Fields {
 public:
  explicit Reader(const Json& in) : _in(in) {}
  bool Reading() const override { return true; }
  bool Has(std::string_view name) const override { return Get(name) != nullptr; }
  void Value(std::string_view n, bool& v) override { Read(n, v); }
  void Value(std::string_view n, int32_t& v) override { Read(n, v); }
  void Value(std::string_view n, int64_t& v) override { Read(n, v); }
  void Value(std::string_view n, uint64_t& v) override { Read(n, v); }
  void Value(std::string_view n, float& v) override { Read(n, v); }
  void Value(std::string_view n, double& v) override { Read(n, v); }
  void Value(std::string_view n, std::string& v) override { Read(n, v); }
  void Object(std::string_view n, Describable& v) override {
    if (const Json* j = Get(n); j && j->is_object()) {
      Reader inner(*j);
      v.Describe(inner);
    }
  }
  void Sequence(std::string_view n, SequenceAccess& a) override {
    const Json* j = Get(n);
    if (!j || j->is_null()) return;
    if (!j->is_array()) throw std::runtime_error("field " + std::string(n) + " is not an array");
    a.Resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      Reader inner((*j)[i]);
      a.Element(i, inner);
    }
  }
  void Map(std::string_view n, MapAccess& a) override {
    const Json* j = Get(n);
    if (!j || j->is_null()) return;
    if (!j->is_object()) throw std::runtime_error("field " + std::string(n) + " is not an object");
    // Clears the map only once the file is known to hold one; entries from the defaults then do
    // not mix with those read.
    a.Clear();
    for (auto& [key, value] : j->items()) {
      Reader inner(value);
      a.Element(a.Add(key), inner);
    }
  }
  void Polymorphic(std::string_view n, PolymorphicAccess& a) override {
    const Json* j = Get(n);
    if (!j || j->is_null()) {
      a.Reset();
      return;
    }
    const std::string type = j->value("type", std::string());
    if (!a.Create(type)) throw std::runtime_error("unknown type " + type);
    // Without "data" the new object simply keeps the state Create gave it.
    if (auto it = j->find("data"); it != j->end()) {
      Reader inner(*it);
      a.Get()->Describe(inner);
    }
  }
  void Enum(std::string_view n, int& v, std::span<const std::string_view>) override { Read(n, v); }

 private:
  const Json* Get(std::string_view name) const {
    if (name.empty()) return &_in;
    if (!_in.is_object()) return nullptr;
    auto it = _in.find(std::string(name));
    return it == _in.end() ? nullptr : &*it;
  }
  template <class T>
  void Read(std::string_view name, T& v) {
    const Json* j = Get(name);
    if (!j || j->is_null()) return;
    // bool counts as arithmetic but must not take the number path: it goes to get, which throws
    // for anything but true or false. A string in a numeric field ends there too and throws.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      if (j->is_number()) {
        v = Number<T>(*j, name);
        return;
      }
    }
    v = j->get<T>();
  }
  // Integers are read exactly, the rest through a double; what does not fit the field refuses the record.
  template <class T>
  static T Number(const Json& j, std::string_view name) {
    std::optional<T> fitted;
    if constexpr (std::is_integral_v<T>) {
      // Unsigned is asked first because is_number_integer is true for it as well, and a value
      // above the int64_t maximum would turn negative on that path. For an int32_t field
      // 3000000000 arrives here, fails in_range and is refused instead of wrapping to -1294967296.
      if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (std::in_range<T>(u)) fitted = static_cast<T>(u);
      } else if (j.is_number_integer()) {
        const auto i = j.get<int64_t>();
        if (std::in_range<T>(i)) fitted = static_cast<T>(i);
      } else {
        fitted = FitNumber<T>(j.get<double>());
      }
    } else {
      fitted = FitNumber<T>(j.get<double>());
    }
    if (!fitted) throw std::runtime_error("field " + std::string(name) + " holds a number out of its range");
    return *fitted;
  }
  const Json& _in;
};

std::string ReadRecord(const Json& json, Describable& record) {
  if (json.is_null()) return "null record";
  if (!json.is_object()) return "the record is not a JSON object";
  Reader reader(json);
  record.Describe(reader);
  return {};
}

}  // namespace

// Wraps the record as {"graph":[{...}]}, where DecodeJsonGraph expects it as the first element.
// Strings must be UTF-8, since dump throws on other bytes.
std::string EncodeJsonGraph(Describable& record) { return Json{{"graph", Json::array({Writer::Record(record)})}}.dump(); }

std::string DecodeJsonGraph(std::string_view text, Describable& record) {
  try {
    const Json json = Json::parse(text);
    // The order of the tests matters: operator[] on a const object needs the key to exist, so
    // contains comes before it, and the array must have an element before [0] is read.
    if (!json.is_object() || !json.contains("graph") || !json["graph"].is_array() || json["graph"].empty())
      return "not an object graph";
    return ReadRecord(json["graph"][0], record);
  } catch (const std::exception& e) {
    return e.what();
  }
}

std::string EncodeJsonRecord(Describable& record) { return Writer::Record(record).dump(); }

// Takes the bare object that EncodeJsonRecord writes, without the graph around it. Malformed text
// makes parse throw, and its message becomes the result.
std::string DecodeJsonRecord(std::string_view text, Describable& record) {
  try {
    return ReadRecord(Json::parse(text), record);
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace bw
