/*
 * Hashes a name byte by byte through a 256-entry table.
 */
#include "platform/anim/animator_hash.h"

#include <array>
#include <cstdint>

namespace platform::anim {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

// Built at compile time, so it is ready for statics that hash their names during start-up.
constexpr auto kTable = MakeTable();

}  // namespace

int StringToHash(std::string_view name) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : name) crc = kTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
  // Hashes with the top bit set come out negative, so a negative id is valid.
  return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

}  // namespace platform::anim
