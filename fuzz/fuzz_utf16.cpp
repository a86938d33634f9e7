// The UTF-16 codec: decoding is exact (what decodes encodes back to the same
// bytes) and so is encoding of valid UTF-8.
#include "fuzz/fuzz_target.h"
#include "platform/json/utf16.h"

namespace fuzz {

std::vector<Seed> Seeds() {
  using platform::json::EncodeUtf16Le;
  return {{"ascii", Bytes(EncodeUtf16Le("{\"configs\": {}}"))},
          {"pairs", Bytes(EncodeUtf16Le("\xF0\x9F\x98\x80 \xE2\x82\xAC \xC3\xA9"))},
          {"lone-high", std::string("\x3D\xD8\x41\x00", 4)},
          {"odd", std::string("A", 1)}};
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform::json;
  if (auto text = TryDecodeUtf16Le({data, size})) {
    const auto again = EncodeUtf16Le(*text);
    fuzz::Check(again == std::vector<std::uint8_t>(data, data + size), "decoded UTF-16 encodes back to its bytes");
  }
  try {
    const auto units = EncodeUtf16Le(fuzz::Text(data, size));
    fuzz::Check(DecodeUtf16Le(units) == fuzz::Text(data, size), "encoded UTF-8 decodes back to itself");
  } catch (const Utf16Error&) {
  }
  return 0;
}
