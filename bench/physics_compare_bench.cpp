// The physics layer's own cost: one busy scene (200 dynamic balls, 50 trigger
// zones, a floor) stepped through plain Bullet and through our layer in the same
// run. Each iteration runs one 50-step round of each from the same start, timing
// the steps only; the "ratio" counter is layer time over plain time. Target: 1.15
// or less.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/testing/engine_harness.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

// Runs one scene in two forms, straight on Bullet and through game objects, and compares the time
// of their steps. The constants and start positions here feed both forms, so a change to them
// keeps the two alike, while box sizes are written out in each and must be changed together.
// TimeRound drives either form through its Reset and Step. The two take turns within each
// iteration, so a slow spell of the machine tends to fall on both.
constexpr int kBalls = 200;
constexpr int kZones = 50;
constexpr int kStepsPerRound = 50;
constexpr float kStep = 0.02f;
constexpr float kBallRadius = 0.4f;

// A grid of 10 by 10 in two layers, with heights staggered in threes. Ball 137 gets x = 7 × 1.9 -
// 9 = 4.3, z = 3 × 1.9 - 9 = -3.3 and y = 0.4 + 1 + 0.6 = 2. The lowest balls start at their
// radius, just touching the floor's top at 0.
glm::vec3 BallStart(int i) {
  float x = static_cast<float>(i % 10) * 1.9f - 9.0f;
  float z = static_cast<float>((i / 10) % 10) * 1.9f - 9.0f;
  float y = 0.4f + static_cast<float>(i / 100) * 1.0f + static_cast<float>(i % 3) * 0.3f;
  return {x, y, z};
}
// Five rows of ten: zone 37 sits at x = 7 × 2 - 9 = 5 and z = 3 × 4 - 9 = 3.
glm::vec3 ZonePosition(int i) {
  return {static_cast<float>(i % 10) * 2.0f - 9.0f, 1.0f, static_cast<float>(i / 10) * 4.0f - 9.0f};
}
const glm::vec3 kStartVelocity{0.5f, 0.0f, -0.5f};

// The scene as a Bullet program would write it by hand.
struct PlainBulletScene {
  // The world keeps pointers to the four objects before it, so they must be declared first and
  // outlive it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Bullet takes half extents, so this is the 40 × 1 × 40 floor of LayerScene, and the zone's
  // 0.75, 1, 0.75 is its 1.5 × 2 × 1.5.
  btBoxShape floorShape{btVector3(20, 0.5f, 20)};
  btSphereShape ballShape{kBallRadius};
  btBoxShape zoneShape{btVector3(0.75f, 1.0f, 0.75f)};
  btCollisionObject floor;
  std::vector<std::unique_ptr<btCollisionObject>> zones;
  std::vector<std::unique_ptr<btRigidBody>> balls;

  PlainBulletScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floor.setFriction(0.6f);
    // Static objects are masked off from one another, so the floor and the zones form no pairs
    // among themselves and meet only the balls.
    world.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    for (int i = 0; i < kZones; ++i) {
      auto zone = std::make_unique<btCollisionObject>();
      zone->setCollisionShape(&zoneShape);
      zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), physics_detail::ToBt(ZonePosition(i))));
      // The no-response flag makes the zone a trigger: overlaps are still found, but nothing is
      // pushed away.
      zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(zone.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      zones.push_back(std::move(zone));
    }
    btVector3 inertia;
    // One shape and one mass serve all the balls, so the inertia is worked out once: 0.4 × 1 ×
    // 0.4² = 0.064 about each axis.
    ballShape.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < kBalls; ++i) {
      // There is no motion state, so the body's own transform is its pose, and Reset can write it
      // directly.
      btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ballShape, inertia);
      info.m_friction = 0.6f;
      auto ball = std::make_unique<btRigidBody>(info);
      world.addRigidBody(ball.get());
      balls.push_back(std::move(ball));
    }
    Reset();
  }
  // The world does not own its objects, and the balls, zones and floor are destroyed before it
  // because they are declared after it. Taking them out here keeps it from reaching for dead
  // objects in its own destructor.
  ~PlainBulletScene() {
    for (auto& ball : balls) world.removeRigidBody(ball.get());
    for (auto& zone : zones) world.removeCollisionObject(zone.get());
    world.removeCollisionObject(&floor);
  }
  void Reset() {
    for (int i = 0; i < kBalls; ++i) {
      auto& ball = balls[static_cast<size_t>(i)];
      ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), physics_detail::ToBt(BallStart(i))));
      // Bullet keeps a second pose for interpolation; without this line it would still hold the
      // end of the last round.
      ball->setInterpolationWorldTransform(ball->getWorldTransform());
      ball->setLinearVelocity(physics_detail::ToBt(kStartVelocity));
      ball->setAngularVelocity(btVector3(0, 0, 0));
      // Forces the ball awake, since one that fell asleep in the last round would be skipped by
      // the solver and make the round cheaper.
      ball->activate(true);
    }
  }
  // With 0 substeps allowed, Bullet makes exactly one step of the given length and keeps no
  // remainder, which matches one Simulate call.
  void Step() { world.stepSimulation(kStep, 0, kStep); }
};

// The same scene as the game builds it: objects, components and our layer's step.
struct LayerScene {
  // Not owning: the objects' shared pointers end with the constructor's loop, and the engine's
  // scene keeps them alive.
  std::vector<Rigidbody*> bodies;

  LayerScene() {
    auto floorObject = GameObject::Create("floor");
    floorObject->transform()->SetPosition({0, -0.5f, 0});
    floorObject->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    for (int i = 0; i < kBalls; ++i) {
      auto ball = GameObject::Create("ball");
      ball->AddComponent<SphereCollider>()->SetRadius(kBallRadius);
      bodies.push_back(ball->AddComponent<Rigidbody>());
    }
    for (int i = 0; i < kZones; ++i) {
      auto zone = GameObject::Create("zone");
      zone->transform()->SetPosition(ZonePosition(i));
      auto* box = zone->AddComponent<BoxCollider>();
      box->SetSize({1.5f, 2.0f, 1.5f});
      box->SetIsTrigger(true);
    }
    Reset();
  }
  void Reset() {
    for (int i = 0; i < kBalls; ++i) {
      Rigidbody* body = bodies[static_cast<size_t>(i)];
      // Rotation is cleared along with position, as in the plain scene, so that both rounds begin
      // from the same state.
      body->transform()->SetPositionAndRotation(BallStart(i), glm::quat(1, 0, 0, 0));
      body->SetVelocity(kStartVelocity);
      body->SetAngularVelocity({0, 0, 0});
      body->WakeUp();
    }
  }
  void Step() { Physics::Simulate(kStep); }
};

template <class Scene>
double TimeRound(Scene& scene) {
  // Done before the clock starts, so the cost of placing 200 balls does not count for either side.
  scene.Reset();
  auto start = Clock::now();
  for (int i = 0; i < kStepsPerRound; ++i) scene.Step();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LayerAgainstPlainBullet(benchmark::State& state) {
  platform::testing::EngineHarness harness;
  PlainBulletScene plain;
  LayerScene layer;
  // Warm both up (first contacts, first manifolds) before measuring.
  TimeRound(plain);
  TimeRound(layer);
  double plainSeconds = 0.0, layerSeconds = 0.0;
  for (auto _ : state) {
    double p = TimeRound(plain);
    double l = TimeRound(layer);
    plainSeconds += p;
    layerSeconds += l;
    // Manual time leaves the resets out of the reported figure. It is the sum of both rounds, so
    // the comparison has to be read from the counters.
    state.SetIterationTime(p + l);
  }
  // Each iteration holds 50 steps per side: 4 iterations make 200 steps, and 0.02 seconds over
  // them would show as 100 microseconds per step.
  const double steps = static_cast<double>(state.iterations()) * kStepsPerRound;
  state.counters["plain_us_per_step"] = plainSeconds / steps * 1e6;
  state.counters["layer_us_per_step"] = layerSeconds / steps * 1e6;
  state.counters["ratio"] = plainSeconds > 0.0 ? layerSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_LayerAgainstPlainBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
