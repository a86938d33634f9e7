#pragma once
// Name tables for enumerations, registered once per enum, so that enums are
// written and read as their member names.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/concat.h"

namespace platform::reflect {

template <class E>
struct EnumNames {
  // Filled by VANTRELS_ENUM_NAMES; empty for an enum without a table (read and written as numbers).
  static std::vector<std::pair<E, std::string>>& Table() {
    static std::vector<std::pair<E, std::string>> table;
    return table;
  }
  static std::optional<std::string> NameOf(E value) {
    for (auto& [v, n] : Table())
      if (v == value) return n;
    return std::nullopt;
  }
  static std::optional<E> Parse(std::string_view name) {
    for (auto& [v, n] : Table())
      if (n == name) return v;
    return std::nullopt;
  }
};

template <class E>
struct EnumRegistrar {
  EnumRegistrar(std::initializer_list<std::pair<E, const char*>> names) {
    auto& table = EnumNames<E>::Table();
    for (auto& [v, n] : names) table.emplace_back(v, n);
  }
};

// Text form of an enum value: its name, or its number when it has none.
template <class E>
std::string EnumToString(E value) {
  if (auto name = EnumNames<E>::NameOf(value)) return *name;
  return std::to_string(static_cast<long long>(value));
}

}  // namespace platform::reflect

// In one source file: VANTRELS_ENUM_NAMES(Priority, {{Priority::Highest, "Highest"}, ...});
#define VANTRELS_ENUM_NAMES(E, ...) \
  static const ::platform::reflect::EnumRegistrar<E> VANTRELS_CONCAT(vantrels_enum_names_, __COUNTER__)(__VA_ARGS__)
