/*
 * Pins down the behaviour of a map that iterates in the order its keys were first inserted. Most
 * checks compare the key sequence after a change, since a map with the right contents but the
 * wrong order must fail. The rest cover lookups of absent keys, insertions that must not
 * overwrite, and equality.
 */
#include "platform/core/ordered_map.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using platform::OrderedMap;

namespace {

// Returns the keys in iteration order, so one comparison checks both contents and order.
std::vector<std::string> Keys(const OrderedMap<std::string, int>& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(OrderedMap, IteratesInInsertionOrder) {
  OrderedMap<std::string, int> map;
  // The keys go in out of alphabetical order, so a sorted map would give alpha, mid, zeta and
  // fail.
  map["zeta"] = 1;
  map.insert_or_assign("alpha", 2);
  map["mid"] = 3;
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta", "alpha", "mid"}));
}

TEST(OrderedMap, AssigningAnExistingKeyKeepsItsPlace) {
  OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}};
  auto [it, inserted] = map.insert_or_assign("a", 10);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(it->second, 10);
  map["b"] = 20;
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(map.at("a"), 10);
  EXPECT_EQ(map.size(), 3u);
}

TEST(OrderedMap, EraseKeepsTheOrderOfTheRest) {
  OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}};
  EXPECT_EQ(map.erase("b"), 1u);
  EXPECT_EQ(map.erase("b"), 0u);
  // An erased key has lost its place: inserted again, it goes to the end.
  map["b"] = 4;
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c", "b"}));
  map.erase(map.find("a"));
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "b"}));
}

TEST(OrderedMap, LookupsFindContainGetAndAt) {
  OrderedMap<std::string, int> map{{"a", 1}};
  EXPECT_TRUE(map.contains("a"));
  // A string_view finds a std::string key without the caller building a string.
  EXPECT_TRUE(map.contains(std::string_view("a")));
  EXPECT_FALSE(map.contains("z"));
  EXPECT_EQ(map.find("z"), map.end());
  ASSERT_NE(map.get("a"), nullptr);
  EXPECT_EQ(*map.get("a"), 1);
  EXPECT_EQ(map.get("z"), nullptr);
  EXPECT_THROW(map.at("z"), std::out_of_range);
  const auto& constMap = map;
  EXPECT_EQ(constMap.at("a"), 1);
  EXPECT_EQ(map["new"], 0);  // operator[] inserts a default
  // The two entries are "a" and "new"; the failed lookups of "z" added nothing.
  EXPECT_EQ(map.size(), 2u);
}

TEST(OrderedMap, TryEmplaceDoesNotOverwrite) {
  OrderedMap<int, std::string> map;
  EXPECT_TRUE(map.try_emplace(1, "one").second);
  EXPECT_FALSE(map.try_emplace(1, "uno").second);
  // A plain insert also leaves the value of an existing key alone.
  EXPECT_FALSE(map.insert({1, "ein"}).second);
  EXPECT_EQ(map.at(1), "one");
}

TEST(OrderedMap, EqualityIsOrderSensitive) {
  OrderedMap<std::string, int> ab{{"a", 1}, {"b", 2}};
  OrderedMap<std::string, int> ba{{"b", 2}, {"a", 1}};
  // Both maps hold the same pairs, so only their order makes them unequal.
  EXPECT_NE(ab, ba);
  EXPECT_EQ(ab, (OrderedMap<std::string, int>{{"a", 1}, {"b", 2}}));
  ab.clear();
  EXPECT_TRUE(ab.empty());
}

}  // namespace
