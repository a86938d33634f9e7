// The fracture tells the components next to it that implement FractureReceiver, so
// a template that places the pushing companion beside it gets its pieces thrown
// without any code binding the event. And the pieces' colliders are hulls of their
// corner points, not of every point of the triangle soup.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gameplay/body/effects.h"
#include "gameplay/toolkit/slicing/mesh_fracture.h"
#include "gameplay/toolkit/slicing/physical_piece.h"
#include "platform/async/thread_pool.h"
#include "platform/core/game_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
using NorwickGames::Drummel::MeshFracture;
using NorwickGames::Vantrels::Effects::FracturePushable;

namespace {

// Writes what it was told into a log it does not own. The pointer must be set before the fracture
// breaks, because OnFracture uses it unchecked. Several instances and an event listener can share
// one log, which then shows the order in which they were called.
class Heard : public Component, public NorwickGames::Drummel::FractureReceiver {
 public:
  std::vector<std::string>* log = nullptr;
  void OnFracture(GameObject* fractured, GameObject* piecesRoot) override {
    log->push_back(fractured->name() + " -> " + piecesRoot->name());
  }
};

// A unit cube ready to break. The shared_ptr from Create is dropped at once, so the raw pointers
// rely on the object being kept alive elsewhere. The seed is fixed, so two rocks with the same
// piece count can be compared piece by piece.
struct Rock {
  explicit Rock(int pieces = 5) {
    object = GameObject::Create("Rock").get();
    object->transform()->SetPosition({0, 1, 0});
    object->AddComponent<render::MeshFilter>()->SetSharedMesh(render::Mesh::CreateCube());
    object->AddComponent<render::MeshRenderer>();
    fracture = object->AddComponent<MeshFracture>();
    fracture->piecesCount = pieces;
    fracture->seed = 3;
  }
  GameObject* object = nullptr;
  MeshFracture* fracture = nullptr;
};

TEST(FractureReceivers, EachReceiverNextToTheFractureHearsOfItAfterTheEventUnlessTheEventDestroyedThePieces) {
  platform::testing::EngineHarness harness;
  struct Case {
    const char* name;
    bool listenerDestroysPieces;
    std::vector<std::string> heard;
  };
  // Undisturbed, the event's entry comes first and is followed by one identical entry from each of
  // the two Heard components. When the listener destroys the root, the log must stop at "event",
  // since the receivers would otherwise be handed pieces that are gone.
  const Case cases[] = {
      {"plain", false, {"event", "Rock -> Rock pieces", "Rock -> Rock pieces"}},
      {"the event's listener destroys the pieces at once", true, {"event"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rock rock;
    std::vector<std::string> log;
    rock.fracture->OnFracture.AddListener([&](GameObject*, GameObject* root) {
      log.push_back("event");
      if (c.listenerDestroysPieces) Object::DestroyImmediate(root);
    });
    // The receivers are added after the listener but before the break, and each gets its log in
    // the same statement.
    for (int i = 0; i < 2; ++i) rock.object->AddComponent<Heard>()->log = &log;
    GameObject* root = rock.fracture->Fracture({0, 0, 0});
    EXPECT_EQ(log, c.heard);
    EXPECT_EQ(root != nullptr, !c.listenerDestroysPieces) << "the pieces are returned only while they are there";
    // Emptied so that anything found after the second Fracture call can only have come from that
    // call, which must return null and call neither the listener nor the receivers.
    log.clear();
    EXPECT_EQ(rock.fracture->Fracture({0, 0, 0}), nullptr);
    EXPECT_TRUE(log.empty()) << "a second break tells nobody";
  }
}

// The companion is a receiver, so it hears of the break without any binding. The second round also
// calls it from a listener, as a template with the event wired up would. Both rounds use the same
// seed and strength, so a push applied twice would show up as a difference in speed for the same
// piece index.
TEST(FractureReceivers, TheCompanionThrowsThePiecesOnceWhetherOrNotAListenerAlsoPassesThemOn) {
  platform::testing::EngineHarness harness;
  std::vector<float> speeds[2];
  for (int passedOn = 0; passedOn < 2; ++passedOn) {
    SCOPED_TRACE(passedOn ? "a listener passes the event on as well" : "nothing bound");
    Rock rock;
    auto* pushable = rock.object->AddComponent<FracturePushable>();
    pushable->pushStrength = 2.0f;
    pushable->delayBeforeDisappear = 1.0f;
    pushable->disappearTime = 0.5f;
    if (passedOn)
      rock.fracture->OnFracture.AddListener([pushable](GameObject* f, GameObject* r) { pushable->OnFracture(f, r); });
    GameObject* root = rock.fracture->Fracture({0, 0, 0});
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->transform()->childCount(), 5);
    for (auto& child : root->transform()->children()) {
      auto* body = child->GetComponent<Rigidbody>();
      ASSERT_NE(body, nullptr);
      // The direction runs from the rock's centre to the piece's own position, so the pieces must
      // not all sit at the rock's origin: a zero offset would normalise to NaN and fail the
      // comparison below. No step has run yet, so this is the velocity given by the throw itself.
      glm::vec3 away = glm::normalize(child->transform()->position() - rock.object->transform()->position());
      EXPECT_GT(glm::dot(body->velocity(), away), 0.5f) << child->name() << " is thrown away from the centre";
      speeds[passedOn].push_back(glm::length(body->velocity()));
    }
    // The Ref turns false once its object is destroyed. The delay of 1.0 s and the shrinking of
    // 0.5 s end at 1.5 s, so stepping 1.8 s leaves 0.3 s to spare.
    Ref<GameObject> piece(root->transform()->children()[0]);
    harness.StepSeconds(1.8);
    EXPECT_FALSE(piece) << "and shrinks away after its delay";
  }
  // Must hold before the loop, which indexes both lists with the size of the first.
  ASSERT_EQ(speeds[0].size(), speeds[1].size());
  for (size_t i = 0; i < speeds[0].size(); ++i)
    EXPECT_NEAR(speeds[1][i], speeds[0][i], 1e-3f) << "piece " << i << " is thrown once, not twice";
}

// A box of `steps` x `steps` quads a side, as a soup: three vertices of its own for
// every triangle, as the slicer leaves its pieces.
std::shared_ptr<render::Mesh> GridBoxSoup(glm::vec3 size, int steps) {
  std::vector<glm::vec3> soup;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float side : {-0.5f, 0.5f}) {
      // The two in-plane axes follow the normal cyclically: for a = 1 the normal is y, u is z and
      // v is x.
      const glm::vec3 n = axes[a], u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      auto at = [&](int i, int j) {
        // Maps grid indices 0 to steps onto -0.5 to 0.5 of the box. Each coordinate gets a single
        // non-zero term at most, so a point on an edge or corner compares equal whichever side it
        // was made from, and exact comparison can find the duplicates.
        return size * (n * side + u * (-0.5f + static_cast<float>(i) / static_cast<float>(steps)) +
                       v * (-0.5f + static_cast<float>(j) / static_cast<float>(steps)));
      };
      for (int i = 0; i < steps; ++i)
        for (int j = 0; j < steps; ++j)
          for (auto [di, dj] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}})
            soup.push_back(at(i + di, j + dj));
    }
  auto mesh = render::Mesh::Create("Box");
  std::vector<int> triangles(soup.size());
  for (size_t i = 0; i < triangles.size(); ++i) triangles[i] = static_cast<int>(i);
  mesh->SetVertices(soup);
  mesh->SetTriangles(triangles);
  return mesh;
}

// Compares exactly, without a tolerance, so a hull point passes only if it is one of the mesh's
// own vertices and not a merged or averaged position.
bool IsVertexOf(const glm::vec3& p, const std::vector<glm::vec3>& vertices) {
  return std::find(vertices.begin(), vertices.end(), p) != vertices.end();
}

// Runs HullPoints over soups and a sphere. One step a side gives 36 vertices but 8 distinct
// points; six steps give 1296 vertices, of which the limited case must still keep just the 8
// corners. Without a limit the surface lattice stays: 7 * 7 * 7 = 343 points less the 125 inside,
// so 218.
TEST(PieceHull, KeepsTheCornersOfTheSurfaceAndItsBoxAndLeavesTheFlatInsidesOut) {
  const glm::vec3 size{1.0f, 0.5f, 2.0f};
  struct Case {
    const char* name;
    std::shared_ptr<render::Mesh> mesh;
    // Zero means no limit. Such a case needs a non-zero expected count, because the bounds checked
    // otherwise are derived from this value.
    size_t maxPoints;
    size_t expected;  // 0: only bounded by maxPoints
  };
  auto sphere = render::Mesh::Builtin("Sphere");
  ASSERT_TRUE(sphere);
  const Case cases[] = {
      {"few distinct points are all kept, each once", GridBoxSoup(size, 1), 32, 8},
      {"a box with gridded sides keeps its eight corners only", GridBoxSoup(size, 6), 32, 8},
      {"a round surface is cut down to the limit", sphere, 32, 0},
      {"no limit keeps every distinct point", GridBoxSoup(size, 6), 0,
       7 * 7 * 7 - 5 * 5 * 5},  // the lattice points of the surface
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto points = NorwickGames::Drummel::HullPoints(c.mesh->vertices(), c.mesh->triangles(), c.maxPoints);
    if (c.expected) {
      EXPECT_EQ(points.size(), c.expected);
    } else {
      EXPECT_LE(points.size(), c.maxPoints);
      EXPECT_GE(points.size(), c.maxPoints / 2) << "spread round the surface, not a handful";
    }
    // The start values lie far outside the meshes, so the first point replaces both. If no points
    // came back they would stay as they are and the box checks would fail.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& p : points) {
      EXPECT_TRUE(IsVertexOf(p, c.mesh->vertices()));
      EXPECT_EQ(std::count(points.begin(), points.end(), p), 1);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], c.mesh->bounds().min()[axis], 1e-6f) << "the hull keeps the mesh's box";
      EXPECT_NEAR(hi[axis], c.mesh->bounds().max()[axis], 1e-6f);
    }
  }
}

TEST(PieceHull, APieceOfABreakCollidesAsTheHullOfItsCorners) {
  platform::testing::EngineHarness harness;
  auto rock = GameObject::Create("Rock");
  // Eight steps a side make 6 * 64 * 2 = 768 triangles, or 2304 soup vertices. Shared among six
  // pieces that is about 384 each before caps, well above the 4 * 32 = 128 that the comparison of
  // point counts below needs at most.
  rock->AddComponent<render::MeshFilter>()->SetSharedMesh(GridBoxSoup({1, 1, 1}, 8));
  rock->AddComponent<render::MeshRenderer>();
  auto* fracture = rock->AddComponent<MeshFracture>();
  fracture->piecesCount = 6;
  fracture->seed = 9;
  GameObject* root = fracture->Fracture({0.2f, 0.1f, 0});
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->transform()->childCount(), 6);
  for (auto& child : root->transform()->children()) {
    SCOPED_TRACE(child->name());
    const auto mesh = child->GetComponent<render::MeshFilter>()->sharedMesh();
    const auto shape = child->GetComponent<MeshCollider>()->sharedMesh();
    ASSERT_TRUE(mesh && shape);
    EXPECT_TRUE(child->GetComponent<MeshCollider>()->convex());
    EXPECT_LE(shape->vertices.size(), 32u);
    EXPECT_LT(shape->vertices.size() * 4, mesh->vertices().size()) << "far fewer points than the soup";
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& p : shape->vertices) {
      EXPECT_TRUE(IsVertexOf(p, mesh->vertices()));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // The mesh's box is kept to its rounding (it is stored as centre and extents).
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], mesh->bounds().min()[axis], 1e-6f);
      EXPECT_NEAR(hi[axis], mesh->bounds().max()[axis], 1e-6f);
    }
  }
}

// ---- the break's pieces, whatever the slicer does inside ----

// The area vector of a surface: zero for a closed one. A piece's own caps need not
// close it (an outline whose cut points differ in the last bit is capped as several
// fans); over all the pieces the caps cancel, so the sum shows whether the split
// triangles still cover the whole's surface, no more and no less.
glm::dvec3 AreaVector(const render::Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  // Summed in double precision, since the test looks for a small remainder after large terms have
  // cancelled.
  glm::dvec3 sum(0.0);
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    sum += glm::cross(glm::dvec3(v[t[i + 1]]) - glm::dvec3(v[t[i]]), glm::dvec3(v[t[i + 2]]) - glm::dvec3(v[t[i]]));
  return sum * 0.5;
}

// Takes the length of each cross product before adding, so triangles facing opposite ways add up
// where AreaVector lets them cancel. It serves as the scale for the tolerance on the area vector.
double SurfaceArea(const render::Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  double sum = 0.0;
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    sum += 0.5 * glm::length(glm::cross(glm::dvec3(v[t[i + 1]]) - glm::dvec3(v[t[i]]),
                                        glm::dvec3(v[t[i + 2]]) - glm::dvec3(v[t[i]])));
  return sum;
}

TEST(BreakPieces, AreClosedAndTogetherFillTheWholeForATableOfMeshesAndBlows) {
  platform::testing::EngineHarness harness;
  auto sphere = render::Mesh::Builtin("Sphere");
  ASSERT_TRUE(sphere);
  struct Case {
    const char* name;
    std::shared_ptr<render::Mesh> mesh;
    glm::vec3 blow;
    int count;
    unsigned seed;
  };
  const Case cases[] = {
      {"an indexed cube, blow at a face", render::Mesh::CreateCube(), {0.5f, 0, 0}, 12, 3},
      {"an indexed cube, blow at a corner", render::Mesh::CreateCube(), {0.5f, 0.5f, 0.5f}, 8, 11},
      {"a sphere, blow at its middle", sphere, {0, 0, 0}, 12, 5},
      {"a sphere cut into many pieces", sphere, {0.3f, -0.2f, 0.1f}, 24, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double whole = NorwickGames::Drummel::SignedVolume(*c.mesh);
    // The checks below divide by the whole's volume, so it must not be near zero. Its sign may be
    // either: dividing by it makes a piece wound like the whole come out positive.
    ASSERT_GT(std::abs(whole), 1e-3);
    const auto pieces = MeshFracture::Break(*c.mesh, c.blow, c.count, c.seed);
    EXPECT_EQ(static_cast<int>(pieces.size()), c.count);
    double sum = 0.0, area = 0.0;
    glm::dvec3 open(0.0);
    for (size_t i = 0; i < pieces.size(); ++i) {
      SCOPED_TRACE("piece " + std::to_string(i));
      ASSERT_FALSE(pieces[i]->triangles().empty());
      const double volume = NorwickGames::Drummel::SignedVolume(*pieces[i]);
      // A sliver off a cut can be all but flat; none is turned inside out.
      EXPECT_GT(volume / whole, -1e-6) << "each piece is turned the whole's way";
      EXPECT_LT(volume / whole, 1.0) << "and is a part of it";
      sum += volume;
      // A cap shared by two pieces faces opposite ways in them and adds nothing here. What remains
      // should equal the whole's own area vector, within a tolerance that grows with the total
      // area, caps included.
      open += AreaVector(*pieces[i]);
      area += SurfaceArea(*pieces[i]);
    }
    EXPECT_NEAR(sum, whole, 1e-4 * std::abs(whole)) << "the pieces fill the whole, no more";
    EXPECT_LT(glm::length(open - AreaVector(*c.mesh)), 1e-5 * area) << "the split triangles cover the surface";
  }
}

// The counters are atomic because items may run on several threads. They are read straight after
// the call with no further waiting, so an item still running at that point could show up as a
// count of 0. The counts include no items at all and a single one.
TEST(ForEachSpread, RunsEachItemOnceAndReturnsOnlyWhenAllHaveRun) {
  for (size_t count : {0u, 1u, 2u, 12u, 200u}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> runs(count);
    NorwickGames::Drummel::ForEachSpread(count, [&](size_t i) { runs[i].fetch_add(1); });
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << "item " << i;
  }
}

TEST(ForEachSpread, PassesOnAnItemsExceptionAfterTheOthersHaveRun) {
  std::vector<std::atomic<int>> runs(40);
  EXPECT_THROW(NorwickGames::Drummel::ForEachSpread(runs.size(),
                                                    [&](size_t i) {
                                                      // Counted before the throw, so item 7 also shows one
                                                      // run and the loop below can expect 1 for all 40
                                                      // items.
                                                      runs[i].fetch_add(1);
                                                      if (i == 7) throw std::runtime_error("item 7");
                                                    }),
               std::runtime_error);
  for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "item " << i;
}

// Calls ForEachSpread from inside a pool task. The plain push_back and the flag have no lock,
// which works only because the items must all run on the calling thread, one after another.
TEST(ForEachSpread, OnAPoolThreadRunsEverythingThereInOrder) {
  std::promise<std::vector<size_t>> done;
  auto order = done.get_future();
  platform::async::ThreadPool::Instance().Post([&] {
    std::vector<size_t> seen;
    const auto self = std::this_thread::get_id();
    bool sameThread = true;
    NorwickGames::Drummel::ForEachSpread(6, [&](size_t i) {
      seen.push_back(i);
      sameThread = sameThread && std::this_thread::get_id() == self;
    });
    // A run on another thread is reported by emptying the list, so the single comparison on the
    // test's own thread covers both the order and the thread.
    if (!sameThread) seen.clear();
    done.set_value(seen);
  });
  EXPECT_EQ(order.get(), (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
