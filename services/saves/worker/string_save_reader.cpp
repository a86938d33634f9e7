/*
 * Decodes a save carried in the key as Base64 text. Whitespace is stripped, then each group of
 * four characters becomes 24 bits and up to three bytes; bad input throws, so no partial result
 * gets out.
 */
#include "services/saves/worker/string_save_reader.h"

#include <stdexcept>

#include "services/saves/worker/safe_file_commit.h"

namespace Cadmora::Saves::Worker {

Bytes DecodeBase64(const std::string& text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string clean;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') clean += c;
  if (clean.size() % 4 != 0) throw std::invalid_argument("The input is not a valid Base-64 string");
  Bytes out;
  for (size_t i = 0; i < clean.size(); i += 4) {
    int v[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      char c = clean[i + k];
      // Padding counts only in the last two places of the final group. Elsewhere '=' gets -1 from
      // value() and throws, as does a character after padding.
      if (c == '=' && i + 4 == clean.size() && k >= 2) {
        v[k] = 0;
        ++padding;
      } else {
        if (padding > 0 || (v[k] = value(c)) < 0)
          throw std::invalid_argument("The input is not a valid Base-64 string");
      }
    }
    // "TWE=" gives 19, 22, 4, 0, so 0x4D6100; one padding sign leaves the bytes 4D 61.
    unsigned triple = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
    out.push_back(static_cast<std::uint8_t>(triple >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(triple >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(triple));
  }
  return out;
}

std::optional<Bytes> StringSaveReader::Read(const Key& key) {
  if (!key) throw ArgumentError("key");
  return DecodeBase64(*key);
}

}  // namespace Cadmora::Saves::Worker
