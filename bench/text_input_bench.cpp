// Readers of outside text at the size a hostile file reaches: 100 KB of rich-text
// tags must parse in well under 5 ms (linear: it took seconds when each '<' looked
// ahead to the end), and the JSON text reader must stay linear in the members of one
// object (the library's ordered object alone takes tens of seconds for 1 MB), and
// so must the configuration cache built from it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/json/json_text.h"
#include "platform/ui/rich_text.h"
#include "services/configs/cache/cache_save.h"

namespace {

constexpr std::size_t k100KB = 100 * 1024;

std::string Repeat(const std::string& piece, std::size_t size) {
  std::string out;
  while (out.size() + piece.size() <= size) out += piece;
  return out;
}

void RichText(benchmark::State& state, const std::string& text) {
  const platform::Color base{1, 1, 1, 1};
  for (auto _ : state) benchmark::DoNotOptimize(platform::ui::ParseRichText(text, base));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_RichText100KBOfTags(benchmark::State& state) {
  RichText(state, Repeat("<color=red>ab</color><b>c<i>d</i></b><color=#00FF0080>e</color>", k100KB));
}
void BM_RichText100KBOfOpeningBrackets(benchmark::State& state) { RichText(state, std::string(k100KB, '<')); }
void BM_RichText100KBOfUnclosableTags(benchmark::State& state) {
  RichText(state, Repeat("<b>", k100KB / 2) + Repeat("</i>", k100KB / 2));
}
void BM_RichText100KBOfNearlyTags(benchmark::State& state) { RichText(state, Repeat("<color=lightblue", k100KB)); }

void BM_JsonTextObjectOf1MBOfMembers(benchmark::State& state) {
  std::string text = "{";
  for (int i = 0; text.size() < 1024 * 1024; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  text += "}";
  for (auto _ : state) benchmark::DoNotOptimize(platform::json::ParseJsonText(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// "cache.dat" of 1 MB of small entries, from its text to the cache's map.
void BM_CacheTextOf1MBOfEntries(benchmark::State& state) {
  std::string text = "{\"configs\": {";
  for (int i = 0; text.size() < 1024 * 1024; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{}";
  text += "}}";
  for (auto _ : state)
    benchmark::DoNotOptimize(Cadmora::Configs::CacheSaveFromJson(platform::json::ParseJsonText(text)));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_CacheTextOf1MBOfEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichText100KBOfTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichText100KBOfOpeningBrackets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichText100KBOfUnclosableTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RichText100KBOfNearlyTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonTextObjectOf1MBOfMembers)->Unit(benchmark::kMillisecond);
