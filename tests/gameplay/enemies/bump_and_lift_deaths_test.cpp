/*
 * Plays enemy deaths through to their end and checks what each leaves behind: jump directions and
 * forces, the web, the two bumps and the family of lifts. The first two tests call plain
 * functions; the rest enter a death by its state id, step the harness through simulated time and
 * read back the current state, materials, ragdoll speeds and fracture pieces. Order matters in
 * them: a state is looked up and adjusted before it is entered, and starting values are read
 * before the death can change them. Time adds up across successive steps, so each check depends on
 * the steps before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "death_test_helpers.h"
#include "effects_rig.h"
#include "gameplay/enemies/death_states/bumping_deaths.h"
#include "gameplay/enemies/death_states/death_jump.h"
#include "gameplay/enemies/death_states/lifting_deaths.h"
#include "gameplay/enemies/death_states/spider_death.h"
#include "gameplay/enemies/death_states/transforming_death.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/log_capture.h"

using namespace enemy_test;
namespace Death = NorwickGames::Vantrels::Characters::Enemies::Standard::DeathStates;

namespace {

// The length of v does not matter, but it must not be zero, since it is normalised. The clamp is
// needed because rounding can carry the dot product of two unit vectors just past 1, where acos
// gives NaN.
float DegreesFromUp(const glm::vec3& v) {
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(v), platform::Vector3::up), -1.0f, 1.0f)));
}

TEST(DeathJump, TheTiltLeansUpAwayFromTheVerticalAndTheTurnSwingsItRoundTheVertical) {
  struct Case {
    float tilt, turn;
  };
  for (const Case c : {Case{0, 0}, Case{15, 0}, Case{40, 90}, Case{30, 200}, Case{90, 45}}) {
    SCOPED_TRACE(::testing::Message() << "tilt " << c.tilt << " turn " << c.turn);
    const glm::vec3 d = Death::JumpDirection(c.tilt, c.turn);
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
    EXPECT_NEAR(DegreesFromUp(d), c.tilt, 1e-3f);
    // With no tilt the direction is straight up and its horizontal part is zero, so there is no
    // turn to measure.
    if (c.tilt > 0) {
      // The turn is the angle between the unturned lean and this one, about the vertical.
      const glm::vec3 lean = Death::JumpDirection(c.tilt, 0);
      const float turned =
          platform::SignedAngle(glm::vec3(lean.x, 0, lean.z), glm::vec3(d.x, 0, d.z), platform::Vector3::up);
      // A signed angle beyond half a circle comes back negative: a turn of 200 is measured as
      // -160, and adding 360 before the remainder makes it 200 again.
      EXPECT_NEAR(std::fmod(turned + 360.0f, 360.0f), std::fmod(c.turn, 360.0f), 1e-2f);
    }
  }
}

TEST(DeathJump, RandomJumpsStayInTheirConeAndForcesWithinTheirDeflection) {
  // A fixed seed makes the 200 draws the same on each run, so a failure can be repeated.
  platform::Random::InitState(7);
  bool east = false, west = false;
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 d = Death::RandomJumpDirection({15.0f, 40.0f});
    EXPECT_GE(DegreesFromUp(d), 15.0f - 1e-3f);
    EXPECT_LE(DegreesFromUp(d), 40.0f + 1e-3f);
    // A tilt of 15 degrees or more gives a horizontal part of at least sin 15, about 0.26, so 0.1
    // is within reach on both sides without counting directions that barely lean east or west.
    east |= d.x > 0.1f;
    west |= d.x < -0.1f;
    // The deflection is a fraction of the force: 10 with 0.25 may range from 10 - 2.5 to 10 + 2.5.
    const float force = Death::DeflectedForce(10.0f, 0.25f);
    EXPECT_GE(force, 7.5f);
    EXPECT_LE(force, 12.5f);
  }
  EXPECT_TRUE(east && west) << "the turn covers the whole circle";
  EXPECT_FLOAT_EQ(Death::DeflectedForce(10.0f, 0.0f), 10.0f);
}

class LaterDeaths : public DeathTemplate {};

TEST_F(LaterDeaths, TheSpiderDeathStopsTheEnemyWrapsItInItsWebAndReturnsToTheDefaultState) {
  auto* spider = State<Death::SpiderDeathState>("SpiderDeathState");
  ASSERT_NE(spider, nullptr);
  ASSERT_NE(spider->web.TryGet(), nullptr);
  EXPECT_FALSE(spider->web->gameObject()->activeSelf()) << "hidden until the death";
  view->Movement()->InstantMove();
  Enter("SpiderDeathState");
  EXPECT_TRUE(spider->web->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(view->Animator()->NormalizedMovementSpeed(), 0.0f);
  harness.Step();
  EXPECT_EQ(AnimatorState(), "Web");
  harness.Step(2);
  EXPECT_EQ(Current(), "DefaultState");
  EXPECT_TRUE(spider->web->gameObject()->activeInHierarchy()) << "the default state leaves the web on";
  harness.StepSeconds(1.0);
  EXPECT_EQ(AnimatorState(), "Web") << "the web pose has no way out";
}

TEST_F(LaterDeaths, TheBurningBumpSwellsInFlamesThenThrowsTheBodyUpAndCompletes) {
  struct Case {
    const char* name;
    bool applyForce;
    platform::ForceMode mode;
    bool thrown;
    float minRise, maxRise;  // the spine's upward speed in the frame of the throw
  };
  // The speed bounds follow from the force mode. A velocity change ignores mass, so 10 gives about
  // 10 upward; an impulse is divided by mass, so 10 / 4 gives about 2.5, inside 0.5 to 3.2. The
  // last row's bounds are never read, because nothing is thrown.
  const Case cases[] = {
      {"a velocity change", true, platform::ForceMode::VelocityChange, true, 5.0f, 12.5f},
      // 10 units of impulse on the spine's 4 kg.
      {"an impulse", true, platform::ForceMode::Impulse, true, 0.5f, 3.2f},
      {"without the jump", false, platform::ForceMode::VelocityChange, false, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set up again for the row, on top of the run gtest makes before the body. The state is looked
    // up after this, so that it belongs to the enemy of this row.
    SetUp();
    auto* bump = State<Death::FireBumpingDeathState>("FireBumpingDeathState");
    ASSERT_NE(bump, nullptr);
    bump->applyForceOnTransform = c.applyForce;
    bump->forceMode = c.mode;
    // Read before the death is entered, because the swelling is checked as a multiple of this
    // scale.
    const glm::vec3 before = enemy->transform()->localScale();
    Enter("FireBumpingDeathState");
    EXPECT_TRUE(Shows(BodyMaterial(), "Materials/EnemyBurning"));
    EXPECT_EQ(Effects().Spawned().size(), 3u);
    EXPECT_FALSE(bump->IsCompleted());
    harness.StepSeconds(0.2);
    EXPECT_FALSE(Thrown()) << "nothing is thrown while it swells";
    EXPECT_EQ(Current(), "FireBumpingDeathState");
    // Stops at the first frame that reports completion, which is also the frame of the throw;
    // stepping a fixed time instead could miss the speeds read below.
    ASSERT_TRUE(harness.RunUntil([&] { return bump->IsCompleted(); }, 30)) << "completes as the bump ends";
    EXPECT_NEAR(enemy->transform()->localScale().x, before.x * 1.8f, 1e-4f);
    EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceAngry"));
    EXPECT_EQ(Thrown(), c.thrown);
    if (c.thrown) {
      // Read in the frame of the throw: the joints share it with the rest of the body after.
      auto* spine = view->Ragdoll()->ragdoll()[NorwickGames::Quenby::Player::View::RagdollBones::MiddleSpine];
      EXPECT_GT(spine->velocity().y, c.minRise) << "thrown up, not merely let fall";
      EXPECT_LT(spine->velocity().y, c.maxRise);
    }
    harness.Step(2);
    EXPECT_EQ(Current(), "DefaultState");
    EXPECT_NEAR(enemy->transform()->localScale().x, before.x * 1.8f, 1e-4f) << "the swelling stays";
  }
}

TEST_F(LaterDeaths, TheMagicBumpLeadsIntoTheTransformingDeathThoughRequestsCannotLeaveIt) {
  // A precondition of the test: since a request for this transition is refused, reaching the
  // transforming death further down shows that the queued state gets past that rule.
  ASSERT_TRUE(starter->settings->CheckTransitionAllowance("MagicBumpingDeathState", "TransformingDeathState") == false)
      << "the shipped settings make the magic bump a state requests cannot leave";
  auto* bump = State<Death::MagicBumpingDeathState>("MagicBumpingDeathState");
  ASSERT_NE(bump, nullptr);
  EXPECT_EQ(bump->effectsStarter.TryGet(), starter);
  Enter("MagicBumpingDeathState");
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceBurning"));
  harness.StepSeconds(0.3);
  EXPECT_EQ(Current(), "MagicBumpingDeathState");
  ASSERT_TRUE(harness.RunUntil([&] { return bump->IsCompleted(); }, 30));
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceAngry"));
  harness.Step(2);
  EXPECT_EQ(Current(), "TransformingDeathState") << "the queued state goes before the default one";
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceDead"));
  auto* transforming = State<Death::TransformingDeathState>("TransformingDeathState");
  ASSERT_NE(transforming->Model(), nullptr);
  EXPECT_FALSE(enemy->activeSelf());
  // The enemy is not destroyed by the transformation: it is switched off and hung under the model
  // that replaces it.
  EXPECT_EQ(enemy->transform()->parent(), transforming->Model()->transform());
}

TEST_F(LaterDeaths, AMagicBumpWithNothingToBecomeSaysSoAndReturnsToTheDefaultState) {
  auto* bump = State<Death::MagicBumpingDeathState>("MagicBumpingDeathState");
  // Changed before the death is entered, so that the bump finds no state under the id it is to
  // lead into.
  bump->transformEffectStateId = "NoSuchState";
  platform::testing::LogCapture log;
  Enter("MagicBumpingDeathState");
  harness.StepSeconds(0.5);
  EXPECT_TRUE(log.Contains("there is no state 'NoSuchState'"));
  EXPECT_EQ(Current(), "DefaultState");
  EXPECT_TRUE(enemy->activeSelf());
}

}  // namespace

namespace {

class LiftingDeaths : public DeathTemplate {
 protected:
  // The pieces are listed while all are whole, and listed again whenever a test calls this for
  // another row. The list must not be empty, or AllBroken would be true and AnyBroken false
  // without looking at a single piece.
  void SetUp() override {
    DeathTemplate::SetUp();
    fractures = Effects().GetFractureGeometries();  // broken ones are no longer listed
    ASSERT_FALSE(fractures.empty());
  }
  bool AnyBroken() const {
    for (auto* fracture : fractures)
      if (fracture->fractured()) return true;
    return false;
  }
  bool AllBroken() const {
    for (auto* fracture : fractures)
      if (!fracture->fractured()) return false;
    return true;
  }
  // Upward speed of the middle spine's rigidbody; negative while it falls.
  float SpineRise() const {
    return view->Ragdoll()->ragdoll()[NorwickGames::Quenby::Player::View::RagdollBones::MiddleSpine]->velocity().y;
  }

  // Borrowed pointers to the current enemy's pieces, kept from before the break so that broken
  // ones can still be asked.
  std::vector<NorwickGames::Drummel::MeshFracture*> fractures;
};

TEST_F(LiftingDeaths, TheDeadEnemyRisesSpinningAFullTurnBreaksUpThereAndCompletesWithoutComingDown) {
  const glm::vec3 start = view->transform()->position();
  Enter("LiftingDeathState");
  auto* lift = State<Death::LiftingDeathState>("LiftingDeathState");
  ASSERT_NE(lift, nullptr);
  EXPECT_TRUE(Shows(FaceMaterial(), "Materials/EnemyFaceDead"));
  ASSERT_EQ(lift->FxInstances().size(), 1u);
  harness.StepSeconds(0.4);
  EXPECT_NEAR(view->transform()->forward().z, -1.0f, 0.05f) << "a dead enemy turns half a turn in 0.4 s";
  // 1.1 s in all, by which time the rise of 3 units is over; the height is the same at the end of
  // the test.
  harness.StepSeconds(0.7);
  EXPECT_NEAR(view->transform()->position().y, start.y + 3.0f, 0.05f);
  harness.StepSeconds(2.8);  // 3.9 s
  EXPECT_FALSE(AnyBroken());
  EXPECT_TRUE(lift->Spinning());
  harness.StepSeconds(0.15);  // 4.05 s: the death point has passed
  EXPECT_TRUE(AllBroken());
  EXPECT_FALSE(Thrown());
  EXPECT_TRUE(lift->Spinning()) << "the spin outlives the break by a third of the completion";
  // The completion takes 0.5 s from the death point at 4 s, so the spin ends at 4 + 0.5 / 3, about
  // 4.17 s, and the death completes at 4.5 s. The checks at 4.2 and 4.55 s fall just after each.
  harness.StepSeconds(0.15);  // 4.2 s
  EXPECT_FALSE(lift->Spinning());
  EXPECT_FALSE(lift->IsCompleted());
  harness.StepSeconds(0.35);  // 4.55 s
  EXPECT_TRUE(lift->IsCompleted());
  harness.Step(2);
  EXPECT_EQ(Current(), "DefaultState");
  EXPECT_NEAR(view->transform()->position().y, start.y + 3.0f, 0.05f) << "nothing brings the body down";
}

TEST_F(LiftingDeaths, EachFlavourShowsItsElementAndMeetsItsOwnEndAtTheTop) {
  struct Case {
    const char* id;
    const char* bodyWhileLifted;
    const char* bodyAfter;
    bool broken;
    bool thrown;
  };
  // Fire and ice break the body at the top, while thunder throws it whole. Ice is the row whose
  // material differs before and after.
  const Case cases[] = {
      {"FireLiftingDeathState", "Materials/EnemyBurning", "Materials/EnemyBurning", true, false},
      {"IceLiftingDeathState", "Materials/EnemyFrozen", "Materials/EnemyBody", true, false},
      {"ThunderLiftingDeathState", "Materials/EnemyElectro", "Materials/EnemyElectro", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    Enter(c.id);
    EXPECT_TRUE(Shows(BodyMaterial(), c.bodyWhileLifted));
    // Made a string because comparing two char pointers would compare addresses, not text.
    if (std::string(c.id) == "ThunderLiftingDeathState") {
      EXPECT_TRUE(view->Animator()->IsElectrocuted());
    }
    harness.StepSeconds(3.9);
    EXPECT_FALSE(AnyBroken());
    EXPECT_FALSE(Thrown());
    // Ends in the frame of the break or the throw, so the spine's speed is read before gravity has
    // worn it down.
    ASSERT_TRUE(harness.RunUntil([&] { return AnyBroken() || Thrown(); }, 30)) << "the death point at 4 s";
    EXPECT_EQ(AllBroken(), c.broken);
    EXPECT_EQ(Thrown(), c.thrown);
    if (c.thrown) {
      EXPECT_GT(SpineRise(), 5.0f) << "pushed straight up";
    }
    // Longer than the 0.5 s between the death point and completion, which leaves time for the
    // return to the default state.
    harness.StepSeconds(0.6);
    EXPECT_EQ(Current(), "DefaultState");
    EXPECT_FALSE(view->Animator()->IsElectrocuted());
    EXPECT_TRUE(Shows(BodyMaterial(), c.bodyAfter)) << "only the ice gives the body back its own";
  }
}

}  // namespace

namespace {

TEST_F(LiftingDeaths, LeftBeforeItsDeathPointTheLiftBreaksNothingLaterAndStopsItsEffect) {
  Enter("FireLiftingDeathState");
  // The fire flavour is fetched as the plain lifting state, whose effect list and completion flag
  // are all this test needs.
  auto* lift = State<Death::LiftingDeathState>("FireLiftingDeathState");
  ASSERT_EQ(lift->FxInstances().size(), 1u);
  auto* fx = lift->FxInstances()[0].TryGet();
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(fx->Particles, nullptr);
  harness.StepSeconds(2.0);
  EXPECT_TRUE(fx->Particles->isPlaying());
  ASSERT_TRUE(starter->TryFireEffectState("DefaultState", true));
  harness.Step();
  EXPECT_EQ(Current(), "DefaultState") << "the lifting death's exit does not wait";
  EXPECT_TRUE(lift->IsCompleted());
  // Emission is what is checked, since particles already in the air may live on for a while after
  // the stop.
  EXPECT_FALSE(fx->Particles->isEmitting()) << "the lifting effect is stopped";
  // Left at 2 s, the lift would have reached its death point at 4 s; waiting until about 5 s shows
  // that the break never comes.
  harness.StepSeconds(3.0);
  EXPECT_FALSE(AnyBroken()) << "the routine went with the exit";
  EXPECT_FALSE(Thrown());
}

}  // namespace
