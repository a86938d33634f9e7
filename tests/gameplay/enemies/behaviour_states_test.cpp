/*
 * Tests the behaviour states of an enemy, partly by letting its own state machine run and partly
 * by entering and leaving a state by hand. The fixture finds the states inside an enemy built from
 * the template and can force the attack row, so that distance and damage are known numbers.
 * Shooting adds a separate object with two anchors, a missile template and its own state, tied to
 * the same enemy view. The last test loads the shooting enemy from resources and follows it from
 * running to firing and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects_rig.h"
#include "enemy_template_fixture.h"
#include "gameplay/enemies/behaviour/behaviour_states.h"
#include "gameplay/weapons_core/missiles/missiles_launcher.h"
#include "platform/core/find_objects.h"
#include "platform/core/random.h"
#include "platform/physics/sphere_collider.h"
#include "platform/reflect/templates.h"

using namespace enemy_test;
namespace B = NorwickGames::Vantrels::Characters::Enemies::Standard::Behaviour;

namespace {

class Behaviour : public EnemyTemplate {
 protected:
  template <class T>
  T* Get() const {
    // The argument lets the search include objects that are switched off, which is where a state
    // sits while it is not the current one.
    return enemy->transform()->GetComponentInChildren<T>(true);
  }
  // The machine shows its current state by activating that state's object, so the active flag
  // tells which state the enemy is in.
  bool Shown(platform::Component* c) const { return c->gameObject()->activeSelf(); }
  EnemyView::EntityAttackSelector* Selector() const { return Get<EnemyView::EntityAttackSelector>(); }
  // Replaces the whole table with one row and selects anew. Without the new selection the selector
  // would go on using the row it picked before.
  void OnlyRow(float distance, int damage = 7, int type = 0) {
    EnemyView::AttackSetup row;
    row.attackType = type;
    row.attackDistance = distance;
    row.damage = damage;
    Selector()->attackSetups = {row};
    Selector()->SelectNewAttackSetup();
  }
  // A body with its own health, standing where the enemy's fist swings.
  Std::EntityAffectsTarget* Dummy(const glm::vec3& at) {
    auto go = platform::GameObject::Create("Dummy");
    // Kept inactive until the health reference is set and the components are complete. The
    // receiver is added after the target because it looks for one on its own object.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    go->AddComponent<platform::SphereCollider>()->SetRadius(0.3f);
    auto* hp = go->AddComponent<DamageHandler>();
    auto* target = go->AddComponent<Std::EntityAffectsTarget>();
    target->damageHandler = RefTo(hp);
    go->AddComponent<Logic::AttackReceiver>();
    go->SetActive(true);
    return target;
  }
};

// Follows one full round with the machine in charge: idle, seeking, attacking, seeking again. The
// limits of 900 and 120 frames keep the test from hanging if a change of state does not come.
TEST_F(Behaviour, AnEnabledEnemyRunsToItsAttackPointStrikesAndRunsAgain) {
  auto* seeking = Get<B::SeekingState>();
  auto* attacking = Get<B::AttackingState>();
  auto* rule = Get<B::TargetSelectedRule>();
  EXPECT_FALSE(rule->IsValid());
  harness.Step(5);
  EXPECT_FALSE(Shown(seeking)) << "waiting until enabled";
  view->EnableWith(player->transform());
  EXPECT_TRUE(rule->IsValid());
  // With the flag off, the rule no longer holds although a target is selected. It is put back
  // before the next frames, because the machine needs the rule to leave its waiting state.
  rule->triggerWhenSelected = false;
  EXPECT_FALSE(rule->IsValid());
  rule->triggerWhenSelected = true;
  harness.Step(2);
  EXPECT_TRUE(Shown(seeking));
  ASSERT_TRUE(harness.RunUntil([&] { return Shown(attacking); }, 900)) << "reaches the attack point";
  glm::vec3 p = view->transform()->position();
  float distance = glm::length(glm::vec2(p.x, p.z) - glm::vec2(0, 6));
  // The stopping distance is made of two parts, the row's own and the selector's additional one,
  // and is measured on the ground plane from the player at x 0, z 6.
  float expected = Selector()->LastSelectedSetup().attackDistance + Selector()->additionalAttackDistance;
  EXPECT_NEAR(distance, expected, 0.6f);
  EXPECT_TRUE(attacking->hitters[0]->isEnabled);
  ASSERT_TRUE(harness.RunUntil([&] { return Shown(seeking); }, 120)) << "the clip's end event ends the attack";
  EXPECT_FALSE(attacking->hitters[0]->isEnabled);
  // A strike ended by its time-out logs a warning, so an empty list shows that the clip's event
  // ended it.
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Warning).empty()) << "no timed-out attack";
}

// Checks the selector alone, without steps: the row's 2 and the selector's additional 1 put the
// point 3 from the target, and a dot product of 1 means that it lies on the body's side.
TEST_F(Behaviour, TheAttackPointLiesOnTheLineFromTheTargetToTheBody) {
  view->EnableWith(player->transform());
  auto* selector = Selector();
  glm::vec3 body = view->Ragdoll()->RootRigidbody()->position();
  OnlyRow(-1.0f);
  EXPECT_EQ(selector->GetAttackPointFor({4, 0, 4}), glm::vec3(4, 0, 4)) << "negative: where it stands";
  OnlyRow(2.0f);
  glm::vec3 point = selector->GetAttackPointFor(body);
  glm::vec3 target = player->transform()->position();
  EXPECT_NEAR(glm::length(point - target), 3.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(glm::normalize(point - target), glm::normalize(body - target)), 1.0f, 1e-5f);
  // Puts the target exactly on the body, so the direction between them has zero length;
  // normalizing it would divide zero by zero.
  player->transform()->SetPosition(body);
  point = selector->GetAttackPointFor(body);
  EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z))
      << "a body on its target gives no NaN";
  EXPECT_EQ(point, body);
}

TEST_F(Behaviour, SeekingTurnsOnlyWhileRunningAndAtMostItsSpeed) {
  view->EnableWith(player->transform());
  auto* seeking = Get<B::SeekingState>();
  harness.Step(2);
  ASSERT_TRUE(Shown(seeking));
  // A row distance of 0 keeps the attack point close to the player, so moving the player moves the
  // point to be faced.
  OnlyRow(0.0f);
  player->transform()->SetPosition({-10, 0, 0});  // a quarter turn to the left
  (void)view->Movement()->Stop();
  // Stopping at once removes what speed is left; turning is tied to running, and a slow halt would
  // still turn the enemy during the ten frames.
  view->Movement()->InstantStop();
  glm::vec3 before = view->transform()->forward();
  harness.Step(10);
  EXPECT_NEAR(glm::dot(view->transform()->forward(), before), 1.0f, 1e-5f) << "standing still it does not turn";
  view->Movement()->InstantMove();
  harness.Step();
  // Rounding can push the dot product slightly above 1, where acos returns NaN, hence the clamp.
  // At 360 degrees per second a frame of 1/60 s allows 6 degrees of the 90 needed.
  float turned = glm::degrees(std::acos(glm::clamp(glm::dot(view->transform()->forward(), before), -1.0f, 1.0f)));
  EXPECT_NEAR(turned, 360.0f / 60.0f, 0.05f) << "clamped to the speed times the frame";
  EXPECT_LT(view->transform()->forward().x, 0.0f) << "towards the point";
  // A negative distance makes the attack point the place where the enemy already stands, so there
  // is nowhere to run.
  OnlyRow(-1.0f);
  harness.Step();
  EXPECT_TRUE(seeking->IsCompleted()) << "a negative distance completes in its first frame";
}

// Goes through separate visits of one state: left by Exit, ended by the clip, left early, and
// ended by the time-out. After each ending the hitter must be off and the state completed.
TEST_F(Behaviour, TheStrikeDealsTheRowsDamageAndAnOldVisitNeverCutsANewOneShort) {
  // Not enabled: the behaviour machine stays idle and this test drives the state.
  harness.Step();
  auto* attacking = Get<B::AttackingState>();
  auto* hitter = attacking->hitters[0].get();
  OnlyRow(0.0f, 7);
  // The dummy stands at the anchor of the hitter's first locator, so the strike meets it without
  // any running. It starts with 100 health, and the row's 7 leaves 93.
  auto* dummy = Dummy(hitter->locators[0]->anchor->position());
  (void)attacking->Enter();
  harness.Step(8);
  EXPECT_EQ(dummy->damageHandler->CurrentHealth(), 93) << "the row's 7, not the setup's 20";
  (void)attacking->Exit();
  EXPECT_FALSE(hitter->isEnabled);
  EXPECT_TRUE(attacking->IsCompleted());

  (void)attacking->Enter();
  harness.Step(3);
  // Raised by hand in place of the animation clip's own event.
  view->Animator()->OnAttackEnded();
  EXPECT_FALSE(hitter->isEnabled) << "the clip's end ends the strike";
  EXPECT_TRUE(attacking->IsCompleted());

  // A clip that never ends: the strike is ended by its own visit's time-out only.
  view->Animator()->TargetAnimator->SetEnabled(false);
  (void)attacking->Enter();
  (void)attacking->Exit();
  // The visit left early began at 0 s and the next begins at 3 s. At 5.5 s a time-out of about 5 s
  // left over from the first would already have fired, and the hitter must still be on.
  harness.StepSeconds(3.0);
  (void)attacking->Enter();
  harness.StepSeconds(2.5);
  EXPECT_TRUE(hitter->isEnabled) << "the earlier visit's time-out is not this visit's";
  EXPECT_FALSE(attacking->IsCompleted());
  // Now 5.1 s into the second visit, so its own time-out has passed. One warning in all shows that
  // the visit left early did not report one.
  harness.StepSeconds(2.6);
  EXPECT_FALSE(hitter->isEnabled) << "not held on for ever";
  EXPECT_TRUE(attacking->IsCompleted());
  ASSERT_EQ(harness.LogTexts(platform::LogLevel::Warning).size(), 1u);
  harness.ClearLogs();
}

// Adds a shooter with two anchors to the enemy of the base fixture. Its state is a component made
// here and is not part of the enemy's own machine, so the tests call Enter and Exit themselves.
class Shooting : public Behaviour {
 protected:
  void SetUp() override {
    // Comes first because the wiring below uses the view and the player made by the base set-up.
    Behaviour::SetUp();
    // The launcher sits on the root and moves the missile in its child; the references are
    // resolved by the ids in the same text. A flight lasts 2 s, which sets the waiting time in the
    // test.
    missile = platform::reflect::LoadObjectTree(platform::reflect::Json::parse(R"({
      "name": "EnemyMissile",
      "components": [{"type": "DirectMissilesLauncher", "fields": {
          "missile": {"$ref": "missile"}, "movementDistance": 20, "movementDuration": 2}}],
      "children": [{"name": "Missile", "components": [
          {"type": "RayLocator", "id": "ray", "fields": {"speed": 10, "targetMask": -257}},
          {"type": "Missile", "id": "missile", "fields": {"locator": {"$ref": "ray"}}}]}]})"),
                                                "enemy missile");
    auto go = platform::GameObject::Create("Shooter");
    // Inactive while the anchors, the template and the state's references are filled in, so the
    // components wake fully wired.
    go->SetActive(false);
    for (float x : {-0.3f, 0.3f}) {
      auto anchor = platform::GameObject::Create("Anchor");
      anchor->transform()->SetParent(go->transform());
      anchor->transform()->SetPosition({x, 1.5f, 0});
      anchors.push_back(anchor->transform());
    }
    shooter = go->AddComponent<EnemyView::MultipleMissileShooter>();
    for (auto* a : anchors) shooter->shootingAnchors.push_back(RefTo(a));
    shooter->missileTemplate = missile;
    listener = go->AddComponent<EnemyView::MultipleAttacksListener>();
    auto stateObject = platform::GameObject::Create("ShootingState");
    stateObject->transform()->SetParent(go->transform());
    state = stateObject->AddComponent<B::ShootingState>();
    state->characterView = RefTo(view);
    state->multipleMissileShooter = RefTo(shooter);
    state->attacksListener = RefTo(listener);
    go->SetActive(true);
    view->EnableWith(player->transform());
  }
  // Counts the launchers in the scene. A shot makes one, and the template itself is not counted,
  // as the exact totals in the test show.
  size_t Launchers() const {
    return platform::FindObjectsOfType<NorwickGames::Vantrels::Weapons::Impl::DirectMissilesLauncher>().size();
  }

  std::shared_ptr<platform::GameObject> missile;
  std::vector<platform::Transform*> anchors;
  EnemyView::MultipleMissileShooter* shooter = nullptr;
  EnemyView::MultipleAttacksListener* listener = nullptr;
  B::ShootingState* state = nullptr;
};

TEST_F(Shooting, EachClipEventLaunchesFromItsAnchorAndLeavingStopsTheShots) {
  (void)state->Enter();
  listener->OnAttackPerformed(0);
  listener->OnAttackPerformed(1);
  ASSERT_EQ(Launchers(), 2u);
  auto launchers = platform::FindObjectsOfType<NorwickGames::Vantrels::Weapons::Impl::DirectMissilesLauncher>();
  EXPECT_NEAR(glm::length(launchers[0]->transform()->position() - anchors[0]->position()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(launchers[1]->transform()->position() - anchors[1]->position()), 0.0f, 1e-4f);
  // There are two anchors, so index 2 is out of range: the shot is refused with an error in the
  // log instead of reaching past the list.
  listener->OnAttackPerformed(2);
  EXPECT_EQ(Launchers(), 2u) << "no third anchor: no shot";
  ASSERT_EQ(harness.LogTexts(platform::LogLevel::Error).size(), 1u);
  harness.ClearLogs();
  view->Animator()->OnAttackEnded();
  EXPECT_TRUE(state->IsCompleted());
  // The flight takes 2 s; the extra 0.2 s leaves room for the frame in which the launcher is
  // removed.
  harness.StepSeconds(2.2);
  EXPECT_EQ(Launchers(), 0u) << "each launcher goes a frame after its flight";

  (void)state->Enter();
  (void)state->Exit();
  listener->OnAttackPerformed(0);
  EXPECT_EQ(Launchers(), 0u) << "a left state shoots no more";
  (void)state->Enter();
  // A listener left over from an earlier visit would answer the same event too and give more than
  // one launcher.
  listener->OnAttackPerformed(0);
  EXPECT_EQ(Launchers(), 1u) << "one listener per visit: no doubled missiles";
}

TEST_F(Behaviour, AFlightEndsWithItsStateAndARiseTiltsAtMostItsAngle) {
  auto go = platform::GameObject::Create("FlyingState");
  go->SetActive(false);
  auto* flying = go->AddComponent<B::FlyingAroundState>();
  flying->characterView = RefTo(view);
  go->SetActive(true);
  // With running switched off, a change of position can be put down to the part under test.
  view->Movement()->maxSpeed = 0.0f;  // only the flight and the rise move it here
  view->EnableWith(player->transform());
  auto* root = view->Ragdoll()->RootRigidbody();
  (void)flying->Enter();
  harness.StepSeconds(0.5);
  glm::vec3 moved = root->position();
  EXPECT_GT(glm::length(moved - flying->InitialPosition()), 0.1f);
  (void)flying->Exit();
  // A further second without the state must leave the body where it was, within a small tolerance
  // for physics.
  harness.StepSeconds(1.0);
  EXPECT_NEAR(glm::length(root->position() - moved), 0.0f, 0.02f) << "the flight stops with its state";

  auto jet = platform::GameObject::Create("Jetpack");
  jet->SetActive(false);
  auto* jetpack = jet->AddComponent<EnemyView::JetpackRising>();
  jetpack->character = RefTo(view);
  jet->SetActive(true);
  glm::vec3 start = view->transform()->position();
  // Enabled a second time because the jetpack was created after the first call, and it rises once
  // the character is enabled.
  view->EnableWith(player->transform());
  harness.StepSeconds(3.1);
  glm::vec3 rise = view->transform()->position() - start;
  EXPECT_NEAR(glm::length(rise), 8.0f, 0.1f);
  // The height divided by the length of the rise is the cosine of the angle from the vertical. The
  // tilt may vary from run to run, so the test checks its limit of 15 degrees and not a value.
  EXPECT_LE(glm::degrees(std::acos(rise.y / glm::length(rise))), 15.0f + 0.1f);
}

}  // namespace

namespace {

// The shipped shooting enemy: it stops at its distance, fires a missile from each
// hand as the clip's events come, and runs on when the clip ends.
TEST(ShootingEnemyTemplate, StandsOffFiresTwoMissilesAndRunsOn) {
  platform::testing::EngineHarness harness;
  auto player = platform::GameObject::Create("Player");
  // Far enough ahead that the enemy has to run before it comes within its shooting distance.
  player->transform()->SetPosition({0, 0, 9});
  auto prototype = platform::Resources::Load<platform::GameObject>("Enemies/ShootingEnemy");
  ASSERT_NE(prototype, nullptr);
  auto enemy = platform::Instantiate(*prototype, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
  harness.Step();
  // The messages are printed on failure, since a broken reference in the loaded template would
  // first show up as an error here.
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty())
      << ::testing::PrintToString(harness.LogTexts(platform::LogLevel::Error));
  auto* shooting = enemy->transform()->GetComponentInChildren<B::ShootingState>(true);
  auto* seeking = enemy->transform()->GetComponentInChildren<B::SeekingState>(true);
  ASSERT_NE(shooting, nullptr);
  enemy->GetComponent<EnemyView::EnemyCharacterView>()->EnableWith(player->transform());
  ASSERT_TRUE(harness.RunUntil([&] { return shooting->gameObject()->activeSelf(); }, 900));
  // Holds the highest number seen, because launchers remove themselves after their flight and a
  // single count at the end could miss them.
  size_t most = 0;
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        // The condition doubles as a sampler: it runs again and again during the wait and notes
        // the count before it looks for the change of state.
        most = std::max(
            most, platform::FindObjectsOfType<NorwickGames::Vantrels::Weapons::Impl::DirectMissilesLauncher>().size());
        return seeking->gameObject()->activeSelf();
      },
      240));
  EXPECT_EQ(most, 2u) << "one missile per shot event";
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Warning).empty());
}

}  // namespace
