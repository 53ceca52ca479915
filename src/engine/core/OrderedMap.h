// A string-keyed map that keeps insertion order, as content maps keep their authored order.
#pragma once
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bw {

// Keeps the entries in a vector, in the order their keys were first added, and a hash index from
// each key to its position there. Lookups go through the index, iteration through the vector.
// Entries are added by operator[] and removed only all together by clear, so stored positions stay
// right. Adding a key may reallocate the vector, which ends earlier references and pointers to
// values.
template <class V>
class OrderedMap {
 public:
  V& operator[](const std::string& key) {
    auto it = _index.find(key);
    if (it != _index.end()) return _items[it->second].second;
    // The size before the append is the new entry's position: with two entries stored, the third
    // gets 2.
    _index.emplace(key, _items.size());
    _items.emplace_back(key, V{});
    return _items.back().second;
  }
  const V* Find(const std::string& key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_items[it->second].second;
  }
  V* Find(const std::string& key) {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_items[it->second].second;
  }
  const V& at(const std::string& key) const {
    if (auto* v = Find(key)) return *v;
    throw std::out_of_range("no key " + key);
  }
  bool contains(const std::string& key) const { return _index.count(key) != 0; }
  // Throws std::out_of_range for an absent key.
  size_t IndexOf(const std::string& key) const { return _index.at(key); }
  const std::string& KeyAt(size_t i) const { return _items.at(i).first; }
  V& ValueAt(size_t i) { return _items.at(i).second; }
  size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }
  void clear() {
    _items.clear();
    _index.clear();
  }
  // Callers may change values through these iterators but not keys, since the index would still
  // hold the old one.
  auto begin() { return _items.begin(); }
  auto end() { return _items.end(); }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

 private:
  std::vector<std::pair<std::string, V>> _items;
  std::unordered_map<std::string, size_t> _index;
};

template <class T>
struct IsOrderedMap : std::false_type {};
template <class V>
struct IsOrderedMap<OrderedMap<V>> : std::true_type {};

}  // namespace bw
