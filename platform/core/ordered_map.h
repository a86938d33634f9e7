#pragma once
// OrderedMap<K, V>: a map that iterates in insertion order, for the places where the
// order is part of a format or an output (it keeps the order after removals too). Backed by a vector of pairs with
// linear lookup: the maps this serves hold a handful to a few dozen entries, where a scan beats hashing and keeps the
// code small. nlohmann::ordered_map is the same idea but is tied to the JSON library's needs.
//
// Keys must not be changed through iterators (the pairs are not const-keyed so that
// erase can shift them).
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {

namespace ordered_map_detail {
// A lookup key Q works when a stored key compares equal to it (std::string against
// std::string_view or a literal), so lookups need not build a K.
template <class Q, class K>
concept ComparableKey = requires(const K& k, const Q& q) {
  { k == q } -> std::convertible_to<bool>;
};
}  // namespace ordered_map_detail

template <class K, class V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> items) {
    for (const auto& item : items) insert_or_assign(item.first, item.second);
  }

  template <ordered_map_detail::ComparableKey<K> Q>
  iterator find(const Q& key) {
    return std::find_if(items_.begin(), items_.end(), [&](const value_type& item) { return item.first == key; });
  }
  template <ordered_map_detail::ComparableKey<K> Q>
  const_iterator find(const Q& key) const {
    return std::find_if(items_.begin(), items_.end(), [&](const value_type& item) { return item.first == key; });
  }
  template <ordered_map_detail::ComparableKey<K> Q>
  bool contains(const Q& key) const {
    return find(key) != end();
  }
  // The value, or nullptr when the key is absent (a TryGetValue).
  template <ordered_map_detail::ComparableKey<K> Q>
  V* get(const Q& key) {
    auto it = find(key);
    return it == end() ? nullptr : &it->second;
  }
  template <ordered_map_detail::ComparableKey<K> Q>
  const V* get(const Q& key) const {
    auto it = find(key);
    return it == end() ? nullptr : &it->second;
  }
  // Throws std::out_of_range when the key is absent, as a checked indexer does.
  template <ordered_map_detail::ComparableKey<K> Q>
  V& at(const Q& key) {
    if (V* value = get(key)) return *value;
    throw std::out_of_range("The given key was not present in the dictionary.");
  }
  template <ordered_map_detail::ComparableKey<K> Q>
  const V& at(const Q& key) const {
    if (const V* value = get(key)) return *value;
    throw std::out_of_range("The given key was not present in the dictionary.");
  }

  // Inserts a default value at the end when the key is absent.
  V& operator[](const K& key) {
    auto it = find(key);
    if (it != end()) return it->second;
    items_.emplace_back(key, V{});
    return items_.back().second;
  }

  // A new key goes to the end; an existing key keeps its place and takes the value.
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    auto it = find(key);
    if (it != end()) {
      it->second = std::forward<M>(value);
      return {it, false};
    }
    items_.emplace_back(key, std::forward<M>(value));
    return {std::prev(items_.end()), true};
  }
  // Inserts only when the key is absent.
  template <class... A>
  std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
    auto it = find(key);
    if (it != end()) return {it, false};
    items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                        std::forward_as_tuple(std::forward<A>(args)...));
    return {std::prev(items_.end()), true};
  }
  std::pair<iterator, bool> insert(const value_type& item) { return try_emplace(item.first, item.second); }

  // Removes the key, keeping the order of the others; returns how many were removed.
  template <ordered_map_detail::ComparableKey<K> Q>
  std::size_t erase(const Q& key) {
    auto it = find(key);
    if (it == end()) return 0;
    items_.erase(it);
    return 1;
  }
  iterator erase(const_iterator it) { return items_.erase(it); }

  void clear() { items_.clear(); }
  void reserve(std::size_t n) { items_.reserve(n); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  bool operator==(const OrderedMap&) const = default;  // same pairs in the same order

 private:
  std::vector<value_type> items_;
};

}  // namespace platform
