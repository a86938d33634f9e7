// Rich text and input interaction strings: the two small languages of the UI and
// input assets. Runs only ever drop tags, never add text; interactions parse or
// give their error, and a parsed one runs through a press and a release.
#include "fuzz/fuzz_target.h"
#include "platform/input/interaction.h"
#include "platform/ui/rich_text.h"

namespace fuzz {

std::vector<Seed> Seeds() {
  std::string opens, closes;
  for (int i = 0; i < 500; ++i) opens += "<b>";
  for (int i = 0; i < 500; ++i) closes += "</i>";
  return {{"tags", "<color=red>Debug:</color> <b>bold <i>both</i></b> <color=#FF000080>x</color> <COLOR='lime'>y"},
          {"tag-runs", opens + "x" + closes},
          {"lonely-brackets", std::string(4000, '<')},
          {"interactions", "Tap,Hold(duration=0.6),Press(behavior=2,pressPoint=0.5)"}};
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const platform::Color base{0.5f, 0.5f, 0.5f, 1.0f};
  std::size_t shown = 0;
  const auto runs = platform::ui::ParseRichText(text, base);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    fuzz::Check(!runs[i].text.empty(), "no empty run");
    if (i > 0) {
      const auto& a = runs[i - 1];
      const auto& b = runs[i];
      fuzz::Check(!(a.color == b.color && a.bold == b.bold && a.italic == b.italic), "runs of one style are merged");
    }
    shown += runs[i].text.size();
  }
  fuzz::Check(shown <= text.size(), "tags are only ever removed");

  using namespace platform::input;
  try {
    for (const auto& spec : ParseInteractions(text)) {
      InteractionRunner runner(spec, InputActionType::Button);
      auto emit = [](InputActionPhase, double) {};
      runner.OnChange({1.0f, 0.0f}, 0.0, emit);
      runner.OnTime(0.3, emit);
      runner.OnChange({0.0f, 0.0f}, 0.5, emit);
      runner.OnTime(2.0, emit);
    }
  } catch (const InputAssetError&) {
  }
  return 0;
}
