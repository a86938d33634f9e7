/*
 * Drives the parts of an enemy one at a time and checks what each makes visible: events and their
 * order, animator values, movement, the face material and approved components. The first two tests
 * use an EffectsRig with a chosen health, the EnemyBody tests use the full template enemy, and the
 * last one needs plain game objects only. Timed changes are probed just before and just after
 * their expected end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_rig.h"
#include "enemy_template_fixture.h"
#include "gameplay/enemies/trigger_filter.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"

using namespace enemy_test;
using K = AttackModifierType;

namespace {

// The hit of 30 exceeds the 20 health. Both listeners append to one list, so the list proves the
// order: OnDied runs first, with Status already IsDead but InitialAttackDeathTrigger still clear,
// and OnInitialAttackReceived follows with the full 30, not the 20 that was left. A listener of
// OnDied therefore can't rely on the trigger.
TEST(EnemyDeath, TheViewDiesInsideTheLethalHitBeforeTheHitIsReported) {
  platform::testing::EngineHarness harness;
  EffectsRig rig(20);
  auto* view = rig.root->AddComponent<EnemyView::EnemyCharacterView>();
  view->damageHandler = RefTo(rig.health);
  rig.Wake();
  std::vector<std::string> order;
  view->OnDied.AddListener([&](EnemyView::EnemyCharacterView* died) {
    order.push_back(std::string("died ") + (died == view ? "self" : "other") +
                    (view->Status == EnemyView::EnemyStatus::IsDead ? " dead" : " alive") + " trigger " +
                    (rig.target->InitialAttackDeathTrigger ? "set" : "clear"));
  });
  rig.target->OnInitialAttackReceived.AddListener([&](bool isDeath, const Logic::InitialAttack& attack) {
    order.push_back(std::string("received ") + (isDeath ? "lethal " : "") + std::to_string(attack.damage));
  });
  // A view that still waits to be enabled counts as active too; here it is death that turns this
  // off.
  EXPECT_TRUE(view->IsActive()) << "waiting";
  view->EnableWith(rig.root->transform());
  EXPECT_TRUE(view->IsActive()) << "active";
  rig.target->InitialAffectWith(Hit(30, {K::Burning}));
  EXPECT_EQ(order, (std::vector<std::string>{"died self dead trigger clear", "received lethal 30"}));
  EXPECT_EQ(rig.health->CurrentHealth(), 0);
  EXPECT_FALSE(view->IsActive());
  EXPECT_TRUE(rig.target->InitialAttackDeathTrigger);
  EXPECT_TRUE(rig.target->LastInitialAttackTaken.isDeath);
  // Kept to show that a hit after death doesn't replace the record of the lethal one.
  auto last = rig.target->LastInitialAttackTaken.attack;
  rig.target->InitialAffectWith(Hit(5, {}));
  rig.target->SingleAffectWith({5, K::Burning});
  EXPECT_EQ(order.size(), 2u) << "nothing more is taken, nothing more is raised";
  EXPECT_EQ(rig.target->LastInitialAttackTaken.attack, last);
  // No tick came before the death and the one after it is dropped, so this record is still empty.
  EXPECT_EQ(rig.target->LastAttackTaken.attack, nullptr);
}

TEST(EnemyAffectsTarget, TicksBecomeRecordsAndAvailabilityIsRaisedOnChangeOnly) {
  platform::testing::EngineHarness harness;
  EffectsRig rig(100);
  rig.Wake();
  std::vector<bool> availability;
  // The first call sets false on a target that is already unavailable and the third repeats true,
  // so four calls raise only two events.
  rig.target->OnAvailabilityChanged().AddListener([&](bool v) { availability.push_back(v); });
  rig.target->SetIsActiveTarget(false);
  rig.target->SetIsActiveTarget(true);
  rig.target->SetIsActiveTarget(true);
  rig.target->SetIsActiveTarget(false);
  EXPECT_EQ(availability, (std::vector<bool>{true, false}));

  std::vector<std::string> ticks;
  rig.target->OnAttackReceived.AddListener([&](bool isDeath, const Logic::PostAttack& tick) {
    ticks.push_back(std::to_string(tick.Damage) + " " + Logic::ToString(tick.Type) + (isDeath ? " lethal" : ""));
  });
  rig.target->SingleAffectWith({7, K::Freezing});
  rig.target->AffectWith({3, K::Electric, nullptr});
  rig.target->SingleAffectWith({0, K::Burning});
  EXPECT_EQ(ticks, (std::vector<std::string>{"7 Freezing", "3 Electric"})) << "a tick of 0 takes nothing";
  // The tick of 0 leaves the last record alone, so it is still the Electric one.
  EXPECT_EQ(rig.target->LastAttackTaken.attack->Damage, 3);

  // This target is made on its own, with nothing wired to it. It accepts a hit and is not an
  // active target afterwards.
  NorwickGames::Vantrels::Characters::Enemies::Standard::EnemyBodyAffectTarget body;
  body.InitialAffectWith(Hit(50, {}));
  EXPECT_FALSE(body.IsActiveTarget());
}

class EnemyBody : public EnemyTemplate {};

// The time of a change is proportional to the distance in normalized speed. slowDownTime covers
// the full way from 1 to 0, so a stop from 0.75 takes three quarters of it.
TEST_F(EnemyBody, RunSpeedChangesTakeTheirShareOfTheFullTimeAndAStopFallsFromWhereTheRiseWas) {
  auto* movement = view->Movement();
  auto* animator = view->Animator();
  movement->InstantChangeMovementSpeedTo(0.5f);
  auto rise = movement->Move();
  // Half of the 1.5 s that the rise from 0.5 to 1 takes, so the speed is caught between its ends.
  harness.StepSeconds(0.75);
  float reached = animator->NormalizedMovementSpeed();
  EXPECT_GT(reached, 0.5f);
  EXPECT_LT(reached, 1.0f);
  auto stop = movement->Stop();
  EXPECT_TRUE(rise.IsCompleted()) << "a replaced change completes";
  // Ends 0.05 s short of the expected stop; the 0.1 s step further down crosses it.
  harness.StepSeconds(reached * movement->slowDownTime - 0.05);
  EXPECT_GT(animator->NormalizedMovementSpeed(), 0.0f);
  EXPECT_FALSE(stop.IsCompleted());
  harness.StepSeconds(0.1);
  EXPECT_TRUE(stop.IsCompleted());
  EXPECT_FLOAT_EQ(animator->NormalizedMovementSpeed(), 0.0f);

  movement->InstantChangeMovementSpeedTo(0.5f);
  auto full = movement->Move();
  // Just short of (1 - 0.5) * 3 = 1.5 s, which the next 0.1 s passes.
  harness.StepSeconds(1.45);
  EXPECT_FALSE(full.IsCompleted()) << "0.5 to 1 takes half of 3 s";
  harness.StepSeconds(0.1);
  EXPECT_TRUE(full.IsCompleted());
}

// Pitch shortens the horizontal part of the forward vector and the speed shrinks with it: cos 60
// degrees is 0.5, so one second covers 0.5 units instead of 1.
TEST_F(EnemyBody, TheBodyRunsAlongItsFlattenedForwardWithoutRenormalising) {
  auto* movement = view->Movement();
  auto* body = movement->targetRigidbody->transform();
  struct Case {
    float pitch;
    float expected;
  };
  for (const auto& c : std::vector<Case>{{0.0f, 1.0f}, {60.0f, 0.5f}}) {
    SCOPED_TRACE(c.pitch);
    body->SetPosition({0, 0, 0});
    body->SetRotation(glm::angleAxis(glm::radians(c.pitch), glm::vec3(1, 0, 0)));
    movement->InstantMove();
    harness.StepSeconds(1.0);
    glm::vec3 p = body->position();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), c.expected, 0.03f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f) << "height is left alone";
    // Ends the run, so the next pitch starts from rest.
    movement->InstantStop();
  }
  view->Animator()->SetNormalizedMovementSpeed(0.0005f);
  EXPECT_FLOAT_EQ(view->Animator()->NormalizedMovementSpeed(), 0.0f) << "crumbs are sent as 0";
  EXPECT_FLOAT_EQ(view->Animator()->TargetAnimator->GetFloat("NormalizedMovementSpeed"), 0.0f);
  // The attack number reaches the animator as a float parameter, so 2 is read back as 2.0.
  view->Animator()->TriggerAttack(2);
  EXPECT_FLOAT_EQ(view->Animator()->TargetAnimator->GetFloat("AttackType"), 2.0f);
}

// A rule applies from its normalizedHealth downwards, the bound included, until a lower rule takes
// over. Above the highest rule both values are 1. So 90 gives 1 and 1, 60 gives 0.8 and 0.6, 50
// keeps those, and 30 moves on to 0.5 and 0.3.
TEST_F(EnemyBody, HealthBandsSetTheSpeedMultiplierAndTheBandsUpperBound) {
  auto go = platform::GameObject::Create("Binder");
  // Kept inactive while it is wired, so the binder doesn't start with empty references and no
  // rules.
  go->SetActive(false);
  auto* binder = go->AddComponent<EnemyView::EntityHealthToSpeedBinder>();
  binder->movement = view->movement;
  binder->animator = view->animator;
  binder->damageHandler = view->damageHandler;
  binder->bindingRules.resize(2);
  binder->bindingRules[0].normalizedHealth = 0.6f;
  binder->bindingRules[0].speedMultiplier = 0.8f;
  binder->bindingRules[1].normalizedHealth = 0.3f;
  binder->bindingRules[1].speedMultiplier = 0.5f;
  go->SetActive(true);
  harness.Step();
  struct Case {
    int health;
    float multiplier, band;
  };
  // Health only goes down: the table runs from full to nearly nothing.
  for (const auto& c :
       std::vector<Case>{{90, 1.0f, 1.0f}, {60, 0.8f, 0.6f}, {50, 0.8f, 0.6f}, {30, 0.5f, 0.3f}, {20, 0.5f, 0.3f}}) {
    SCOPED_TRACE(c.health);
    // HandleDamage takes the loss and not the new health, so the difference is passed: going from
    // 90 to 60 is a damage of 30.
    health->HandleDamage(health->CurrentHealth() - c.health);
    EXPECT_FLOAT_EQ(view->Movement()->maxSpeedMultiplier, c.multiplier);
    EXPECT_FLOAT_EQ(view->Animator()->NormalizedHealth(), c.band);
  }
}

// Freezing and electrocution share the frozen face, so a change to that material shows in both.
TEST_F(EnemyBody, TheFaceSwitchesItsSlotByTheMapping) {
  auto* face = Effects().EmotionView.get();
  using Setter = void (EnemyView::EnemyAffectEmotionView::*)();
  struct Case {
    Setter set;
    const char* material;
  };
  const std::vector<Case> cases = {
      {&EnemyView::EnemyAffectEmotionView::SetRegular, "Materials/EnemyFaceRegular"},
      {&EnemyView::EnemyAffectEmotionView::SetAngry, "Materials/EnemyFaceAngry"},
      {&EnemyView::EnemyAffectEmotionView::SetBurning, "Materials/EnemyFaceBurning"},
      {&EnemyView::EnemyAffectEmotionView::SetFreezing, "Materials/EnemyFaceFrozen"},
      {&EnemyView::EnemyAffectEmotionView::SetElectrocuted, "Materials/EnemyFaceFrozen"},
      {&EnemyView::EnemyAffectEmotionView::SetBeingPushed, "Materials/EnemyFaceHit"},
      {&EnemyView::EnemyAffectEmotionView::SetDead, "Materials/EnemyFaceDead"},
  };
  // Taken before the first switch, as the reference for the body slot in every case and for the
  // null update at the end.
  auto body = BodyMaterial()->color();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    (face->*c.set)();
    EXPECT_EQ(FaceMaterial()->color(), platform::Resources::Load<platform::render::Material>(c.material)->color());
    EXPECT_EQ(BodyMaterial()->color(), body) << "only the face slot changes";
  }
  // An index past the renderer's slots must give exactly one error for the one call.
  face->targetMaterialIndex = 5;
  face->SetAngry();
  EXPECT_EQ(harness.LogTexts(platform::LogLevel::Error).size(), 1u) << "a slot outside the renderer is reported";
  harness.ClearLogs();

  // Null keeps the material that is shown; a real material replaces the one in the body slot.
  view->UpdateMaterial(nullptr);
  EXPECT_EQ(BodyMaterial()->color(), body);
  view->UpdateMaterial(platform::Resources::Load<platform::render::Material>("Materials/EnemyBurning"));
  EXPECT_EQ(BodyMaterial()->color(),
            platform::Resources::Load<platform::render::Material>("Materials/EnemyBurning")->color());
}

// The filter also looks up the hierarchy, so the limb leads to the handler on its parent A. It
// remembers the component and not the transform, which is why A itself is then refused as a
// repeat. An object without the component and a null transform both return false and never reach
// the callback.
TEST(TriggerFilterTest, EachComponentIsApprovedOnceThroughAnyOfItsColliders) {
  platform::testing::EngineHarness harness;
  auto a = platform::GameObject::Create("A");
  auto* target = a->AddComponent<DamageHandler>();
  auto limb = platform::GameObject::Create("Limb");
  limb->transform()->SetParent(a->transform());
  auto stranger = platform::GameObject::Create("Stranger");
  std::vector<DamageHandler*> approved;
  EnemyView::TriggerFilter<DamageHandler> filter([&](DamageHandler* h) { approved.push_back(h); });
  EXPECT_TRUE(filter.FilterTransform(limb->transform()));
  EXPECT_FALSE(filter.FilterTransform(a->transform())) << "the same body again";
  EXPECT_FALSE(filter.FilterTransform(stranger->transform()));
  EXPECT_FALSE(filter.FilterTransform(nullptr));
  EXPECT_EQ(approved, (std::vector<DamageHandler*>{target}));
}

}  // namespace
