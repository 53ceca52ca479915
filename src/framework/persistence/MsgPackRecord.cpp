// The MessagePack form of save records: a fixed array per record, each element a field in declared order;
// readers skip elements they do not know and leave missing ones at their defaults.
#include <algorithm>

#include <msgpack.hpp>

#include "framework/persistence/RecordCodec.h"

namespace bw {

namespace {

// Packs a record into MessagePack bytes and reads it back, with Describe naming the fields to
// Writer or Reader in turn. Field names are ignored, so a field is known only by its place:
// Describe must visit the fields in the same order in both directions, and a new field belongs at
// the end if existing files are to stay readable. Decoding first unpacks the bytes into a tree of
// objects, then walks it with one Reader per record or element. Errors inside are thrown, and
// DecodeMsgPackRecord returns them as text, empty for success.
class Writer final : public Fields {
 public:
  explicit Writer(msgpack::packer<msgpack::sbuffer>& pk) : _pk(pk) {}
  bool Reading() const override { return false; }
  void Value(std::string_view, bool& v) override { _pk.pack(v); }
  void Value(std::string_view, int32_t& v) override { _pk.pack(v); }
  void Value(std::string_view, int64_t& v) override { _pk.pack(v); }
  void Value(std::string_view, uint64_t& v) override { _pk.pack(v); }
  void Value(std::string_view, float& v) override { _pk.pack_float(v); }
  void Value(std::string_view, double& v) override { _pk.pack_double(v); }
  void Value(std::string_view, std::string& v) override { _pk.pack(v); }
  void Object(std::string_view, Describable& v) override { WriteRecord(v); }
  void Sequence(std::string_view, SequenceAccess& a) override {
    // The header promises Size() values, so each Element call must pack exactly one; more or fewer
    // would shift everything after it.
    _pk.pack_array(static_cast<uint32_t>(a.Size()));
    for (size_t i = 0; i < a.Size(); ++i) a.Element(i, *this);
  }
  void Map(std::string_view, MapAccess& a) override {
    _pk.pack_map(static_cast<uint32_t>(a.Size()));
    for (size_t i = 0; i < a.Size(); ++i) {
      _pk.pack(a.Key(i));
      a.Element(i, *this);
    }
  }
  void Polymorphic(std::string_view, PolymorphicAccess& a) override {
    if (!a.Get()) {
      _pk.pack_nil();
      return;
    }
    // A typed value is a pair of type name and record; Reader insists on exactly these two
    // elements.
    _pk.pack_array(2);
    _pk.pack(a.TypeName());
    WriteRecord(*a.Get());
  }
  void Enum(std::string_view, int& v, std::span<const std::string_view>) override { _pk.pack(v); }

  // Runs Describe twice, once to count and once to write. Both runs must visit the same fields, or
  // the header would not match what follows it.
  void WriteRecord(Describable& record) {
    // Count the fields first: the array header comes before them.
    struct Counter final : Fields {
      int count = 0;
      // Answers as Writer does, so a Describe that branches on Reading takes the same path in both
      // runs.
      bool Reading() const override { return false; }
      void Value(std::string_view, bool&) override { ++count; }
      void Value(std::string_view, int32_t&) override { ++count; }
      void Value(std::string_view, int64_t&) override { ++count; }
      void Value(std::string_view, uint64_t&) override { ++count; }
      void Value(std::string_view, float&) override { ++count; }
      void Value(std::string_view, double&) override { ++count; }
      void Value(std::string_view, std::string&) override { ++count; }
      void Object(std::string_view, Describable&) override { ++count; }
      // Containers and nested records count as one field and are not entered: an integer and a
      // sequence of three elements make a count of 2.
      void Sequence(std::string_view, SequenceAccess&) override { ++count; }
      void Map(std::string_view, MapAccess&) override { ++count; }
      void Polymorphic(std::string_view, PolymorphicAccess&) override { ++count; }
      void Enum(std::string_view, int&, std::span<const std::string_view>) override { ++count; }
    } counter;
    record.Describe(counter);
    _pk.pack_array(static_cast<uint32_t>(counter.count));
    record.Describe(*this);
  }

 private:
  msgpack::packer<msgpack::sbuffer>& _pk;
};

// Reads the fields of one record from the elements of its array, in order.
class Reader final : public Fields {
 public:
  // A Reader made this way stands for one single value; only ReadRecord switches it to walking the
  // fields of an array.
  explicit Reader(const msgpack::object* value) : _value(value) {}
  bool Reading() const override { return true; }
  void Value(std::string_view, bool& v) override { Read(v); }
  void Value(std::string_view, int32_t& v) override { Read(v); }
  void Value(std::string_view, int64_t& v) override { Read(v); }
  void Value(std::string_view, uint64_t& v) override { Read(v); }
  void Value(std::string_view, float& v) override { Read(v); }
  void Value(std::string_view, double& v) override { Read(v); }
  void Value(std::string_view, std::string& v) override { Read(v); }
  void Object(std::string_view, Describable& v) override {
    if (const auto* element = Next(); element && element->type != msgpack::type::NIL) ReadRecord(*element, v);
  }
  void Sequence(std::string_view, SequenceAccess& a) override {
    const auto* element = Next();
    // Missing or nil keeps the present content, while an empty array in the file does resize the
    // sequence to zero.
    if (!element || element->type == msgpack::type::NIL) return;
    if (element->type != msgpack::type::ARRAY) throw std::runtime_error("an array was expected");
    a.Resize(element->via.array.size);
    for (uint32_t i = 0; i < element->via.array.size; ++i) {
      // Each element gets its own Reader in single-value mode, so an element that is itself an
      // array is handed over whole instead of being taken for a record's fields.
      Reader inner(&element->via.array.ptr[i]);
      a.Element(i, inner);
    }
  }
  void Map(std::string_view, MapAccess& a) override {
    const auto* element = Next();
    if (!element || element->type == msgpack::type::NIL) return;
    if (element->type != msgpack::type::MAP) throw std::runtime_error("a map was expected");
    a.Clear();
    for (uint32_t i = 0; i < element->via.map.size; ++i) {
      // A key that is not a string makes as throw, which refuses the whole record.
      const size_t index = a.Add(element->via.map.ptr[i].key.as<std::string>());
      Reader inner(&element->via.map.ptr[i].val);
      a.Element(index, inner);
    }
  }
  void Polymorphic(std::string_view, PolymorphicAccess& a) override {
    const auto* element = Next();
    // Unlike the other kinds of field, a missing or nil one here drops the object the record
    // already held.
    if (!element || element->type == msgpack::type::NIL) {
      a.Reset();
      return;
    }
    if (element->type != msgpack::type::ARRAY || element->via.array.size != 2)
      throw std::runtime_error("a typed value was expected");
    const auto name = element->via.array.ptr[0].as<std::string>();
    if (!a.Create(name)) throw std::runtime_error("unknown type " + name);
    ReadRecord(element->via.array.ptr[1], *a.Get());
  }
  void Enum(std::string_view, int& v, std::span<const std::string_view>) override { Read(v); }

  static void ReadRecord(const msgpack::object& value, Describable& record) {
    if (value.type != msgpack::type::ARRAY) throw std::runtime_error("a record array was expected");
    Reader reader(&value);
    // Set only after the check for an array, because Next reads via.array without looking at the
    // type again.
    reader._record = true;
    record.Describe(reader);
  }

 private:
  // The element for the next field: the next array element of a record, or the value itself in a sequence.
  const msgpack::object* Next() {
    if (!_record) return _value;
    // The file's array may be shorter than the record: with 3 elements for 5 fields, the fourth
    // and fifth get nullptr and keep their values.
    if (_index >= _value->via.array.size) return nullptr;
    return &_value->via.array.ptr[_index++];
  }
  template <class T>
  void Read(T& v) {
    const auto* element = Next();
    if (!element || element->type == msgpack::type::NIL) return;
    if constexpr (std::is_floating_point_v<T>) {
      // The library narrows and passes NaN as it finds them; integers it checks itself.
      const auto fitted = FitNumber<T>(element->as<double>());
      if (!fitted) throw std::runtime_error("a number out of range or not finite");
      v = *fitted;
    } else {
      // as throws when the kind is wrong or an integer does not fit T, so v is assigned only a
      // value that fits.
      v = element->as<T>();
    }
  }

  // Points into the unpacked tree without owning it, so the tree must outlive the Reader.
  const msgpack::object* _value;
  bool _record = false;
  uint32_t _index = 0;
};

}  // namespace

std::string EncodeMsgPackRecord(Describable& record) {
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> pk(buffer);
  Writer(pk).WriteRecord(record);
  // The length is passed along because the bytes may contain zeros, which would cut short a string
  // built from the pointer alone.
  return std::string(buffer.data(), buffer.size());
}

std::string DecodeMsgPackRecord(std::string_view bytes, Describable& record) {
  try {
    if (bytes.empty()) return "no value";
    std::size_t offset = 0;
    // Every element takes at least a byte, so no count may pass the file's size: a damaged header that claims
    // four billion elements would otherwise be allocated before anything is read.
    const auto most = static_cast<std::size_t>(std::min<uint64_t>(bytes.size(), 0xffffffffu));
    // The first five limits bound arrays, maps, strings, binary and extension data, and 64 bounds
    // the nesting. Going past one makes unpack throw, which ends in the catch below: in a file of
    // 20 bytes, an array header claiming 21 elements is already refused.
    const msgpack::unpack_limit limit(most, most, most, most, most, 64);
    // The handle owns the tree that the Readers point into and must stay alive until ReadRecord
    // returns.
    msgpack::object_handle handle = msgpack::unpack(bytes.data(), bytes.size(), offset, nullptr, nullptr, limit);
    if (handle.get().type == msgpack::type::NIL) return "nil record";
    Reader::ReadRecord(handle.get(), record);
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace bw
