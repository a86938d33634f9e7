/*
 * Checks how attacks are put together from authored data: an AttackSetup holds the initial damage,
 * the kinds of the hit and a list of creators, and CreateAttack turns these into an Attack with a
 * hit and freshly made modifiers. The first test loads shipped creator assets and compares the
 * modifiers they make with a table. The rest build setups in code or read one from JSON. A harness
 * is created just in the two tests that load assets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeindex>

#include "gameplay/combat/ticking_modifiers.h"
#include "gameplay/weapons_core/attack_setup.h"
#include "platform/core/resources.h"
#include "platform/reflect/asset_fields.h"
#include "platform/testing/engine_harness.h"

namespace {

using namespace NorwickGames::Vantrels::Weapons;
using namespace NorwickGames::Vantrels::Fighting::Logic;

// One row of expected values: the asset's path, the exact class its creator must make, and that
// effect's numbers. These have to be updated together with the assets.
struct ShippedCreator {
  const char* path;
  std::type_index creates;
  float duration;
  float tickDamage;
  float frequency;
};

TEST(ModifierCreators, TheShippedAssetsCarryTheAuthoredEffects) {
  platform::testing::EngineHarness h;
  const ShippedCreator cases[] = {
      {"Settings/BurningModifierCreator", typeid(BurningAttack), 5.0f, 5.0f, 1.0f},
      {"Settings/ElectricModifierCreator", typeid(ElectricAttack), 2.0f, 1.0f, 3.0f},
      {"Settings/FreezingModifierCreator", typeid(FreezingAttack), 5.0f, 5.0f, 1.0f},
  };
  for (const auto& c : cases) {
    auto creator = platform::Resources::Load<AttackModifierCreator>(c.path);
    ASSERT_NE(creator, nullptr) << c.path;
    auto modifier = creator->CreateModifier();
    ASSERT_NE(modifier, nullptr) << c.path;
    // Dereferencing inside typeid yields the class of the object itself, not the declared pointer
    // type, so a subclass or sibling would not pass.
    EXPECT_EQ(std::type_index(typeid(*modifier)), c.creates) << c.path;
    // Duration, frequency and tick are read through the common ticking base, which lets one loop
    // serve all three effects.
    auto* ticking = dynamic_cast<TickingAttackModifier*>(modifier.get());
    ASSERT_NE(ticking, nullptr) << c.path;
    EXPECT_EQ(ticking->OverallDuration(), c.duration) << c.path;
    EXPECT_EQ(ticking->TicksFrequency(), c.frequency) << c.path;
    // The damage is cast so that it can be compared with the table's float.
    EXPECT_EQ(static_cast<float>(ticking->GetTick().damage), c.tickDamage) << c.path;
  }
  // The shock's damage is fractional in the combat model: the whole number converted.
  auto electric = std::dynamic_pointer_cast<ElectricAttack>(
      platform::Resources::Load<AttackModifierCreator>("Settings/ElectricModifierCreator")->CreateModifier());
  ASSERT_NE(electric, nullptr);
  EXPECT_EQ(electric->TickDamage(), 1.0f);
}

// Fills in the creator it is given and hands back the same pointer, so configured creators can be
// written directly inside a list. It makes no copy.
std::shared_ptr<TickingModifierCreator> Creator(std::shared_ptr<TickingModifierCreator> creator, float duration,
                                                int damage, float frequency) {
  creator->affectDuration = duration;
  creator->tickDamage = damage;
  creator->tickFrequency = frequency;
  return creator;
}

TEST(AttackSetupTest, BuildsTheHitAtThePointWithTheModifiersInArrayOrder) {
  AttackSetup setup;
  setup.initialDamage = 35;
  // These kinds differ on purpose from the creators below: they are carried over as the hit's
  // Types and do not produce modifiers of their own.
  setup.initialAttackModifiers = {AttackModifierType::Burning, AttackModifierType::Explosion};
  setup.attackModifiers = {Creator(std::make_shared<FreezingModifierCreator>(), 3.0f, 2, 4.0f), nullptr,
                           Creator(std::make_shared<ElectricModifierCreator>(), 1.5f, 7, 2.0f)};

  Attack attack = setup.CreateAttack({1, 2, 3}, {0, 0, -1});
  ASSERT_TRUE(attack.InitialAttack.has_value());
  EXPECT_EQ(attack.InitialAttack->damage, 35);
  EXPECT_EQ(attack.InitialAttack->Types, setup.initialAttackModifiers);
  EXPECT_EQ(attack.InitialAttack->point, glm::vec3(1, 2, 3));
  EXPECT_EQ(attack.InitialAttack->direction, glm::vec3(0, 0, -1));
  EXPECT_FALSE(attack.InitialAttack->bulletBody.assigned());

  // The creators sit at array positions 0 and 2 with a null between them. The null is skipped and
  // leaves no gap, so the electric modifier ends up at index 1.
  ASSERT_EQ(attack.Modifiers().size(), 2u) << "a missing creator adds nothing";
  EXPECT_EQ(attack.Modifiers()[0].type, std::type_index(typeid(FreezingAttack)));
  EXPECT_EQ(attack.Modifiers()[1].type, std::type_index(typeid(ElectricAttack)));
  // static_cast does no check at run time; it relies on the entry's recorded type being
  // FreezingAttack, as compared above.
  auto* freezing = static_cast<FreezingAttack*>(attack.Modifiers()[0].modifier.get());
  EXPECT_EQ(freezing->OverallDuration(), 3.0f);
  EXPECT_EQ(freezing->TickDamage(), 2);
  EXPECT_EQ(freezing->TicksFrequency(), 4.0f);
  auto* electric = static_cast<ElectricAttack*>(attack.Modifiers()[1].modifier.get());
  // The creator's tick damage is the whole number 7; the electric modifier holds it as a float,
  // unlike the freezing one with its integer 2.
  EXPECT_EQ(electric->TickDamage(), 7.0f);
}

TEST(AttackSetupTest, EveryCallMakesIndependentObjects) {
  AttackSetup setup;
  setup.initialAttackModifiers = {AttackModifierType::Freezing};
  setup.attackModifiers = {std::make_shared<BurningModifierCreator>()};
  Attack first = setup.CreateAttack({0, 0, 0}, {1, 0, 0});
  Attack second = setup.CreateAttack({5, 0, 0}, {0, 1, 0});
  // Both attacks come from the same creator, so differing pointers show that a modifier is made
  // per call and not shared.
  EXPECT_NE(first.Modifiers()[0].modifier, second.Modifiers()[0].modifier);
  // Changing the first attack's list must reach neither the second attack nor the setup, so both
  // still hold one kind.
  first.InitialAttack->Types.push_back(AttackModifierType::Base);
  EXPECT_EQ(second.InitialAttack->Types.size(), 1u);
  EXPECT_EQ(setup.initialAttackModifiers.size(), 1u) << "the setup keeps its own list";
  EXPECT_EQ(second.InitialAttack->point, glm::vec3(5, 0, 0));
  EXPECT_EQ(first.InitialAttack->damage, 20) << "the default initial damage";

  AttackSetup empty;
  // A setup without creators is valid and gives an attack with no modifiers.
  EXPECT_TRUE(empty.CreateAttack({}, {}).Modifiers().empty());
}

TEST(AttackSetupTest, IsAuthoredWithKindsByNameAndCreatorsByAsset) {
  platform::testing::EngineHarness h;
  AttackSetup setup;
  // Kinds are written by their enumerator names and creators as asset paths, which are resolved to
  // loaded objects while the fields are read.
  platform::reflect::ReadAssetFields(platform::reflect::Json::parse(R"({
      "initialDamage": 12, "initialAttackModifiers": ["Electric"],
      "attackModifiers": [{"$asset": "Settings/ElectricModifierCreator"}, {"$asset": "Settings/BurningModifierCreator"}]})"),
                                     setup, "test setup");
  EXPECT_EQ(setup.initialDamage, 12);
  EXPECT_EQ(setup.initialAttackModifiers, std::vector<AttackModifierType>{AttackModifierType::Electric});
  ASSERT_EQ(setup.attackModifiers.size(), 2u);
  Attack attack = setup.CreateAttack({}, {});
  ASSERT_EQ(attack.Modifiers().size(), 2u);
  // The order in the JSON array carries through to the modifiers: electric first, then burning.
  EXPECT_EQ(attack.Modifiers()[0].type, std::type_index(typeid(ElectricAttack)));
  EXPECT_EQ(attack.Modifiers()[1].type, std::type_index(typeid(BurningAttack)));
}

}  // namespace
