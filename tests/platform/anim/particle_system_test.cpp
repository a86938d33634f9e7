/*
 * Checks the life of a particle effect from its start to its stop action. An effect emits for its
 * duration, stays alive until its last particle dies, and then runs the action once: a callback or
 * the destruction of its object. The fixture sets up a short one-shot effect that starts on
 * activation, and the tests step frames of a sixtieth of a second and compare against its duration
 * and lifetime. The last tests cover looping and the reach of play and stop through child objects.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/testing/engine_harness.h"

namespace {

using namespace platform;
using namespace platform::render;

// A pooled effect hands itself back when its particles have stopped.
class StopCounter : public Component, public ParticleSystemStoppedReceiver {
 public:
  // Counts instead of setting a flag, so a callback delivered twice is noticed.
  void OnParticleSystemStopped() override { ++stops; }
  int stops = 0;
};

class OneShotEffect : public ::testing::Test {
 protected:
  void SetUp() override {
    object = GameObject::Create("Explosion");
    // Keeps the effect from playing while it is being configured. Activation comes last, once the
    // settings and the counter are in place.
    object->SetActive(false);
    particles = object->AddComponent<ParticleSystem>();
    particles->main.duration = 0.5f;
    particles->main.loop = false;
    particles->main.startLifetime = 0.25f;
    particles->main.stopAction = ParticleSystemStopAction::Callback;
    particles->emission.rateOverTime = 20.0f;
    counter = object->AddComponent<StopCounter>();
    object->SetActive(true);  // plays on awake
  }

  platform::testing::EngineHarness harness;
  std::shared_ptr<GameObject> object;
  ParticleSystem* particles = nullptr;
  StopCounter* counter = nullptr;
};

TEST_F(OneShotEffect, CallsBackOnceWhenItsLastParticleHasDied) {
  EXPECT_TRUE(particles->isPlaying());
  // Thirty frames end the 0.5 s of emission, but particles live 0.25 s, so the youngest are still
  // around. Another fifteen frames, 0.75 s in all, outlast them.
  harness.Step(30);  // the half-second cycle is over; the last particles still live
  EXPECT_FALSE(particles->isEmitting());
  EXPECT_TRUE(particles->IsAlive());
  EXPECT_GT(particles->particleCount(), 0);
  EXPECT_EQ(counter->stops, 0);
  harness.Step(15);
  EXPECT_FALSE(particles->IsAlive());
  EXPECT_TRUE(particles->isStopped());
  EXPECT_EQ(counter->stops, 1);
  // A further second shows that the callback does not repeat.
  harness.Step(60);
  EXPECT_EQ(counter->stops, 1);
}

TEST_F(OneShotEffect, SimulationSpeedShortensIt) {
  particles->main.simulationSpeed = 3.0f;
  // Fifteen frames are 0.25 s, times 3 is 0.75 s: the 0.5 s duration plus the 0.25 s lifetime.
  harness.Step(15);  // 0.75 s of effect time
  EXPECT_EQ(counter->stops, 1);
}

TEST_F(OneShotEffect, StopAndClearEndsItAtTheNextUpdate) {
  int raised = 0;
  particles->stopped.AddListener([&] { ++raised; });
  harness.Step(3);
  // Particles vanish within this call, but the notification waits for the next update. It then
  // reaches both the component and the listener.
  particles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_EQ(particles->particleCount(), 0);
  harness.Step();
  EXPECT_EQ(counter->stops, 1);
  EXPECT_EQ(raised, 1);
}

TEST_F(OneShotEffect, AStartDelayAndBurstsAreTimedByTheCycle) {
  // Ends the cycle begun on activation, so that Play starts a new one with the settings below.
  particles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  particles->main.startDelay = 0.1f;
  // With no steady emission, the particles counted can come from the burst alone.
  particles->emission.rateOverTime = 0.0f;
  ParticleBurst burst;
  burst.time = 0.0f;
  burst.count = 7;
  particles->emission.bursts = {burst};
  particles->Play();
  // The delay of 0.1 s is six frames. Five show nothing, and by the seventh the burst at time 0 of
  // the cycle has released all 7.
  harness.Step(5);
  EXPECT_EQ(particles->particleCount(), 0);
  harness.Step(2);
  EXPECT_EQ(particles->particleCount(), 7);
}

TEST(LoopingEffect, KeepsPlayingAndTheDestroyActionRemovesItAfterStop) {
  platform::testing::EngineHarness harness;
  auto object = GameObject::Create("Fire");
  auto* particles = object->AddComponent<ParticleSystem>();
  particles->main.duration = 0.2f;
  particles->main.startLifetime = 0.1f;
  particles->main.stopAction = ParticleSystemStopAction::Destroy;
  // Two seconds are ten cycles of 0.2 s, so the effect is still emitting because it loops.
  harness.Step(120);
  EXPECT_TRUE(particles->isEmitting());
  Ref<GameObject> ref(object);
  // Gives up the test's own hold on the object, so that the reference alone tells whether it still
  // exists.
  object.reset();
  particles->Stop();
  // Particles live 0.1 s, or six frames; after eight the last has died and the action has run.
  harness.Step(8);
  EXPECT_FALSE(ref.alive());
}

TEST(ParticleChildren, PlayAndStopReachDescendants) {
  platform::testing::EngineHarness harness;
  auto root = GameObject::Create("Root");
  auto child = GameObject::Create("Sparks");
  // The link must exist before the calls below, since play and stop travel down the transform
  // hierarchy.
  child->transform()->SetParent(root->transform());
  auto* parent = root->AddComponent<ParticleSystem>();
  auto* sparks = child->AddComponent<ParticleSystem>();
  parent->Stop();
  EXPECT_FALSE(sparks->isPlaying());
  // Passing false limits the call to this system. Without an argument, Play and Stop include the
  // children.
  parent->Play(false);
  EXPECT_FALSE(sparks->isPlaying());
  parent->Play();
  EXPECT_TRUE(sparks->isPlaying());
}

}  // namespace
