// The one place that speaks MessagePack (msgpack-cxx): a writing and a reading field visitor.
#define MSGPACK_NO_BOOST 1
#include "engine/content/MsgPackFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <msgpack.hpp>

namespace bw {

namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// Writes MessagePack straight into a buffer as a record describes its fields. A container's header
// must state its size before its contents, so lists and maps take it from their access object,
// while a record, whose field count is not known beforehand, goes through Record.
class MsgPackWriter final : public Fields {
 public:
  MsgPackWriter(msgpack::sbuffer& out, MsgPackLayout layout) : _out(out), _pack(out), _layout(layout) {}
  bool Reading() const override { return false; }
  size_t Count() const { return _count; }

  void Value(std::string_view name, bool& v) override {
    Key(name);
    // Positional records carry no names, so the order in which Describe visits the fields is the
    // file format: a field inserted in the middle or moved shifts the meaning of all that follow
    // it.
    if (v) {
      _pack.pack_true();
    } else {
      _pack.pack_false();
    }
  }
  void Value(std::string_view name, int32_t& v) override {
    Key(name);
    // The library picks the shortest encoding for the value, not for the type of the field, which
    // is why the reader goes by sign and range and never by width.
    _pack.pack(v);
  }
  void Value(std::string_view name, int64_t& v) override {
    Key(name);
    _pack.pack(v);
  }
  void Value(std::string_view name, uint64_t& v) override {
    Key(name);
    _pack.pack(v);
  }
  // The library packs a whole float as an integer; a real field keeps its type in every file.
  void Value(std::string_view name, float& v) override {
    Key(name);
    uint32_t bits = 0;
    // The bits are copied unchanged: 1.0f has the bits 0x3f800000 and is written as ca 3f 80 00
    // 00.
    std::memcpy(&bits, &v, sizeof bits);
    Real(0xca, bits, 4);
  }
  void Value(std::string_view name, double& v) override {
    Key(name);
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Real(0xcb, bits, 8);
  }
  void Value(std::string_view name, std::string& v) override {
    Key(name);
    _pack.pack(v);
  }
  void Enum(std::string_view name, int& value, std::span<const std::string_view>) override {
    Key(name);
    // Written as its number, unlike in JSON, so reordering the names of an enum changes what
    // existing data means.
    _pack.pack(value);
  }
  void Object(std::string_view name, Describable& value) override {
    Key(name);
    Record(value, nullptr);
  }
  void Sequence(std::string_view name, SequenceAccess& access) override {
    Key(name);
    // The header promises Size() elements, so each Element call below must write exactly one
    // unnamed value. One too many or too few would shift everything that is read after it.
    _pack.pack_array(static_cast<uint32_t>(access.Size()));
    MsgPackWriter element(_out, _layout);
    for (size_t i = 0; i < access.Size(); ++i) access.Element(i, element);
  }
  void Map(std::string_view name, MapAccess& access) override {
    Key(name);
    _pack.pack_map(static_cast<uint32_t>(access.Size()));
    MsgPackWriter element(_out, _layout);
    for (size_t i = 0; i < access.Size(); ++i) {
      // Map keys are data rather than field names, so they are written in both layouts.
      _pack.pack(access.Key(i));
      access.Element(i, element);
    }
  }
  void Polymorphic(std::string_view name, PolymorphicAccess& access) override {
    Key(name);
    Describable* value = access.Get();
    if (!value) {
      // Nil still takes the field's place, so the fields after it keep their positions in the
      // positional layout.
      _pack.pack_nil();
      return;
    }
    const std::string type = access.TypeName();
    if (_layout == MsgPackLayout::Positional) {
      // [type name, record], as a union is written.
      _pack.pack_array(2);
      _pack.pack(type);
      Record(*value, nullptr);
    } else {
      // Here the type travels as one more entry of the record's own map, so "type" is not free as
      // a field name.
      Record(*value, &type);
    }
  }

  // Fields are counted on a buffer of their own, then the header goes before them.
  void Record(Describable& value, const std::string* type) {
    msgpack::sbuffer body;
    MsgPackWriter inner(body, _layout);
    if (type) {
      // Goes through the field method, so that the type is counted like any field: an object with
      // two fields gets a map header of 3. Copies are used because Value takes a text it may
      // change.
      std::string key = "type";
      std::string name = *type;
      inner.Value(key, name);
    }
    value.Describe(inner);
    // Must be taken after Describe has run, since Key counts the fields as they are written.
    const auto count = static_cast<uint32_t>(inner.Count());
    if (_layout == MsgPackLayout::Named) {
      _pack.pack_map(count);
    } else {
      _pack.pack_array(count);
    }
    // The body is already encoded, so it is appended as raw bytes rather than packed again.
    _out.write(body.data(), body.size());
  }

 private:
  // Unnamed values are elements of a list or map; named ones are fields of the record being written.
  void Key(std::string_view name) {
    if (name.empty()) return;
    ++_count;
    if (_layout == MsgPackLayout::Named) _pack.pack(std::string(name));
  }
  // A MessagePack float32 or float64: its tag, then the bits in big-endian order.
  void Real(uint8_t tag, uint64_t bits, int bytes) {
    char buffer[9];
    buffer[0] = static_cast<char>(tag);
    // For four bytes the shifts are 24, 16, 8 and 0, which puts the highest byte first whatever
    // the machine's own byte order is.
    for (int i = 0; i < bytes; ++i) buffer[1 + i] = static_cast<char>((bits >> (8 * (bytes - 1 - i))) & 0xFF);
    _out.write(buffer, static_cast<size_t>(1 + bytes));
  }
  msgpack::sbuffer& _out;
  Packer _pack;
  MsgPackLayout _layout;
  size_t _count = 0;
};

// Reads a record from an unpacked object. Named fields are looked up by key, positional ones are
// taken in turn, so Describe must visit them in the order they were written. A wrong value is
// reported, its field keeps what it had, and reading goes on.
class MsgPackReader final : public Fields {
 public:
  // The problem list and the node are references: both must outlive the reader, and nested readers
  // add to the same list.
  MsgPackReader(std::vector<std::string>& problems, const msgpack::object& node, MsgPackLayout layout, std::string path)
      : _problems(problems), _node(node), _layout(layout), _path(std::move(path)) {}
  bool Reading() const override { return true; }

  void Value(std::string_view name, bool& v) override {
    if (auto* o = Find(name)) {
      if (o->type == msgpack::type::BOOLEAN) {
        v = o->via.boolean;
      } else {
        Problem(name, "expected true or false");
      }
    }
  }
  void Value(std::string_view name, int32_t& v) override { Integer(name, v); }
  void Value(std::string_view name, int64_t& v) override { Integer(name, v); }
  void Value(std::string_view name, uint64_t& v) override { Integer(name, v); }
  void Value(std::string_view name, float& v) override {
    // Starts from the current value, so when the field is absent or of the wrong kind, the same
    // number is narrowed back and nothing changes.
    double wide = v;
    Real(name, wide);
    // Narrowed only when it fits: a double beyond float range converts with undefined results.
    if (std::abs(wide) <= std::numeric_limits<float>::max()) {
      v = static_cast<float>(wide);
    } else {
      Problem(name, "number out of range");
    }
  }
  void Value(std::string_view name, double& v) override { Real(name, v); }
  void Value(std::string_view name, std::string& v) override {
    if (auto* o = Find(name)) {
      if (o->type == msgpack::type::STR) {
        // Taken by pointer and length, since the text in the data has no terminating zero and may
        // hold zeros of its own.
        v.assign(o->via.str.ptr, o->via.str.size);
      } else {
        Problem(name, "expected text");
      }
    }
  }
  void Enum(std::string_view name, int& value, std::span<const std::string_view> names) override {
    // Read at full width first, so that a number too large for an int reaches the range check
    // instead of being cut down to one that looks valid. With three names, 2 is taken and 3 is
    // reported; an absent field brings back the current value.
    int64_t number = value;
    Integer(name, number);
    if (number < 0 || (!names.empty() && static_cast<size_t>(number) >= names.size()) ||
        number > std::numeric_limits<int>::max()) {
      Problem(name, "value out of range");
    } else {
      value = static_cast<int>(number);
    }
  }
  void Object(std::string_view name, Describable& value) override {
    if (auto* o = Find(name)) Record(name, *o, value);
  }
  void Sequence(std::string_view name, SequenceAccess& access) override {
    auto* o = Find(name);
    if (!o) return;
    if (o->type != msgpack::type::ARRAY) return Problem(name, "expected an array");
    access.Resize(o->via.array.size);
    if (access.Size() != o->via.array.size) Problem(name, "expected " + std::to_string(access.Size()) + " items");
    // A sequence that did not take the new size is filled as far as both sides reach; what is left
    // over in the data is ignored.
    const size_t count = std::min<size_t>(access.Size(), o->via.array.size);
    for (size_t i = 0; i < count; ++i) {
      MsgPackReader element(_problems, o->via.array.ptr[i], _layout, Label(name) + "[" + std::to_string(i) + "]");
      access.Element(i, element);
    }
  }
  void Map(std::string_view name, MapAccess& access) override {
    auto* o = Find(name);
    if (!o) return;
    if (o->type != msgpack::type::MAP) return Problem(name, "expected a map");
    // Only after the kind is known to be right, so a wrong one leaves the present entries in
    // place.
    access.Clear();
    for (uint32_t i = 0; i < o->via.map.size; ++i) {
      const auto& kv = o->via.map.ptr[i];
      if (kv.key.type != msgpack::type::STR) {
        Problem(name, "map key is not text");
        // One bad key costs only its own entry; the rest of the map is still read.
        continue;
      }
      const std::string key(kv.key.via.str.ptr, kv.key.via.str.size);
      const size_t index = access.Add(key);
      MsgPackReader element(_problems, kv.val, _layout, Label(name) + "." + key);
      access.Element(index, element);
    }
  }
  void Polymorphic(std::string_view name, PolymorphicAccess& access) override {
    // Nil and absent differ here: nil empties the pointer, a missing field leaves it as it is.
    // Find would report both as absent.
    const msgpack::object* o = FindKeepNil(name);
    if (!o) return;
    if (o->type == msgpack::type::NIL) {
      access.Reset();
      return;
    }
    std::string type;
    const msgpack::object* body = o;
    if (_layout == MsgPackLayout::Positional) {
      // All three tests are needed before the elements are touched, and their order matters: the
      // size and the first element mean something only once the node is known to be an array.
      if (o->type != msgpack::type::ARRAY || o->via.array.size != 2 || o->via.array.ptr[0].type != msgpack::type::STR)
        return Problem(name, "expected [type, record]");
      type.assign(o->via.array.ptr[0].via.str.ptr, o->via.array.ptr[0].via.str.size);
      body = &o->via.array.ptr[1];
    } else {
      if (o->type != msgpack::type::MAP) return Problem(name, "expected a map with a type");
      // The type may stand anywhere in the map, not only first, so data from writers with another
      // key order reads as well.
      for (uint32_t i = 0; i < o->via.map.size; ++i) {
        const auto& kv = o->via.map.ptr[i];
        if (kv.key.type == msgpack::type::STR && kv.key.as<std::string>() == "type" &&
            kv.val.type == msgpack::type::STR)
          type = kv.val.as<std::string>();
      }
    }
    // An object of the right type is read into rather than replaced, so fields missing from the
    // data keep their values. Create must leave an object behind when it returns true, because the
    // next line dereferences it.
    if ((access.TypeName() != type || !access.Get()) && !access.Create(type))
      return Problem(name, "unknown type " + type);
    Record(name, *body, *access.Get());
  }
  void Invalid(std::string_view name, std::string_view problem) override { Problem(name, problem); }

 private:
  void Record(std::string_view name, const msgpack::object& o, Describable& value) {
    // The layout holds for the whole tree: a map inside positional data, or an array inside named
    // data, is refused where a record is expected.
    const auto expected = _layout == MsgPackLayout::Named ? msgpack::type::MAP : msgpack::type::ARRAY;
    if (o.type != expected) return Problem(name, "expected a record");
    MsgPackReader inner(_problems, o, _layout, Label(name));
    value.Describe(inner);
  }
  // The element for a field; nil reads as absent, so the field keeps its default.
  const msgpack::object* Find(std::string_view name) {
    const msgpack::object* o = FindKeepNil(name);
    // Only for named fields: a nil inside a list is handed on, so that a list of numbers reports
    // it as "expected a whole number" rather than dropping it silently.
    if (o && o->type == msgpack::type::NIL && !name.empty()) return nullptr;
    if (o && !name.empty()) ++_found;
    return o;
  }

 public:
  size_t Found() const { return _found; }

 private:
  const msgpack::object* FindKeepNil(std::string_view name) {
    if (name.empty()) return &_node;
    // The position moves on even when the element is nil, of the wrong kind or past the end, so
    // one bad field does not shift the next. It also means that a field method may look its field
    // up only once: a second lookup would take the neighbour's element.
    if (_layout == MsgPackLayout::Positional) {
      // Each declared field takes the next element; a shorter array leaves the rest at their defaults.
      const size_t index = _next++;
      if (_node.type != msgpack::type::ARRAY || index >= _node.via.array.size) return nullptr;
      return &_node.via.array.ptr[index];
    }
    if (_node.type != msgpack::type::MAP) return nullptr;
    // Field order does not matter in this layout. If a key appears twice, the first one counts.
    for (uint32_t i = 0; i < _node.via.map.size; ++i) {
      const auto& kv = _node.via.map.ptr[i];
      if (kv.key.type == msgpack::type::STR && std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) == name)
        return &kv.val;
    }
    return nullptr;
  }
  std::string Label(std::string_view name) const {
    if (name.empty()) return _path;
    return _path.empty() ? std::string(name) : _path + "." + std::string(name);
  }
  void Problem(std::string_view name, std::string_view message) {
    // The label is empty only for an unnamed value of the root, where the message stands without a
    // "field" prefix.
    const std::string label = Label(name);
    _problems.push_back((label.empty() ? std::string() : "field " + label + ": ") + std::string(message));
  }
  template <class T>
  void Integer(std::string_view name, T& value) {
    auto* o = Find(name);
    if (!o) return;
    if (o->type == msgpack::type::POSITIVE_INTEGER) {
      // Compared as unsigned, before the cast: 3000000000 does not fit an int32_t and is reported,
      // where a cast would have made it negative.
      if (o->via.u64 > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        return Problem(name, "number out of range");
      value = static_cast<T>(o->via.u64);
    } else if (o->type == msgpack::type::NEGATIVE_INTEGER) {
      if constexpr (std::is_unsigned_v<T>) {
        return Problem(name, "expected a number that is not negative");
      } else {
        // Only the lower bound needs a test, as a negative number cannot pass the maximum.
        if (o->via.i64 < std::numeric_limits<T>::min()) return Problem(name, "number out of range");
        value = static_cast<T>(o->via.i64);
      }
    } else {
      Problem(name, "expected a whole number");
    }
  }
  void Real(std::string_view name, double& value) {
    auto* o = Find(name);
    if (!o) return;
    // The library widens both float kinds into f64, so one branch serves them. Whole numbers are
    // accepted below because other writers, and the library's own float packing, store 5.0 as the
    // integer 5.
    if (o->type == msgpack::type::FLOAT32 || o->type == msgpack::type::FLOAT64) {
      // No field holds NaN or an infinity; one in a file is damage that would spread through every sum.
      if (!std::isfinite(o->via.f64)) return Problem(name, "expected a finite number");
      value = o->via.f64;
    } else if (o->type == msgpack::type::POSITIVE_INTEGER) {
      value = static_cast<double>(o->via.u64);
    } else if (o->type == msgpack::type::NEGATIVE_INTEGER) {
      value = static_cast<double>(o->via.i64);
    } else {
      Problem(name, "expected a number");
    }
  }

  size_t _found = 0;  // the record's fields that the data holds
  std::vector<std::string>& _problems;
  const msgpack::object& _node;
  MsgPackLayout _layout;
  std::string _path;
  // The element the next named field takes, used only in the positional layout. Each nested record
  // has its own reader and so starts again at 0.
  size_t _next = 0;
};

}  // namespace

std::vector<uint8_t> WriteMsgPack(Describable& value, MsgPackLayout layout) {
  msgpack::sbuffer buffer;
  MsgPackWriter writer(buffer, layout);
  // The root is written without a type, so whoever reads it must already know which record to pass
  // in.
  writer.Record(value, nullptr);
  // Copied out, because the buffer frees its memory when the function returns.
  return {reinterpret_cast<const uint8_t*>(buffer.data()),
          reinterpret_cast<const uint8_t*>(buffer.data()) + buffer.size()};
}

std::vector<std::string> ReadMsgPack(std::span<const uint8_t> bytes, Describable& into, MsgPackLayout layout,
                                     bool* wasNil, size_t* known) {
  std::vector<std::string> problems;
  // Both results are set before anything can fail, so the caller finds false and 0 after an early
  // return.
  if (wasNil) *wasNil = false;
  if (known) *known = 0;
  // Declared outside the try block because it owns the memory of the unpacked objects, which root
  // and all the readers point into.
  msgpack::object_handle handle;
  try {
    std::size_t offset = 0;
    // Every element takes at least a byte, so no count may pass the input's size: a damaged header that claims
    // four billion elements would otherwise be allocated before anything is read.
    const auto most = static_cast<std::size_t>(std::min<uint64_t>(bytes.size(), 0xffffffffu));
    // The bounds are for arrays, maps, texts, binary data, extensions and depth, in that order.
    // With 10 bytes of input, a header that claims 1000 elements passes the bound of 10 and the
    // library throws, which ends in the catch below.
    const msgpack::unpack_limit limit(most, most, most, most, most, kMaxNesting);
    handle =
        msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size(), offset, nullptr, nullptr, limit);
  } catch (const std::exception& e) {
    // Empty and cut-off data arrive here too. Nothing has been written to into at this point.
    problems.push_back(std::string("not valid MessagePack: ") + e.what());
    return problems;
  }
  const msgpack::object& root = handle.get();
  if (root.type == msgpack::type::NIL) {
    // A nil document is no problem and leaves into untouched; only this flag tells the caller that
    // there was no record at all.
    if (wasNil) *wasNil = true;
    return problems;
  }
  const auto expected = layout == MsgPackLayout::Named ? msgpack::type::MAP : msgpack::type::ARRAY;
  if (root.type != expected)
    return {std::string(layout == MsgPackLayout::Named ? "expected a map" : "expected an array")};
  MsgPackReader reader(problems, root, layout, {});
  into.Describe(reader);
  // Counts fields of the root record only, since nested readers keep counts of their own.
  if (known) *known = reader.Found();
  return problems;
}

}  // namespace bw
