/*
 * Loads combat components from JSON and checks the values that arrive in the live objects. One
 * test builds an object tree, instantiates it and lets it start; the other reads a plain struct
 * and writes it back.
 */
#include <gtest/gtest.h>

#include "gameplay/combat/attack_info.h"
#include "gameplay/combat/attack_receiver.h"
#include "gameplay/combat/damage_handler.h"
#include "gameplay/combat/dummy_affect_target.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/reflect/templates.h"
#include "platform/testing/engine_harness.h"

namespace {

// A maximum of 40 at a normalized start of 0.5 gives 20 health. The second handler has no fields
// at all and so shows the defaults.
TEST(CombatTemplate, ComponentsReadTheirAuthoredFields) {
  platform::testing::EngineHarness harness;
  auto prototype = platform::reflect::LoadObjectTree(platform::reflect::Json::parse(R"({
    "name": "Dummy",
    "components": [
      {"type": "DummyAffectTarget"},
      {"type": "AttackReceiver", "fields": {"RagdollHips": {"$ref": "hips"}}},
      {"type": "DamageHandler", "fields": {"maxHealth": 40, "normalizedStartHealth": 0.5}},
      {"type": "DamageHandler"}
    ],
    "children": [{"name": "Hips", "transform": {"id": "hips"}}]
  })"),
                                                     "test dummy");
  auto dummy = platform::Instantiate(*prototype);
  auto handlers = dummy->GetComponents<NorwickGames::Vantrels::Characters::Common::Logic::DamageHandler>();
  ASSERT_EQ(handlers.size(), 2u);
  EXPECT_EQ(handlers[0]->CurrentHealth(), 20);
  EXPECT_EQ(handlers[1]->CurrentHealth(), 100) << "defaults: maximum 100, starting full";
  auto* receiver = dummy->GetComponent<NorwickGames::Vantrels::Fighting::Logic::AttackReceiver>();
  ASSERT_NE(receiver, nullptr);
  // The reference must lead to the hips of this instance, not to those of the prototype it was
  // copied from.
  EXPECT_EQ(receiver->RagdollHips.raw(), dummy->transform()->GetChild(0));
  // The dummy becomes available when it starts, so the receiver needs one frame to turn active.
  harness.Step();
  EXPECT_TRUE(receiver->IsActive());
}

// Names and numbers may be mixed in one list: 3 is read as Electric. Writing gives names for both,
// so the text that comes out differs from the text read.
TEST(CombatTemplate, AnInstantPartIsAuthoredWithKindsByNameOrNumber) {
  using NorwickGames::Vantrels::Fighting::Logic::AttackModifierType;
  NorwickGames::Vantrels::Fighting::Logic::InitialAttack attack;
  platform::reflect::ReadReflected(platform::reflect::Json::parse(R"({"Types": ["Burning", 3], "damage": 12})"),
                                   attack);
  EXPECT_EQ(attack.DealtDamage(), 12);
  EXPECT_EQ(attack.ModifierTypes(),
            (std::vector<AttackModifierType>{AttackModifierType::Burning, AttackModifierType::Electric}));
  EXPECT_EQ(platform::reflect::WriteReflected(attack).dump(), R"({"Types":["Burning","Electric"],"damage":12})");
}

}  // namespace
