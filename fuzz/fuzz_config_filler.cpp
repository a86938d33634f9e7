// The configuration filler: one text from outside filled into properties of every
// kind of value the codecs read (numbers, texts, enumerations, nested values,
// lists, maps, polymorphic values by "$type"), and split from its metadata as the
// cache does. A bad text keeps the property's value and logs; nothing crashes.
#include "fuzz/fuzz_target.h"
#include "platform/core/ordered_map.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/type_registry.h"
#include "services/configs/cache/meta_extractor.h"
#include "services/configs/config_errors.h"
#include "services/configs/fetch/config_provider.h"
#include "services/configs/fill/config_type_filler.h"

namespace {

using namespace Cadmora::Configs;

enum class FuzzMode { Calm, Wild };

// Held through a shared_ptr to this base, so "$type" in the text can choose the derived type.
struct FuzzBonus : platform::reflect::Reflectable {
  int amount = 1;
  void Reflect(platform::reflect::Reflector& r) override { r.Field("amount", amount); }
};
struct FuzzDoubleBonus : FuzzBonus {
  double factor = 2;
  void Reflect(platform::reflect::Reflector& r) override {
    // The base fields go first, so a FuzzDoubleBonus reads `amount` as well as `factor`.
    FuzzBonus::Reflect(r);
    r.Field("factor", factor);
  }
};

// Serves both as a single property and as a list element, so the same fields are reached through
// an object and through an array.
struct FuzzLevel : platform::reflect::Reflectable {
  int id = 0;
  std::string name;
  FuzzMode mode = FuzzMode::Calm;
  std::shared_ptr<FuzzBonus> bonus;
  std::vector<float> weights;
  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("id", id);
    r.Field("name", name);
    r.Field("mode", mode);
    r.Field("bonus", bonus);
    r.Field("weights", weights);
  }
};

// All six properties name the same key, so each input is tried as a number, an object, a list, two
// kinds of map and a polymorphic pointer. A text that suits one is usually wrong for others: 42
// fits Coins but not Levels, so one run covers both success and failure.
class FuzzTuning : public AutoConfigurable {
 public:
  int Coins = 0;
  FuzzLevel Level;
  std::vector<FuzzLevel> Levels;
  std::map<std::string, double> Prices;
  // Keys have to be converted from JSON text to int: in the "map" seed "1" and "2" can be, "x"
  // cannot.
  platform::OrderedMap<int, std::string> Names;
  std::shared_ptr<FuzzBonus> Bonus;
  void DeclareConfigProperties(ConfigProperties& p) override {
    p.Json("Coins", Coins, {.Key = "text"});
    p.Json("Level", Level, {.Key = "text"});
    p.Json("Levels", Levels, {.Key = "text"});
    p.Json("Prices", Prices, {.Key = "text"});
    p.Json("Names", Names, {.Key = "text"});
    p.Json("Bonus", Bonus, {.Key = "text"});
  }
};

// Every key gives the fuzzer's text; the built-in source has nothing.
struct OneText final : IConfigProvider {
  std::string text;
  bool has = true;
  std::string GetConfigOf(std::string_view key) override {
    // A source reports a key it lacks by throwing, not by returning an empty text.
    if (!has) throw KeyNotFoundException("Config of " + std::string(key) + " wasn't found.");
    return text;
  }
  std::string GetMultiConfigOf(std::string_view key) override { return GetConfigOf(key); }
};

// Wires the filler by hand over two sources. `primary` stays a member so that each run can replace
// its text without rebuilding the rest.
struct Filler {
  std::shared_ptr<OneText> primary = std::make_shared<OneText>();
  ConfigTypeFiller filler;
  Filler() {
    auto secondary = std::make_shared<OneText>();
    // With nothing in the secondary source, a text refused from the primary has no fallback, which
    // drives the path where both sources fail.
    secondary->has = false;
    auto applier = std::make_shared<BackedUpConfigApplier>();
    applier->Primary = primary;
    applier->Secondary = secondary;
    auto factory = std::make_shared<ConfigPropertyFillerFactory>();
    factory->ConfigApplier = applier;
    factory->Parser = std::make_shared<Parser>();
    filler.FillerFactory = factory;
    filler.PostProcessorsFactory = std::make_shared<PostProcessorsFactory>();
  }
};

Filler& TheFiller() {
  // Built once per process and never deleted; between inputs only the primary's text changes.
  static Filler* filler = new Filler();
  return *filler;
}

}  // namespace

// These are the spellings the JSON must use, such as "Wild" for `mode` and "FuzzDoubleBonus" for
// "$type". The second type registration names FuzzBonus as its base, tying it to the pointer type
// of the `bonus` fields.
VANTRELS_ENUM_NAMES(FuzzMode, {{FuzzMode::Calm, "Calm"}, {FuzzMode::Wild, "Wild"}});
VANTRELS_REGISTER_AS(FuzzBonus, void, "FuzzBonus").Library("Fuzz");
VANTRELS_REGISTER_AS(FuzzDoubleBonus, FuzzBonus, "FuzzDoubleBonus").Library("Fuzz");

namespace fuzz {

std::vector<Seed> Seeds() {
  // Builds 200 null members, n0 to n199, ahead of a single real one, `id`.
  std::string nulls = "{";
  for (int i = 0; i < 200; ++i) nulls += "\"n" + std::to_string(i) + "\": null, ";
  nulls += "\"id\": 1}";
  return {
      {"level",
       R"({"id": 3, "name": "a\r\nb", "mode": "Wild", "bonus": {"$type": "FuzzDoubleBonus", "factor": 3}, "weights": [0.5, 1]})"},
      {"levels", R"([{"id": 1, "mode": null}, {"bonus": null}, {"weights": []}])"},
      {"map", R"({"1": "one", "2": "two", "x": 3.5})"},
      {"number", "42"},
      {"with-meta", R"({"_meta": {"type": "every_time", "priority": 2, "abTestName": "shop"}, "id": 4})"},
      {"null-members", nulls},
      {"past-depth-limit", "{\"id\": 1, \"x\": " + Brackets(512) + "}"}};
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  auto& filler = TheFiller();
  // Copied into the provider, because the fuzzer's buffer is only valid during this call.
  filler.primary->text = std::string(fuzz::Text(data, size));
  // A new object for each input, so values filled by one run cannot carry over into the next.
  auto tuning = std::make_shared<FuzzTuning>();
  try {
    filler.filler.Fill(tuning);
  } catch (const std::exception&) {
    // Both sources failing rethrows; the module logs that and goes on.
  }
  // A separate try, so the metadata split still sees the text when Fill has thrown.
  try {
    MetaExtractor().SplitConfig(filler.primary->text);
  } catch (const std::exception&) {
  }
  // No result is checked: an input fails only by crashing or by throwing something not derived
  // from std::exception.
  return 0;
}
