// The one place that speaks JSON (nlohmann ordered_json): a writing and a reading field visitor.
#include "engine/content/JsonFields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace bw {

namespace {

using Json = nlohmann::ordered_json;

// A float's shortest decimal form, read back as a double, so 0.1f is written as 0.1 rather than 0.100000001.
double ShortestFloat(float value) {
  // An infinity or NaN has no decimal digits to shorten, so it is passed on as it is.
  if (!std::isfinite(value)) return value;
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double wide = value;
  // Both conversions ignore the locale, so the result is the same where a comma is the decimal
  // mark. If no text could be made, the plain widened value stands.
  if (ec == std::errc()) std::from_chars(buffer, end, wide);
  return wide;
}

// Builds a JSON tree as a record describes its fields. Each writer stands at one node, _target: a
// named field becomes a member of that node, an unnamed value replaces the node itself. Nested
// records, list items and map entries each get a writer of their own, so names at different levels
// never mix.
class JsonWriter final : public Fields {
 public:
  explicit JsonWriter(Json& target) : _target(target) {}
  bool Reading() const override { return false; }
  void Value(std::string_view name, bool& v) override { Put(name, v); }
  void Value(std::string_view name, int32_t& v) override { Put(name, v); }
  void Value(std::string_view name, int64_t& v) override { Put(name, v); }
  void Value(std::string_view name, uint64_t& v) override { Put(name, v); }
  void Value(std::string_view name, float& v) override { Put(name, ShortestFloat(v)); }
  void Value(std::string_view name, double& v) override { Put(name, v); }
  void Value(std::string_view name, std::string& v) override { Put(name, v); }
  void Object(std::string_view name, Describable& value) override { Put(name, Describe(value)); }
  void Sequence(std::string_view name, SequenceAccess& access) override {
    Json array = Json::array();
    for (size_t i = 0; i < access.Size(); ++i) {
      // The item starts as null and takes its kind from what Element writes: an unnamed 5 makes it
      // the number 5, a named field makes it an object.
      Json item;
      JsonWriter element(item);
      access.Element(i, element);
      array.push_back(std::move(item));
    }
    Put(name, std::move(array));
  }
  void Map(std::string_view name, MapAccess& access) override {
    Json object = Json::object();
    for (size_t i = 0; i < access.Size(); ++i) {
      // The writer refers straight to the new member. ordered_json keeps its members in a vector,
      // so the next insertion may move them: this writer must not be used past its own turn of the
      // loop.
      JsonWriter element(object[access.Key(i)]);
      access.Element(i, element);
    }
    Put(name, std::move(object));
  }
  void Polymorphic(std::string_view name, PolymorphicAccess& access) override {
    Describable* value = access.Get();
    if (!value) {
      // An empty pointer is written as null rather than left out, because the reader resets the
      // pointer on null but leaves it alone when the member is missing.
      Put(name, nullptr);
      return;
    }
    Json object = Json::object();
    // The type goes in first, beside the object's own fields and not around them. A described
    // field that is itself called "type" would overwrite it, so that name is taken.
    object["type"] = access.TypeName();
    JsonWriter inner(object);
    value->Describe(inner);
    Put(name, std::move(object));
  }
  void Enum(std::string_view name, int& value, std::span<const std::string_view> names) override {
    // With names {"a", "b"}, 1 is written as "b", so names can be reordered without changing what
    // a file means. A value without a name, such as 5 here, is written as its number.
    if (value >= 0 && static_cast<size_t>(value) < names.size()) {
      Put(name, std::string(names[static_cast<size_t>(value)]));
    } else {
      Put(name, value);
    }
  }

  static Json Describe(Describable& value) {
    // Starting from an object rather than null makes a record without fields come out as {}, which
    // the reader accepts as a record.
    Json object = Json::object();
    JsonWriter inner(object);
    value.Describe(inner);
    return object;
  }

 private:
  // The one way into the tree for every field method. Writing a name twice keeps the later value.
  template <class V>
  void Put(std::string_view name, V&& value) {
    if (name.empty()) {
      // The parentheses matter: with braces the library may take the value for a list of one
      // element.
      _target = Json(std::forward<V>(value));
    } else {
      if (!_target.is_object()) _target = Json::object();
      _target[std::string(name)] = Json(std::forward<V>(value));
    }
  }
  Json& _target;
};

// What all the readers of one document share. Nested readers hold a reference to it, so problems
// and postponed lookups from any depth end up in one list, in the order they were met.
struct JsonContext {
  std::vector<std::string> problems;
  std::vector<std::pair<std::string, std::function<std::string()>>> later;
  Engine* engine = nullptr;
};

// Walks a parsed document as a record describes its fields. A missing member leaves the field as
// it was, which is how defaults survive an older file; a member of the wrong kind is reported, the
// field is left alone and reading goes on with the next one.
class JsonReader final : public Fields {
 public:
  // The node is held by reference, so the parsed document must outlive every reader made on it.
  JsonReader(JsonContext& context, const Json& node, std::string path)
      : _context(context), _node(node), _path(std::move(path)) {}
  bool Reading() const override { return true; }
  void Value(std::string_view name, bool& v) override {
    if (const Json* j = Find(name)) {
      if (j->is_boolean()) {
        v = j->get<bool>();
      } else {
        Problem(name, "expected true or false");
      }
    }
  }
  void Value(std::string_view name, int32_t& v) override { Integer(name, v); }
  void Value(std::string_view name, int64_t& v) override { Integer(name, v); }
  void Value(std::string_view name, uint64_t& v) override { Integer(name, v); }
  void Value(std::string_view name, float& v) override {
    if (const Json* j = Find(name)) {
      if (j->is_number() && std::abs(j->get<double>()) <= std::numeric_limits<float>::max()) {
        v = static_cast<float>(j->get<double>());
      } else if (j->is_number()) {
        // A double beyond float range converts with undefined results.
        Problem(name, "number out of range");
      } else {
        Problem(name, "expected a number");
      }
    }
  }
  void Value(std::string_view name, double& v) override {
    if (const Json* j = Find(name)) {
      // The order of the tests matters: the library counts an unsigned number as an integer too,
      // and one above the int64_t range would turn negative if it were read as signed.
      if (j->is_number_float()) {
        v = j->get<double>();
      } else if (j->is_number_unsigned()) {
        v = static_cast<double>(j->get<uint64_t>());
      } else if (j->is_number_integer()) {
        v = static_cast<double>(j->get<int64_t>());
      } else {
        Problem(name, "expected a number");
      }
    }
  }
  void Value(std::string_view name, std::string& v) override {
    if (const Json* j = Find(name)) {
      if (j->is_string()) {
        v = j->get<std::string>();
      } else if (j->is_null()) {
        // Null means empty text here, while for an object it means "leave as it is".
        v.clear();
      } else {
        Problem(name, "expected text");
      }
    }
  }
  void Object(std::string_view name, Describable& value) override {
    const Json* j = Find(name);
    if (!j || j->is_null()) return;
    if (!j->is_object()) {
      Problem(name, "expected an object");
      return;
    }
    JsonReader inner(_context, *j, Label(name));
    value.Describe(inner);
  }
  void Sequence(std::string_view name, SequenceAccess& access) override {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) {
      Problem(name, "expected an array");
      return;
    }
    access.Resize(j->size());
    // A sequence may refuse the new size, as one of fixed length would. If it stays at 3 and the
    // document has 5 items, the mismatch is reported and the first 3 are still read.
    if (access.Size() != j->size())
      Problem(name, "expected " + std::to_string(access.Size()) + " items, found " + std::to_string(j->size()));
    const size_t count = std::min(access.Size(), j->size());
    for (size_t i = 0; i < count; ++i) {
      JsonReader element(_context, (*j)[i], Label(name) + "[" + std::to_string(i) + "]");
      access.Element(i, element);
    }
  }
  void Map(std::string_view name, MapAccess& access) override {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_object()) {
      Problem(name, "expected an object");
      return;
    }
    // Cleared only once the member is known to be an object, so a damaged one does not cost the
    // entries already there.
    access.Clear();
    for (auto it = j->begin(); it != j->end(); ++it) {
      const size_t index = access.Add(it.key());
      JsonReader element(_context, it.value(), Label(name) + "." + it.key());
      access.Element(index, element);
    }
  }
  void Polymorphic(std::string_view name, PolymorphicAccess& access) override {
    const Json* j = Find(name);
    if (!j) return;
    if (j->is_null()) {
      access.Reset();
      return;
    }
    // end() stands in when the node is no object, and the next test checks for that case first,
    // before type is looked at.
    auto type = j->is_object() ? j->find("type") : j->end();
    if (!j->is_object() || type == j->end() || !type->is_string()) {
      Problem(name, "expected an object with a type");
      return;
    }
    const std::string typeName = type->get<std::string>();
    // An object that already has the right type is kept and read into, so fields the document
    // leaves out keep their values. Create runs only for another type or an empty pointer, and
    // must leave an object behind when it returns true, since Get() is dereferenced below.
    if ((access.TypeName() != typeName || !access.Get()) && !access.Create(typeName)) {
      Problem(name, "unknown type " + typeName);
      return;
    }
    JsonReader inner(_context, *j, Label(name));
    access.Get()->Describe(inner);
  }
  void Enum(std::string_view name, int& value, std::span<const std::string_view> names) override {
    const Json* j = Find(name);
    if (!j) return;
    if (j->is_string()) {
      const auto text = j->get<std::string>();
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) {
          value = static_cast<int>(i);
          return;
        }
      Problem(name, "unknown value " + text);
    } else if (j->is_number_integer()) {
      const int64_t number = j->get<int64_t>();
      // Numbers are accepted beside names, but must fit an int and, where there are names, point
      // at one of them: with three names 0 to 2 pass and 3 is reported. An empty list of names
      // leaves only the int range.
      if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max() ||
          (!names.empty() && (number < 0 || static_cast<size_t>(number) >= names.size()))) {
        Problem(name, "value out of range: " + std::to_string(number));
      } else {
        value = static_cast<int>(number);
      }
    } else {
      Problem(name, "expected a name");
    }
  }
  void Invalid(std::string_view name, std::string_view problem) override { Problem(name, problem); }
  void Later(std::string_view name, std::function<std::string()> resolve) override {
    // The label is made now, because the nested reader and its path are gone by the time resolve
    // runs.
    _context.later.emplace_back(Label(name), std::move(resolve));
  }
  Engine* ContextEngine() const override { return _context.engine; }
  bool Has(std::string_view name) const override {
    // Looks the name up without Find, so asking whether a field is there does not add to the count
    // of found fields.
    return name.empty() || (_node.is_object() && _node.contains(std::string(name)));
  }

 private:
  const Json* Find(std::string_view name) {
    // An unnamed value is the node itself. This is how list items and map entries are read, and it
    // does not count as a field.
    if (name.empty()) return &_node;
    if (!_node.is_object()) return nullptr;
    auto it = _node.find(std::string(name));
    if (it == _node.end()) return nullptr;
    ++_found;
    return &*it;
  }

 public:
  size_t Found() const { return _found; }

 private:
  size_t _found = 0;  // the record's fields that the document holds
  // Makes the path that problems show, such as "items[2].name", by adding the name to the path of
  // the reader's own node.
  std::string Label(std::string_view name) const {
    if (name.empty()) return _path;
    return _path.empty() ? std::string(name) : _path + "." + std::string(name);
  }
  void Problem(std::string_view name, std::string_view message) {
    const std::string label = Label(name);
    _context.problems.push_back((label.empty() ? std::string() : "field " + label + ": ") + std::string(message));
  }
  template <class T>
  void Integer(std::string_view name, T& value) {
    const Json* j = Find(name);
    if (!j) return;
    // Unsigned comes first because the library also reports such a number as an integer. For an
    // int32_t field 3000000000 is above 2147483647 and refused; for a uint64_t field the whole
    // range passes without going through a signed type.
    if (j->is_number_unsigned()) {
      const auto u = j->get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return Problem(name, "number out of range");
      value = static_cast<T>(u);
    } else if (j->is_number_integer()) {
      const auto s = j->get<int64_t>();
      if (s < 0 && std::is_unsigned_v<T>) return Problem(name, "expected a number that is not negative");
      if constexpr (std::is_signed_v<T>) {
        if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max())
          return Problem(name, "number out of range");
      }
      value = static_cast<T>(s);
    } else if (j->is_number_float() && std::trunc(j->get<double>()) == j->get<double>() &&
               j->get<double>() >= static_cast<double>(std::numeric_limits<T>::min()) &&
               // Below 2^digits, which a double holds exactly: the type's maximum rounds up to it.
               j->get<double>() < std::ldexp(1.0, std::numeric_limits<T>::digits)) {
      // Other writers put whole numbers as 5.0.
      value = static_cast<T>(j->get<double>());
    } else {
      Problem(name, "expected a whole number");
    }
  }

  JsonContext& _context;
  const Json& _node;
  std::string _path;
};

// Describes the whole record first and only then runs the postponed lookups, so these see every
// field already filled in. Problems do not stop the reading: into may be partly changed when the
// list is not empty.
std::vector<std::string> ReadParsed(const Json& document, Describable& into, Engine* engine, size_t* known) {
  JsonContext context;
  context.engine = engine;
  if (!document.is_object()) return {"expected a JSON object"};
  JsonReader reader(context, document, {});
  into.Describe(reader);
  // Only the top reader is asked, so fields inside nested records are not counted.
  if (known) *known = reader.Found();
  // A resolver returns its problem as text, empty for none. It must not call Later itself: growing
  // the list would invalidate this loop.
  for (auto& [label, resolve] : context.later) {
    const std::string problem = resolve();
    if (!problem.empty()) context.problems.push_back("field " + label + ": " + problem);
  }
  return context.problems;
}

}  // namespace

std::string WriteJson(Describable& value, int indent) { return JsonWriter::Describe(value).dump(indent); }

std::vector<std::string> ReadJson(std::string_view text, Describable& into, Engine* engine, size_t* known) {
  if (known) *known = 0;
  // Refused before parsing: a deep document would overflow the stack of every recursive walk over it.
  if (JsonNestsDeeperThan(text, kMaxNesting)) return {"nested deeper than " + std::to_string(kMaxNesting) + " levels"};
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) return {"not valid JSON"};
  return ReadParsed(document, into, engine, known);
}

bool ReadRemoteJson(std::string_view text, Describable& into, std::string_view origin) {
  if (JsonNestsDeeperThan(text, kMaxNesting)) {
    Log::Warn(origin, "nested deeper than " + std::to_string(kMaxNesting) + " levels");
    return false;
  }
  Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    Log::Warn(origin, "not valid JSON");
    return false;
  }
  // Valid JSON that is no object, such as [1], is logged here and still returns true. No engine is
  // passed, so ContextEngine() is null while a remote document is read.
  for (auto& problem : ReadParsed(document, into, nullptr, nullptr)) Log::Warn(origin, problem);
  return true;
}

}  // namespace bw
