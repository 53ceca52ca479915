// Save records to bytes and back over the engine's JSON and MessagePack field visitors: the save writers add
// only what is theirs (a failure as one message, the nil record, the object-graph wrapper).
#include "framework/persistence/RecordCodec.h"

#include <span>

#include "engine/content/JsonFields.h"
#include "engine/content/MsgPackFields.h"

namespace bw {

namespace {

// Every record the game writes holds each of its fields: one that holds none is another's, or nothing at all.
constexpr const char* kNamesNoField = "holds none of this record's fields";

std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& problem : problems) text += (text.empty() ? "" : "; ") + problem;
  return text;
}

// {"graph": [record]}: the object-graph form with the record as its only node. A reader takes the first node
// and leaves any others alone.
class GraphDocument final : public Describable, SequenceAccess {
 public:
  // A document to write holds the record; one being read has the nodes it finds.
  GraphDocument(Describable& record, size_t nodes) : _record(record), _nodes(nodes) {}
  void Describe(Fields& fields) override { fields.Sequence("graph", *this); }
  bool HasNode() const { return _nodes > 0; }

 private:
  size_t Size() const override { return _nodes; }
  void Resize(size_t size) override { _nodes = size; }
  void Element(size_t index, Fields& fields) override {
    if (index == 0) fields.Object("", _record);
  }
  Describable& _record;
  size_t _nodes;
};

}  // namespace

std::string EncodeMsgPackRecord(Describable& record) {
  const std::vector<uint8_t> bytes = WriteMsgPack(record, MsgPackLayout::Positional);
  return std::string(bytes.begin(), bytes.end());
}

std::string DecodeMsgPackRecord(std::string_view bytes, Describable& record) {
  if (bytes.empty()) return "no value";
  bool nil = false;
  size_t known = 0;
  const auto problems = ReadMsgPack(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), record,
                                    MsgPackLayout::Positional, &nil, &known);
  if (nil) return "nil record";
  if (problems.empty() && known == 0) return kNamesNoField;
  return Joined(problems);
}

std::string EncodeJsonRecord(Describable& record) { return WriteJson(record); }

std::string DecodeJsonRecord(std::string_view text, Describable& record) {
  size_t known = 0;
  const auto problems = ReadJson(text, record, nullptr, &known);
  if (problems.empty() && known == 0) return kNamesNoField;
  return Joined(problems);
}

std::string EncodeJsonGraph(Describable& record) {
  GraphDocument document(record, 1);
  return WriteJson(document);
}

std::string DecodeJsonGraph(std::string_view text, Describable& record) {
  GraphDocument document(record, 0);
  const auto problems = ReadJson(text, document);
  if (!problems.empty()) return Joined(problems);
  return document.HasNode() ? std::string() : "not an object graph";
}

}  // namespace bw
