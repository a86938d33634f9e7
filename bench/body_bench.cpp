// The hot paths of hit bodies. Targets: switching ten enemies to their ragdolls and
// pushing them in one frame under 1 ms; breaking a 500-triangle mesh into 12 pieces
// under 2 ms; cutting a limb off a 2,000-triangle skinned mesh under 2 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "gameplay/body/ragdoll.h"
#include "gameplay/toolkit/slicing/limb_slicer.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "platform/anim/skin.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/resources.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/testing/engine_harness.h"

namespace {

using namespace platform;
namespace View = NorwickGames::Quenby::Player::View;

// A box of `steps` x `steps` quads a face (12 steps² triangles), centred at `centre`.
void AddBox(std::vector<glm::vec3>& vertices, std::vector<int>& triangles, glm::vec3 centre, glm::vec3 size,
            int steps) {
  struct Face {
    glm::vec3 n, u, v;
  };
  // In each row u × v = n. The winding of the triangles below relies on this to face outwards on
  // all six sides, so swapping u and v in a row would turn that face inside out.
  static const Face faces[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                               {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                               {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  for (const Face& f : faces) {
    // Indices count from the vertices already present, which lets several boxes be added to one
    // mesh. Faces share no vertices, so a box adds 6 (steps + 1)² of them.
    int first = static_cast<int>(vertices.size());
    for (int j = 0; j <= steps; ++j)
      for (int i = 0; i <= steps; ++i) {
        // Runs from -0.5 to 0.5 across the face; with steps = 2 the values are -0.5, 0 and 0.5.
        // steps must be at least 1, since it is the divisor.
        float a = -0.5f + static_cast<float>(i) / static_cast<float>(steps);
        float b = -0.5f + static_cast<float>(j) / static_cast<float>(steps);
        vertices.push_back(centre + size * (f.n * 0.5f + f.u * a + f.v * b));
      }
    int row = steps + 1;
    for (int j = 0; j < steps; ++j)
      for (int i = 0; i < steps; ++i) {
        int q = first + j * row + i;
        // Both triangles of the quad wind from u towards v. With steps = 2 a row holds 3 vertices,
        // so the quad at j = 1, i = 0 starts at 3 and gives (3, 4, 6) and (6, 4, 7), counted from
        // first.
        triangles.insert(triangles.end(), {q, q + 1, q + row, q + row, q + 1, q + row + 1});
      }
  }
}

// Ten enemies that are pushed over and stood up again, so one set serves a whole run. The harness
// is declared first because the constructor body needs a running engine to load and instantiate;
// the ragdoll pointers do not own what they point to.
struct TenEnemies {
  platform::testing::EngineHarness harness;
  std::vector<View::Ragdoll*> ragdolls;
  TenEnemies() {
    auto prototype = Resources::Load<GameObject>("Enemies/StandardEnemy");
    for (int i = 0; i < 10; ++i) {
      auto enemy = Instantiate(*prototype, glm::vec3(static_cast<float>(i) * 2.0f, 0, 0), glm::quat(1, 0, 0, 0));
      // The template must have a child named Model that carries the Ragdoll, as neither lookup is
      // checked.
      ragdolls.push_back(enemy->transform()->Find("Model")->gameObject()->GetComponent<View::Ragdoll>());
    }
    harness.Step();
  }
  void PushAll() {
    for (auto* ragdoll : ragdolls) {
      // Pushing at the spine's centre of mass aims the impulse at the middle of the body.
      auto* spine = ragdoll->ragdoll()[View::RagdollBones::MiddleSpine];
      ragdoll->Push(spine->worldCenterOfMass(), {0, 0.2f, 1}, 80.0f);
    }
  }
  // Undoes PushAll. Without it the next PushAll would meet ragdolls that are already loose, and
  // the cost of the switch would drop out of the measurement.
  void StandAll() {
    for (auto* ragdoll : ragdolls) ragdoll->Toggle(true);
    // This step belongs to the untimed reset, so physics work caused by standing up is not left
    // for the next measured step.
    Physics::Simulate(1.0f / 60.0f);
  }
};

// The switch and the push themselves: bodies made dynamic, colliders on, the
// animator off, the impulse given.
void BM_RagdollSwitchAndPushOfTenEnemies(benchmark::State& state) {
  TenEnemies enemies;
  for (auto _ : state) {
    enemies.PushAll();
    state.PauseTiming();
    enemies.StandAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RagdollSwitchAndPushOfTenEnemies)->Unit(benchmark::kMicrosecond);

// The same with the frame's physics step that first simulates the ten ragdolls
// (110 bone bodies and 100 joints coming into the world at once).
void BM_RagdollSwitchPushAndStepOfTenEnemies(benchmark::State& state) {
  TenEnemies enemies;
  for (auto _ : state) {
    enemies.PushAll();
    Physics::Simulate(1.0f / 60.0f);
    state.PauseTiming();
    enemies.StandAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RagdollSwitchPushAndStepOfTenEnemies)->Unit(benchmark::kMicrosecond);

// Three closed boxes that touch at y = 0.5 and x = 0.5 but share no vertices: 432 + 48 + 12 = 492
// triangles.
std::shared_ptr<render::Mesh> Rock() {
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  AddBox(vertices, triangles, glm::vec3(0.0f), glm::vec3(1.0f), 6);        // 432 triangles
  AddBox(vertices, triangles, glm::vec3(0, 0.7f, 0), glm::vec3(0.4f), 2);  // 48 more
  AddBox(vertices, triangles, glm::vec3(0.7f, 0, 0), glm::vec3(0.4f), 1);  // and 12
  auto mesh = render::Mesh::Create("Rock");
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

void BM_BreakA500TriangleMeshInto12(benchmark::State& state) {
  platform::testing::EngineHarness harness;
  auto rock = Rock();
  // The seed moves on with every break, so the time covers many break patterns, yet each run
  // starts again from the same sequence.
  unsigned seed = 1;
  for (auto _ : state)
    benchmark::DoNotOptimize(NorwickGames::Drummel::MeshFracture::Break(*rock, {0.3f, 0.2f, 0}, 12, seed++));
  state.counters["triangles"] = static_cast<double>(rock->triangles().size() / 3);
}
BENCHMARK(BM_BreakA500TriangleMeshInto12)->Unit(benchmark::kMicrosecond);

// Times Fracture on a whole object, where the benchmark above times just the splitting of the
// mesh. Each iteration builds a new object around the shared rock, and both building and clearing
// away happen while the clock is paused.
void BM_FractureA500TriangleObjectInto12Bodies(benchmark::State& state) {
  platform::testing::EngineHarness harness;
  auto rock = Rock();
  int seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto go = GameObject::Create("Rock");
    go->AddComponent<render::MeshFilter>()->SetSharedMesh(rock);
    go->AddComponent<render::MeshRenderer>();
    auto* fracture = go->AddComponent<NorwickGames::Drummel::MeshFracture>();
    fracture->piecesCount = 12;
    fracture->seed = seed++;
    state.ResumeTiming();
    GameObject* root = fracture->Fracture({0.3f, 0.2f, 0});
    state.PauseTiming();
    Object::Destroy(root);
    Object::Destroy(go.get());
    // A frame is run after the two Destroy calls and before the clock resumes, which keeps the
    // clean-up out of the next measurement.
    harness.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FractureA500TriangleObjectInto12Bodies)->Unit(benchmark::kMicrosecond);

void BM_CutALimbOffA2000TriangleSkinnedMesh(benchmark::State& state) {
  platform::testing::EngineHarness harness;
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  AddBox(vertices, triangles, glm::vec3(0, 1, 0), glm::vec3(0.5f, 0.8f, 0.3f), 9);  // 972 triangles of body
  // Taken before the arm and hand are added, so it marks the first vertex that follows the arm
  // bone. With 9 steps the body has 6 × 100 = 600 vertices, and bone 1 starts at index 600.
  size_t bodyVertices = vertices.size();
  AddBox(vertices, triangles, glm::vec3(0.6f, 1.2f, 0), glm::vec3(0.6f, 0.12f, 0.12f), 9);  // 972 of arm
  AddBox(vertices, triangles, glm::vec3(0.95f, 1.2f, 0), glm::vec3(0.1f, 0.1f, 0.1f), 3);   // 108 of hand
  auto mesh = render::Mesh::Create("Body");
  // Sized before the vertices are moved into the mesh below, after which their count can no longer
  // be read from the vector.
  std::vector<int> bones(vertices.size(), 0);
  for (size_t v = bodyVertices; v < bones.size(); ++v) bones[v] = 1;
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  NorwickGames::Drummel::LimbSlicer slicer;
  for (auto _ : state) {
    state.PauseTiming();
    auto model = GameObject::Create("Model");
    // Kept inactive while it is put together, so that the skin and the limb have their bones and
    // references set by the time the model is switched on.
    model->SetActive(false);
    auto body = GameObject::Create("Body");
    body->transform()->SetParent(model->transform(), false);
    auto arm = GameObject::Create("Arm");
    arm->transform()->SetParent(body->transform(), false);
    arm->transform()->SetLocalPosition({0.3f, 1.2f, 0});
    model->AddComponent<render::SkinnedMeshRenderer>()->SetSharedMesh(mesh);
    auto* skin = model->AddComponent<anim::Skin>();
    // The order matters: vertexBones holds indices into this list, 0 for the body and 1 for the
    // arm.
    skin->bones = {Ref<Transform>::FromThis(body->transform()), Ref<Transform>::FromThis(arm->transform())};
    skin->vertexBones = bones;
    auto* limb = arm->AddComponent<NorwickGames::Drummel::SliceableLimb>();
    limb->skin = Ref<anim::Skin>::FromThis(skin);
    model->SetActive(true);
    state.ResumeTiming();
    // The arm spans x = 0.3 to 0.9, so this plane cuts it in the middle with the hand on the far
    // side. Nine steps put vertex rows at about 0.567 and 0.633, so the plane passes through
    // triangles and not along an edge.
    GameObject* piece = slicer.Slice(limb, {0.6f, 1.2f, 0}, {1, 0, 0});
    state.PauseTiming();
    if (!piece) state.SkipWithError("nothing was cut");
    Object::Destroy(piece);
    Object::Destroy(model.get());
    harness.Step();
    state.ResumeTiming();
  }
  // 972 + 972 + 108 = 2052 triangles.
  state.counters["triangles"] = static_cast<double>(mesh->triangles().size() / 3);
}
BENCHMARK(BM_CutALimbOffA2000TriangleSkinnedMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
