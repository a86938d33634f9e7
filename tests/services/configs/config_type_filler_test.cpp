/*
 * Checks how ConfigTypeFiller fills an object from config texts. The object declares its
 * properties with keys, and for each one the filler gets a text through the applier, primary
 * source first and secondary on failure, and parses it into the member. Property post-processors
 * then run by priority, followed by the object's own PostProcess. A property that fails is logged
 * and keeps its value without stopping the others, whereas an exception from PostProcess reaches
 * the caller.
 */
#include "services/configs/fill/config_type_filler.h"

#include <gtest/gtest.h>

#include "dictionary_provider.h"
#include "log_capture.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/type_registry.h"
#include "services/configs/fill/configurable_provider.h"

namespace Cadmora::Configs {
namespace {

using platform::LogLevel;

enum class Difficulty { Easy, Hard };
VANTRELS_ENUM_NAMES(Difficulty, {{Difficulty::Easy, "Easy"}, {Difficulty::Hard, "Hard"}});

// The defaults differ from zero and empty, so a member missing from the JSON can be told from one
// that was reset.
struct Reward : platform::reflect::Reflectable {
  int coins = 10;
  std::string label = "default";
  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("coins", coins);
    r.Field("label", label);
  }
};

struct Bonus : platform::reflect::Reflectable {
  int amount = 1;
  void Reflect(platform::reflect::Reflector& r) override { r.Field("amount", amount); }
};
struct DoubleBonus : Bonus {
  int factor = 2;
  void Reflect(platform::reflect::Reflector& r) override {
    // The base fields must be reflected here too, or "amount" would not be readable through a
    // DoubleBonus.
    Bonus::Reflect(r);
    r.Field("factor", factor);
  }
};
VANTRELS_REGISTER_AS(Bonus, void, "ConfigsTestBonus").Library("Tests.Configs");
// The registered name is what "$type" in the JSON refers to, and the registered base is what lets
// a DoubleBonus stand in a Bonus pointer.
VANTRELS_REGISTER_AS(DoubleBonus, Bonus, "ConfigsTestDoubleBonus").Library("Tests.Configs");

struct Level : platform::reflect::Reflectable {
  int id = 0;
  Difficulty difficulty = Difficulty::Easy;
  std::shared_ptr<Bonus> bonus;
  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("id", id);
    r.Field("difficulty", difficulty);
    r.Field("bonus", bonus);
  }
};

// Records the order in which post-processors ran.
std::vector<std::string>& ProcessedOrder() {
  static std::vector<std::string> order;
  return order;
}
struct RecordingPostProcessor : IConfigPostProcessor {
  void Process(AutoConfigurable&, const ConfigPropertyInfo& property) override {
    ProcessedOrder().push_back(property.Name);
  }
};
struct FailingPostProcessor : IConfigPostProcessor {
  void Process(AutoConfigurable&, const ConfigPropertyInfo& property) override {
    // The entry is written before the throw, so "!" marks a processor that ran and failed.
    ProcessedOrder().push_back(property.Name + "!");
    throw std::runtime_error("post-processor failed");
  }
};
// Deliberately unrelated to IConfigPostProcessor, to provoke the subtype error.
struct NotAPostProcessor {};
VANTRELS_REGISTER_AS(RecordingPostProcessor, IConfigPostProcessor, "ConfigsTestRecordingPostProcessor")
    .Library("Tests.Configs");
VANTRELS_REGISTER_AS(FailingPostProcessor, IConfigPostProcessor, "ConfigsTestFailingPostProcessor")
    .Library("Tests.Configs");

class Tuning : public AutoConfigurable, public IPostProcessable {
 public:
  int Coins = 7;
  Reward Prize;
  std::vector<Level> Levels;
  std::string Untouched = "kept";
  int postProcessed = 0;
  bool failPostProcess = false;

  void DeclareConfigProperties(ConfigProperties& p) override {
    p.Json("Coins", Coins, {.Key = "coins"});
    p.Json("Prize", Prize, {.Key = "prize"});
    // With IsMultiConfig the key is a prefix, and the arrays of all matching keys are merged into
    // one list.
    p.Json("Levels", Levels, {.Key = "level_", .IsMultiConfig = true});
  }
  void PostProcess() override {
    ++postProcessed;
    if (failPostProcess) throw std::runtime_error("post-process failed");
  }
};

class ConfigTypeFillerTest : public ::testing::Test {
 protected:
  ConfigTypeFillerTest() {
    primary = std::make_shared<testing::DictionaryProvider>();
    secondary = std::make_shared<testing::DictionaryProvider>();
    auto applier = std::make_shared<BackedUpConfigApplier>();
    applier->Primary = primary;
    applier->Secondary = secondary;
    auto factory = std::make_shared<ConfigPropertyFillerFactory>();
    factory->ConfigApplier = applier;
    factory->Parser = std::make_shared<Parser>();
    filler.FillerFactory = factory;
    filler.PostProcessorsFactory = std::make_shared<PostProcessorsFactory>();
    ProcessedOrder().clear();
  }

  testing::LogCapture log;
  std::shared_ptr<testing::DictionaryProvider> primary;
  std::shared_ptr<testing::DictionaryProvider> secondary;
  ConfigTypeFiller filler;
};

TEST_F(ConfigTypeFillerTest, FillsEveryPropertyFromItsKey) {
  // The two level arrays hold one item each and merge into two levels. The prize has an unknown
  // member "extra", which must pass without an error.
  primary->table = {
      {"coins", "42"},
      {"prize", R"({"label": "gold", "extra": 1})"},
      {"level_1", R"([{"id": 1, "difficulty": "Hard", "bonus": {"$type": "ConfigsTestDoubleBonus", "factor": 3}}])"},
      {"level_2", R"([{"id": 2, "difficulty": null, "bonus": null}])"}};
  auto tuning = std::make_shared<Tuning>();

  filler.Fill(tuning);

  EXPECT_EQ(tuning->Coins, 42);
  EXPECT_EQ(tuning->Prize.label, "gold");
  EXPECT_EQ(tuning->Prize.coins, 10);  // absent: the default of a fresh value
  ASSERT_EQ(tuning->Levels.size(), 2u);
  EXPECT_EQ(tuning->Levels[0].difficulty, Difficulty::Hard);
  auto bonus = std::dynamic_pointer_cast<DoubleBonus>(tuning->Levels[0].bonus);
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->factor, 3);
  EXPECT_EQ(bonus->amount, 1);
  EXPECT_EQ(tuning->Levels[1].difficulty, Difficulty::Easy);  // null ignored
  EXPECT_EQ(tuning->Levels[1].bonus, nullptr);
  EXPECT_EQ(tuning->postProcessed, 1);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  // The secondary source is not even asked when the primary serves every property.
  EXPECT_EQ(secondary->lookups, 0);
}

TEST_F(ConfigTypeFillerTest, AMissingKeyKeepsTheValueLogsBothErrorsAndTheOthersStillFill) {
  primary->table = {{"prize", R"({"coins": 3})"}};
  auto tuning = std::make_shared<Tuning>();

  filler.Fill(tuning);

  EXPECT_EQ(tuning->Coins, 7);
  EXPECT_EQ(tuning->Prize.coins, 3);
  const auto errors = log.Texts(LogLevel::Error);
  // Both errors belong to coins. The prefix "level_" matches nothing either, yet adds no error of
  // its own.
  ASSERT_EQ(errors.size(), 2u);
  // A result of 0 from rfind with position 0 means that the message starts with this text; what
  // follows it is left open.
  EXPECT_EQ(errors[0].rfind("Exception while applying primary config values for key coins, mc: False:\r\n", 0), 0u);
  EXPECT_EQ(errors[1].rfind("Exception while applying secondary (!!!) config values for key coins, mc: False:\r\n", 0),
            0u);
  const auto exceptions = log.Texts(LogLevel::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].find("No such key in ConfigFetcher: coins. The property will be unassigned."),
            std::string::npos);
}

TEST_F(ConfigTypeFillerTest, TheSecondarySourceServesWhenThePrimaryFails) {
  // The key exists here but its text does not parse, so a failed parse leads to the secondary
  // source just as a missing key does.
  primary->table = {{"coins", "not json"}};
  secondary->table = {{"coins", "5"}};
  auto tuning = std::make_shared<Tuning>();

  filler.Fill(tuning);

  EXPECT_EQ(tuning->Coins, 5);
  EXPECT_EQ(log.Count("Exception while applying primary config values for key coins"), 1u);
  EXPECT_EQ(log.Count("secondary (!!!) config values for key coins"), 0u);
}

TEST_F(ConfigTypeFillerTest, AnUnparsableTextIsReportedAsAFailedFill) {
  // The text is valid JSON but a string, which cannot become an int. Both sources hold it, so the
  // fallback fails as well and the old value 7 remains.
  primary->table = {{"coins", "\"many\""}};
  secondary->table = primary->table;
  auto tuning = std::make_shared<Tuning>();
  filler.Fill(tuning);
  EXPECT_EQ(tuning->Coins, 7);
  EXPECT_TRUE(log.Contains("Failed to fill property with key \"coins\". The property will be unassigned."));
}

class PostProcessed : public AutoConfigurable {
 public:
  int A = 0, B = 0, C = 0, D = 0;
  void DeclareConfigProperties(ConfigProperties& p) override {
    p.Json("A", A, {.PostProcessor = typeid(RecordingPostProcessor)});
    // B and C share priority 5, so their order of declaration decides between them.
    p.Json("B", B, {.Priority = 5, .PostProcessor = typeid(FailingPostProcessor)});
    p.Json("C", C, {.Priority = 5, .PostProcessor = typeid(RecordingPostProcessor)});
    p.Json("D", D, {.Priority = 3, .PostProcessor = typeid(NotAPostProcessor)});
  }
};

TEST_F(ConfigTypeFillerTest, PostProcessorsRunByPriorityAndAFailureDoesNotStopTheNext) {
  primary->table = {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}};  // keys default to the names
  auto object = std::make_shared<PostProcessed>();

  filler.Fill(object);

  // D is filled before its unsuitable post-processor is rejected, so the value stays.
  EXPECT_EQ(object->D, 4);
  // Higher priorities run first: B fails with 5, C follows with 5, D with 3 leaves no entry, and A
  // comes last with the default priority.
  EXPECT_EQ(ProcessedOrder(), (std::vector<std::string>{"B!", "C", "A"}));
  EXPECT_TRUE(log.Contains("post-processor failed"));
  EXPECT_TRUE(log.Contains("Argument should be a subtype of IConfigPostProcessor"));
}

class WithPlainProperty : public AutoConfigurable {
 public:
  int Plain = 1, Json = 1;
  void DeclareConfigProperties(ConfigProperties& p) override {
    p.Plain("Plain", Plain);
    p.Json("Json", Json);
  }
};

TEST_F(ConfigTypeFillerTest, APropertyWithoutAJsonFillerIsLoggedAndSkipped) {
  primary->table = {{"Plain", "2"}, {"Json", "2"}};
  auto object = std::make_shared<WithPlainProperty>();
  filler.Fill(object);
  // Plain is declared without a JSON filler, so it keeps 1 even though the provider has a text for
  // its key.
  EXPECT_EQ(object->Plain, 1);
  EXPECT_EQ(object->Json, 2);
  EXPECT_TRUE(log.Contains("Property info is of unknown type"));
}

TEST_F(ConfigTypeFillerTest, AFailingPostProcessPropagates) {
  auto tuning = std::make_shared<Tuning>();
  tuning->failPostProcess = true;
  // The sources are empty, so this also shows that PostProcess runs after properties have failed
  // to fill.
  EXPECT_THROW(filler.Fill(tuning), std::runtime_error);
}

TEST_F(ConfigTypeFillerTest, AMissingObjectFails) {
  try {
    filler.Fill(nullptr);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "Value cannot be null. (Parameter 'classToBeFilled')");
  }
}

TEST(ConfigPropertyFillerFactoryTest, RefusesAPropertyWithoutTheMarker) {
  ConfigPropertyFillerFactory factory;
  // A default-constructed info carries no attribute, and the factory refuses it by name.
  ConfigPropertyInfo bare;
  bare.Name = "Bare";
  try {
    factory.CreateFillerFor(bare);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Bare property doesn't have attribute ConfigProperty");
  }
}

TEST(ConfigPropertyFillerTest, RefusesToRunWithoutAParser) {
  ConfigPropertyInfo info{"X", typeid(int), ConfigPropertyAttribute{}, ConfigPropertyKind::Json, {}};
  // The info has its marker, so the factory creates a filler, but without a parser to give it. The
  // fault appears only when Fill runs.
  auto filler = ConfigPropertyFillerFactory().CreateFillerFor(info);
  Tuning tuning;
  try {
    filler->Fill(&tuning, &info, "x", false);
    FAIL();
  } catch (const WrappedException& e) {
    // The cause is looked up in the inner exception, since the filler wraps what goes wrong during
    // a fill.
    EXPECT_NE(DescribeException(e.inner()).find("Parser is null. Property filler wasn't initialized properly"),
              std::string::npos);
  }
  // Null arguments are reported directly as ArgumentNullException, ahead of the missing parser.
  EXPECT_THROW(filler->Fill(nullptr, &info, "x", false), ArgumentNullException);
  EXPECT_THROW(filler->Fill(&tuning, nullptr, "x", false), ArgumentNullException);
}

TEST(ConfigurableProviderTest, KeepsOneObjectPerExactType) {
  ConfigurableProvider provider;
  auto first = std::make_shared<Tuning>();
  provider.AddObjectToConfigure(first);
  // A second Tuning is ignored and the first stays, as listed[0] shows; PostProcessed is another
  // type and gets its own entry.
  provider.AddObjectToConfigure(std::make_shared<Tuning>());
  provider.AddObjectToConfigure(std::make_shared<PostProcessed>());
  auto listed = provider.Configurables();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], first);
  listed.clear();
  EXPECT_EQ(provider.Configurables().size(), 2u);  // a copy
}

}  // namespace
}  // namespace Cadmora::Configs
