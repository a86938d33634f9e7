// The composite formatter over a format string from outside: an error or a text,
// never more than the formatter's cap.
#include "fuzz/fuzz_target.h"
#include "platform/core/format.h"

namespace fuzz {

std::vector<Seed> Seeds() {
  std::string wide;
  while (wide.size() < 4096) wide += "{0,999999}";
  return {{"items", "{0} {1:F2} {2:N1} {3:X2} {4,5} {5,-5}| {{}} {6:D3} {1:0.00} {1:#,##0} {1:E3} {1:P1}"},
          {"wide-items", wide},
          {"precision", "{1:F1000}{1:N1000}"},
          {"custom", "{1:00.##%}{1:'x'0\\#}"},
          {"colour", "<color=#{3:X2}{3:X2}{3:X2}>{2}</color>"}};
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::FormatArg;
  const std::string_view text = fuzz::Text(data, size);
  const FormatArg args[] = {FormatArg(42),     FormatArg(-1234.5678), FormatArg(1e300), FormatArg(std::uint8_t{200}),
                            FormatArg("text"), FormatArg(true),       FormatArg(-7LL),  FormatArg(0.1f),
                            FormatArg('c')};
  try {
    const std::string out = platform::FormatArgs(text, args);
    fuzz::Check(out.size() <= (std::size_t{1} << 20), "a formatted text stays within the cap");
  } catch (const platform::FormatError&) {
  }
  // The same text as one value's specifier, as ToString(spec).
  for (const auto& arg : args) {
    try {
      platform::ToText(arg, text);
    } catch (const platform::FormatError&) {
    }
  }
  return 0;
}
