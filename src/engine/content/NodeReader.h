// Reads declared fields from a content node: unknown fields, wrong types and broken references are reported
// with the file, line and field, and the rest of the object is still read.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Node.h"
#include "engine/core/Fields.h"

namespace bw {

// The lists, maps and owned values a later read replaced whole (an instance's override of its template's list):
// work queued for their old elements would run on freed memory, so it is dropped. Shared by the files of a build.
class ReplacedFields {
 public:
  uint64_t Now() const { return _clock; }
  void Replace(const std::string& scope) { _replaced[scope] = ++_clock; }
  // Whether scope, or a container it lies in, was replaced after stamp.
  bool Gone(const std::string& scope, uint64_t stamp) const;

 private:
  uint64_t _clock = 0;
  std::map<std::string, uint64_t, std::less<>> _replaced;
};

// One read of a content file: where errors go and the references waiting for the whole file.
class ReadContext {
 public:
  explicit ReadContext(std::string file, Engine* engine = nullptr)
      : _file(std::move(file)), _engine(engine), _replaced(std::make_shared<ReplacedFields>()) {}
  // Files of one tree share this, as an override in one replaces a list read from another.
  void ShareReplaced(std::shared_ptr<ReplacedFields> replaced) { _replaced = std::move(replaced); }
  ReplacedFields& Replaced() { return *_replaced; }
  const std::string& File() const { return _file; }
  Engine* GetEngine() const { return _engine; }
  // "file:line: field name: message"
  void Error(int line, std::string_view field, std::string_view message);
  const std::vector<std::string>& Errors() const { return _errors; }
  // scope names the value the resolver writes to (see NodeReader); empty when nothing can replace it.
  void Defer(std::function<std::string()> resolve, int line, std::string field, std::string scope = {});
  // Runs the waiting resolvers (and any they add), reporting failures at their fields.
  void RunLater();
  void Require(const void* field, std::function<bool()> isSet, int line, std::string label, std::string scope = {});
  // After every resolver of the read: reports each required field left empty, once per field; fields in seen
  // were asked already (by another file of the same tree).
  void CheckRequired(std::set<const void*>& seen);
  void CheckRequired() {
    std::set<const void*> seen;
    CheckRequired(seen);
  }

 private:
  struct Pending {
    std::function<std::string()> resolve;
    int line;
    std::string field;
    std::string scope;
    uint64_t stamp;
  };
  std::string _file;
  Engine* _engine;
  std::shared_ptr<ReplacedFields> _replaced;
  std::vector<std::string> _errors;
  std::vector<Pending> _later;
  struct Requirement {
    const void* field;
    std::function<bool()> isSet;
    int line;
    std::string label;
    std::string scope;
    uint64_t stamp;
  };
  std::vector<Requirement> _required;
};

class NodeReader final : public Fields {
 public:
  // Reads into from a map node; keys in skip belong to the caller and are not unknown fields.
  static void Read(ReadContext& context, const Node& node, Describable& into, ::bw::Object* object = nullptr,
                   std::initializer_list<std::string_view> skip = {}, std::string path = {});

  NodeReader(ReadContext& context, const Node& node, ::bw::Object* object, std::string path);
  // Marks a key as read by the caller.
  void Skip(std::string_view key);
  // Reports the keys no field asked for.
  void ReportUnknown();

  bool Reading() const override { return true; }
  void Value(std::string_view name, bool& value) override;
  void Value(std::string_view name, int32_t& value) override;
  void Value(std::string_view name, int64_t& value) override;
  void Value(std::string_view name, uint64_t& value) override;
  void Value(std::string_view name, float& value) override;
  void Value(std::string_view name, double& value) override;
  void Value(std::string_view name, std::string& value) override;
  void Object(std::string_view name, Describable& value) override;
  void Sequence(std::string_view name, SequenceAccess& access) override;
  void Map(std::string_view name, MapAccess& access) override;
  void Polymorphic(std::string_view name, PolymorphicAccess& access) override;
  void Enum(std::string_view name, int& value, std::span<const std::string_view> names) override;
  void Invalid(std::string_view name, std::string_view problem) override;
  void Later(std::string_view name, std::function<std::string()> resolve) override;
  void Require(std::string_view name, const void* field, std::function<bool()> isSet) override;
  ::bw::Object* ContextObject() const override { return _object; }
  Engine* ContextEngine() const override { return _context.GetEngine(); }
  bool Has(std::string_view name) const override;

 private:
  const Node* Find(std::string_view name);
  std::string Label(std::string_view name) const;
  // Where a field lives: the described value's address and the field names and indexes down to it, the same
  // however the file labels it, so a template's read and an instance's override of one list meet.
  std::string Scope(std::string_view name) const;
  void Fail(const Node& node, std::string_view name, std::string_view message);
  template <class T>
  void Number(std::string_view name, T& value, const char* expected);

  ReadContext& _context;
  const Node& _node;
  ::bw::Object* _object;
  std::string _path;
  std::string _scope;
  std::vector<bool> _visited;
};

}  // namespace bw
