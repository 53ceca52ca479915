// Declared fields from content nodes, with errors that point at the file, line and field.
#include "engine/content/NodeReader.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace bw {

void ReadContext::Error(int line, std::string_view field, std::string_view message) {
  std::string text = _file + ":" + std::to_string(line) + ": ";
  if (!field.empty()) text += "field " + std::string(field) + ": ";
  text += message;
  _errors.push_back(std::move(text));
}

// Tests the scope and each container around it by cutting the text at every "." and "[". For
// "0x1.list[2].name" it looks up "0x1", "0x1.list", "0x1.list[2]" and then the whole. The
// comparison is strict because work queued just after a replacement carries that replacement's own
// stamp: with a list replaced at 5, work stamped 4 is dropped and work stamped 5 still runs.
bool ReplacedFields::Gone(const std::string& scope, uint64_t stamp) const {
  if (scope.empty() || _replaced.empty()) return false;
  for (size_t end = 1; end <= scope.size(); ++end) {
    if (end < scope.size() && scope[end] != '.' && scope[end] != '[') continue;
    auto it = _replaced.find(std::string_view(scope).substr(0, end));
    if (it != _replaced.end() && it->second > stamp) return true;
  }
  return false;
}

// The stamp is taken when the work is queued, not when it runs, so that Gone can tell work for the
// old elements from work for the new ones under the same scope.
void ReadContext::Defer(std::function<std::string()> resolve, int line, std::string field, std::string scope) {
  const uint64_t stamp = _replaced->Now();
  _later.push_back({std::move(resolve), line, std::move(field), std::move(scope), stamp});
}

void ReadContext::RunLater() {
  // Resolvers may load further content that queues its own; keep going until none are left.
  while (!_later.empty()) {
    // The queue is moved out first because a resolver may call Defer, and growing the vector being
    // walked would invalidate the loop.
    auto batch = std::move(_later);
    _later.clear();
    for (auto& pending : batch) {
      // Asked just before each call, as an earlier resolver may itself have replaced the value
      // this one writes to.
      if (_replaced->Gone(pending.scope, pending.stamp)) continue;
      std::string problem;
      try {
        problem = pending.resolve();
      } catch (const std::exception& e) {
        // An exception becomes an error at the field that queued the work, so the remaining
        // resolvers still run.
        problem = e.what();
      }
      if (!problem.empty()) Error(pending.line, pending.field, problem);
    }
  }
}

void ReadContext::Require(const void* field, std::function<bool()> isSet, int line, std::string label,
                          std::string scope) {
  const uint64_t stamp = _replaced->Now();
  _required.push_back({field, std::move(isSet), line, std::move(label), std::move(scope), stamp});
}

void ReadContext::CheckRequired(std::set<const void*>& seen) {
  for (auto& requirement : _required) {
    // This must come before both the seen test and isSet. A dropped requirement may refer to freed
    // memory, and recording its address would silence a live field that now sits at the same one.
    if (_replaced->Gone(requirement.scope, requirement.stamp)) continue;
    // A field read from a template and again from an instance is queued twice under one address.
    // The first requirement reached decides which line is reported.
    if (!seen.insert(requirement.field).second) continue;
    if (!requirement.isSet()) Error(requirement.line, requirement.label, "required, left out");
  }
  _required.clear();
}

void NodeReader::Read(ReadContext& context, const Node& node, Describable& into, ::bw::Object* object,
                      std::initializer_list<std::string_view> skip, std::string path) {
  // A null node passes as a map without entries: Describe still runs, so required fields are still
  // registered and reported.
  if (!node.IsMap() && !node.IsNull()) {
    context.Error(node.line, path, "expected a map of fields");
    return;
  }
  NodeReader reader(context, node, object, std::move(path));
  // Room for "0x", two hex digits per byte of a pointer and the terminator: 19 characters with
  // 8-byte pointers.
  char address[2 + 2 * sizeof(void*) + 1];
  std::snprintf(address, sizeof address, "%p", static_cast<void*>(&into));
  // Scopes start from the address of the described value rather than from the label, so two reads
  // of the same value agree on them even when they come from different files.
  reader._scope = address;
  for (auto key : skip) reader.Skip(key);
  into.Describe(reader);
  reader.ReportUnknown();
}

// The node is held by reference and must outlive the reader. The scope starts empty, and whoever
// makes the reader sets it if its fields can be replaced.
NodeReader::NodeReader(ReadContext& context, const Node& node, ::bw::Object* object, std::string path)
    : _context(context), _node(node), _object(object), _path(std::move(path)), _visited(node.entries.size()) {}

void NodeReader::Skip(std::string_view key) {
  for (size_t i = 0; i < _node.entries.size(); ++i)
    if (_node.entries[i].first == key) _visited[i] = true;
}

void NodeReader::ReportUnknown() {
  for (size_t i = 0; i < _node.entries.size(); ++i) {
    if (_visited[i]) continue;
    const std::string& key = _node.entries[i].first;
    bool repeated = false;
    // Find marks only the first entry with a key, so a second copy arrives here unvisited. With
    // "layer: 1" then "layer: 2", the value 1 is used and the second line is reported as given
    // twice.
    for (size_t j = 0; j < i; ++j) repeated |= _node.entries[j].first == key;
    _context.Error(_node.entries[i].second.line, Label(key), repeated ? "given twice" : "unknown field");
  }
}

const Node* NodeReader::Find(std::string_view name) {
  // An empty name means the node itself, which lets a reader made on a list element or map value
  // read it as a plain value.
  if (name.empty()) return &_node;
  for (size_t i = 0; i < _node.entries.size(); ++i)
    if (_node.entries[i].first == name) {
      _visited[i] = true;
      return &_node.entries[i].second;
    }
  return nullptr;
}

// Leaves the key unmarked: a field that is only asked about and never read still counts as
// unknown.
bool NodeReader::Has(std::string_view name) const { return name.empty() || _node.Get(name) != nullptr; }

std::string NodeReader::Label(std::string_view name) const {
  if (name.empty()) return _path;
  if (_path.empty()) return std::string(name);
  return _path + "." + std::string(name);
}

std::string NodeReader::Scope(std::string_view name) const {
  // An empty scope stays empty all the way down, so work queued below it is never dropped and
  // lists read below it record no replacement.
  if (_scope.empty() || name.empty()) return _scope;
  return _scope + "." + std::string(name);
}

void NodeReader::Fail(const Node& node, std::string_view name, std::string_view message) {
  _context.Error(node.line ? node.line : _node.line, Label(name), message);
}

void NodeReader::Value(std::string_view name, bool& value) {
  const Node* n = Find(name);
  if (!n) return;
  const std::string& s = n->scalar;
  if (n->IsScalar() && !n->quoted && (s == "true" || s == "True" || s == "yes" || s == "on")) {
    value = true;
  } else if (n->IsScalar() && !n->quoted && (s == "false" || s == "False" || s == "no" || s == "off")) {
    value = false;
  } else {
    Fail(*n, name, "expected true or false");
  }
}

template <class T>
void NodeReader::Number(std::string_view name, T& value, const char* expected) {
  const Node* n = Find(name);
  if (!n) return;
  if (!n->IsScalar()) {
    Fail(*n, name, expected);
    return;
  }
  const std::string& s = n->scalar;
  // from_chars does not accept a leading plus, so it is stepped over; a lone "+" is left in place
  // and fails to parse.
  const char* begin = s.data() + (s.size() > 1 && s[0] == '+' ? 1 : 0);
  T parsed{};
  auto [end, ec] = std::from_chars(begin, s.data() + s.size(), parsed);
  if (ec == std::errc::result_out_of_range) {
    // Parsing goes into a local, so a failed read leaves the field's value as it was. Text such as
    // 3000000000 for an int32_t ends here.
    Fail(*n, name, "number out of range: " + s);
  } else if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
    // The whole text must be used up: "12px" stops at "p" and "1.5" read as a whole number stops
    // at the point, and both are refused.
    Fail(*n, name, std::string(expected) + ", found \"" + s + "\"");
  } else {
    value = parsed;
  }
}

void NodeReader::Value(std::string_view name, int32_t& value) { Number(name, value, "expected a whole number"); }
void NodeReader::Value(std::string_view name, int64_t& value) { Number(name, value, "expected a whole number"); }
void NodeReader::Value(std::string_view name, uint64_t& value) {
  Number(name, value, "expected a whole number, not negative");
}
void NodeReader::Value(std::string_view name, float& value) { Number(name, value, "expected a number"); }
void NodeReader::Value(std::string_view name, double& value) { Number(name, value, "expected a number"); }

void NodeReader::Value(std::string_view name, std::string& value) {
  const Node* n = Find(name);
  if (!n) return;
  if (n->IsScalar()) {
    value = n->scalar;
  } else if (n->IsNull()) {
    // Null empties a string, whereas for a nested object it leaves the value alone.
    value.clear();
  } else {
    Fail(*n, name, "expected text");
  }
}

void NodeReader::Object(std::string_view name, Describable& value) {
  const Node* n = Find(name);
  // Describe is not run for a missing or null object, so none of its own required fields are
  // registered by this read.
  if (!n || n->IsNull()) return;
  if (!n->IsMap()) {
    Fail(*n, name, "expected a map of fields");
    return;
  }
  NodeReader child(_context, *n, _object, Label(name));
  child._scope = Scope(name);
  value.Describe(child);
  child.ReportUnknown();
}

void NodeReader::Sequence(std::string_view name, SequenceAccess& access) {
  const Node* n = Find(name);
  if (!n) return;
  if (!n->IsNull() && !n->IsSequence()) {
    Fail(*n, name, "expected a list");
    return;
  }
  const std::string scope = Scope(name);
  // A list given replaces the one before whole, as a map does: no element keeps what an earlier read gave it.
  if (access.Size() > 0) {
    // Recorded before the elements go and before new ones are read, so that only work queued for
    // the old elements is older than the stamp.
    if (!scope.empty()) _context.Replaced().Replace(scope);
    access.Resize(0);
  }
  if (n->IsNull()) return;
  access.Resize(n->items.size());
  // Fixed-size values (vectors) cannot resize: their length must match.
  if (access.Size() != n->items.size()) {
    Fail(*n, name, "expected " + std::to_string(access.Size()) + " items, found " + std::to_string(n->items.size()));
  }
  // After a length mismatch the common part is still read: three items for a two-part value set
  // the first two.
  const size_t count = std::min(access.Size(), n->items.size());
  for (size_t i = 0; i < count; ++i) {
    std::string index = "[";
    index.append(std::to_string(i)).push_back(']');
    NodeReader child(_context, n->items[i], _object, Label(name).append(index));
    if (!scope.empty()) child._scope = std::string(scope).append(index);
    access.Element(i, child);
  }
}

void NodeReader::Map(std::string_view name, MapAccess& access) {
  const Node* n = Find(name);
  if (!n) return;
  if (!n->IsNull() && !n->IsMap()) {
    Fail(*n, name, "expected a map");
    return;
  }
  const std::string scope = Scope(name);
  // An empty map has no elements that queued work could point at, so nothing is recorded for it.
  if (!scope.empty() && access.Size() > 0) _context.Replaced().Replace(scope);
  access.Clear();
  // Every key first: a map kept in a vector moves its values as it grows, and a value read earlier has left
  // work that points at it (a reference resolved once the whole tree is read).
  std::vector<size_t> indexes;
  indexes.reserve(n->entries.size());
  for (auto& [key, item] : n->entries) indexes.push_back(access.Add(key));
  for (size_t i = 0; i < n->entries.size(); ++i) {
    const auto& [key, item] = n->entries[i];
    NodeReader child(_context, item, _object, Label(name) + "." + key);
    if (!scope.empty()) child._scope = scope + "." + key;
    access.Element(indexes[i], child);
  }
}

void NodeReader::Polymorphic(std::string_view name, PolymorphicAccess& access) {
  const Node* n = Find(name);
  if (!n) return;
  const std::string scope = Scope(name);
  if (n->IsNull()) {
    if (!scope.empty() && access.Get()) _context.Replaced().Replace(scope);
    access.Reset();
    return;
  }
  std::string type;
  if (n->IsScalar()) {
    type = n->scalar;
  } else if (n->IsMap()) {
    // Text gives an empty string when the key is absent or not a scalar, and both cases end in the
    // "needs a type" error below.
    type = n->Text("type");
  } else {
    Fail(*n, name, "expected a map with a type");
    return;
  }
  if (type.empty()) {
    Fail(*n, name, "needs a type: naming one of its kinds");
    return;
  }
  // An override of the same type keeps the fields it does not mention.
  if (access.TypeName() != type || !access.Get()) {
    // Creating drops the value held before; only a successful create does.
    const bool held = access.Get() != nullptr;
    if (!access.Create(type)) {
      std::string known;
      for (auto& k : access.KnownTypes()) known += (known.empty() ? "" : ", ") + k;
      Fail(*n, name, "unknown type " + type + (known.empty() ? "" : " (known: " + known + ")"));
      return;
    }
    // Recorded before the new value is described, so the work its fields queue is stamped late
    // enough to be kept. When the type is unchanged nothing is recorded, and work queued by the
    // earlier read still runs.
    if (!scope.empty() && held) _context.Replaced().Replace(scope);
  }
  // The short form, a bare type name, carries no fields to read.
  if (!n->IsMap()) return;
  NodeReader child(_context, *n, _object, Label(name));
  child._scope = scope;
  child.Skip("type");
  access.Get()->Describe(child);
  child.ReportUnknown();
}

void NodeReader::Enum(std::string_view name, int& value, std::span<const std::string_view> names) {
  const Node* n = Find(name);
  if (!n) return;
  if (n->IsScalar()) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == n->scalar) {
        value = static_cast<int>(i);
        return;
      }
    int number = 0;
    const std::string& s = n->scalar;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), number);
    // Names are matched first, then a whole number is accepted as an index. With three names 2 is
    // taken and 3 refused; with no names any int passes.
    if (ec == std::errc() && end == s.data() + s.size() && !s.empty() &&
        (names.empty() || (number >= 0 && static_cast<size_t>(number) < names.size()))) {
      value = number;
      return;
    }
  }
  std::string expected;
  for (auto v : names) expected += (expected.empty() ? "" : ", ") + std::string(v);
  Fail(*n, name, "unknown value \"" + n->scalar + "\"" + (expected.empty() ? "" : "; expected one of " + expected));
}

void NodeReader::Invalid(std::string_view name, std::string_view problem) {
  // Looks the field up without marking it as read, and falls back to this reader's node when the
  // field is absent.
  const Node* n = name.empty() ? &_node : _node.Get(name);
  Fail(n ? *n : _node, name, problem);
}

void NodeReader::Require(std::string_view name, const void* field, std::function<bool()> isSet) {
  // An empty value is reported where it is written; one left out, at the object that lacks it.
  const Node* n = name.empty() ? &_node : _node.Get(name);
  // Only queued here, because a reference may stay empty until its resolver has run. The field
  // pointer serves as identity when duplicates are removed; the scope lets the check be dropped if
  // its container is replaced.
  _context.Require(field, std::move(isSet), n ? n->line : _node.line, Label(name), Scope(name));
}

void NodeReader::Later(std::string_view name, std::function<std::string()> resolve) {
  const Node* n = name.empty() ? &_node : _node.Get(name);
  // The resolver runs long after this reader is gone, so the line, label and scope are worked out
  // now.
  _context.Defer(std::move(resolve), n ? n->line : _node.line, Label(name), Scope(name));
}

}  // namespace bw
