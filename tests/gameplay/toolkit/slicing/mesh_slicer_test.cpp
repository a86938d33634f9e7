#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "gameplay/toolkit/slicing/mesh_slicer.h"
#include "platform/core/game_object.h"
#include "platform/testing/engine_harness.h"
#include "slice_mesh.h"

using NorwickGames::Drummel::MeshSlicer;
using NorwickGames::Drummel::Plane;
using platform::render::Mesh;
using namespace slicing_test;

namespace {

class Slicing : public ::testing::Test {
 protected:
  std::pair<std::shared_ptr<Mesh>, std::shared_ptr<Mesh>> Slice(const Mesh& mesh, const Plane& plane) {
    return MeshSlicer::SliceMesh(mesh, *go->transform(), plane);
  }

  platform::testing::EngineHarness h;
  std::shared_ptr<platform::GameObject> go = platform::GameObject::Create("sliced");
  const Plane horizontal{glm::vec3(0, 1, 0), 0.0f};
};

std::shared_ptr<Mesh> OneTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  auto mesh = Mesh::Create();
  mesh->SetVertices({a, b, c});
  // Deliberately not the face normal, to tell kept normals from computed ones.
  mesh->SetNormals(std::vector<glm::vec3>(3, glm::vec3(1, 0, 0)));
  mesh->SetUv({{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}});
  mesh->SetTriangles({0, 1, 2});
  return mesh;
}

void ExpectSoup(const Mesh& part) {
  std::vector<int> sequential(part.vertices().size());
  std::iota(sequential.begin(), sequential.end(), 0);
  EXPECT_EQ(part.triangles(), sequential);
  EXPECT_EQ(part.normals().size(), part.vertices().size());
  EXPECT_EQ(part.uv().size(), part.vertices().size());
}

// ---- classification ----

struct MissCase {
  const char* label;
  float planeHeight;
  bool toLeft;
};

class PlaneMissingTheMesh : public Slicing, public ::testing::WithParamInterface<MissCase> {};

TEST_P(PlaneMissingTheMesh, PutsEveryTriangleUnchangedIntoOnePartAndMakesNoCap) {
  const auto& c = GetParam();
  auto cube = Mesh::CreateCube();
  auto [left, right] = Slice(*cube, Plane(glm::vec3(0, 1, 0), -c.planeHeight));
  const Mesh& full = c.toLeft ? *left : *right;
  const Mesh& empty = c.toLeft ? *right : *left;
  EXPECT_EQ(empty.vertexCount(), 0) << c.label;
  EXPECT_TRUE(empty.triangles().empty()) << c.label;
  ASSERT_EQ(full.vertexCount(), 36) << c.label;
  ExpectSoup(full);
  for (size_t i = 0; i < 36; ++i) {
    const auto source = static_cast<size_t>(cube->triangles()[i]);
    EXPECT_EQ(full.vertices()[i], cube->vertices()[source]) << c.label;
    EXPECT_EQ(full.normals()[i], cube->normals()[source]) << c.label;
    EXPECT_EQ(full.uv()[i], cube->uv()[source]) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PlaneMissingTheMesh,
                         ::testing::Values(MissCase{"plane above: all on the negative side", 2.0f, false},
                                           MissCase{"plane below: all on the positive side", -2.0f, true},
                                           // The top face lies on the plane: on it counts as negative.
                                           MissCase{"plane through the top face", 0.5f, false}));

TEST_F(Slicing, ACornerOnThePlaneWithTwoNegativeCornersIsNotSplit) {
  auto mesh = OneTriangle({0, 0, 0}, {1, -1, 0}, {-1, -1, 0});
  auto [left, right] = Slice(*mesh, horizontal);
  EXPECT_EQ(left->vertexCount(), 0);
  ASSERT_EQ(right->vertexCount(), 3);
  EXPECT_EQ(right->vertices(), mesh->vertices());
  EXPECT_EQ(right->normals(), mesh->normals());
}

TEST_F(Slicing, ACornerOnThePlaneWithTwoPositiveCornersIsTheLoneCornerAndItsCutPointsFallOnIt) {
  auto mesh = OneTriangle({0, 0, 0}, {1, 1, 0}, {-1, 1, 0});
  auto [left, right] = Slice(*mesh, horizontal);
  const auto lefts = Triangles(*left), rights = Triangles(*right);
  // Two pieces and two cap faces on the positive side; one piece and two on the other.
  ASSERT_EQ(lefts.size(), 4u);
  ASSERT_EQ(rights.size(), 3u);
  // The piece on the lone corner's side is (P1, L, P2), all three at that corner.
  for (const auto& p : rights[0].v) EXPECT_TRUE(Near(p, {0, 0, 0})) << p.x << " " << p.y;
  EXPECT_TRUE(Near(lefts[0].v[2], {0, 0, 0}));
  for (const auto& t : lefts) EXPECT_TRUE(t.Finite());
  for (const auto& t : rights) EXPECT_TRUE(t.Finite());
}

// ---- one straddling triangle ----

TEST_F(Slicing, AStraddlingTriangleGivesThreePiecesAndADegenerateCap) {
  // Corner 1 lies alone below the plane, so (A, B, L) = (2, 3, 1); P1 is cut on
  // the side from corner 3 to corner 1, P2 on the side from corner 1 to corner 2.
  auto mesh = OneTriangle({0, -1, 0}, {1, 1, 0}, {-1, 1, 0});
  auto [left, right] = Slice(*mesh, horizontal);
  ExpectSoup(*left);
  ExpectSoup(*right);
  const auto lefts = Triangles(*left), rights = Triangles(*right);
  ASSERT_EQ(lefts.size(), 4u);
  ASSERT_EQ(rights.size(), 3u);

  const glm::vec3 v1{0, -1, 0}, v2{1, 1, 0}, v3{-1, 1, 0}, p1{-0.5f, 0, 0}, p2{0.5f, 0, 0}, c{0, 0, 0};
  const glm::vec2 uv1{0.1f, 0.1f}, uv2{0.2f, 0.2f}, uv3{0.3f, 0.3f};
  struct Expected {
    glm::vec3 v[3];
    glm::vec2 uv[3];
  };
  // Pieces T1 = (A, B, P1), T2 = (A, P1, P2) on A's side, T3 = (P1, L, P2) on L's;
  // then the cap faces F = (c, p, q) on the left and G = (c, q, p) on the right.
  // A cut point carries the texture coordinate of its ray's first point (not
  // interpolated), and the cap centre that of the outline's first point.
  const Expected leftExpected[] = {{{v2, v3, p1}, {uv2, uv3, uv3}},
                                   {{v2, p1, p2}, {uv2, uv3, uv1}},
                                   {{c, p1, p2}, {uv3, uv3, uv1}},
                                   {{c, p2, p1}, {uv3, uv1, uv3}}};
  const Expected rightExpected[] = {
      {{p1, v1, p2}, {uv3, uv1, uv1}}, {{c, p2, p1}, {uv3, uv1, uv3}}, {{c, p1, p2}, {uv3, uv3, uv1}}};
  auto check = [](const std::vector<Tri>& got, const Expected* expected, const char* part) {
    for (size_t i = 0; i < got.size(); ++i)
      for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(Near(got[i].v[k], expected[i].v[k])) << part << " triangle " << i << " corner " << k;
        EXPECT_EQ(got[i].uv[k], expected[i].uv[k]) << part << " triangle " << i << " corner " << k;
      }
  };
  check(lefts, leftExpected, "left");
  check(rights, rightExpected, "right");

  // New pieces get the flat face normal, not the mesh's normals.
  for (const Tri* t : {&lefts[0], &lefts[1], &rights[0]})
    for (const auto& n : t->n) EXPECT_TRUE(Near(n, {0, 0, 1}));
  // The cap's centre lies on the cut segment: zero area, zero normals, no NaN.
  for (const Tri* t : {&lefts[2], &lefts[3], &rights[1], &rights[2]})
    for (const auto& n : t->n) EXPECT_EQ(glm::length(n), 0.0f);
}

TEST_F(Slicing, ACollinearStraddlingTriangleGivesZeroNormalsNotNaN) {
  auto mesh = OneTriangle({0, -1, 0}, {0, 1, 0}, {0, 0.5f, 0});
  auto [left, right] = Slice(*mesh, horizontal);
  auto all = Triangles(*left);
  for (const auto& t : Triangles(*right)) all.push_back(t);
  EXPECT_EQ(all.size(), 7u);
  for (const auto& t : all) {
    EXPECT_TRUE(t.Finite());
    EXPECT_EQ(glm::length(t.n[0]), 0.0f);
  }
}

TEST_F(Slicing, ATriangleOfOnePointIsKeptOnItsSide) {
  auto mesh = OneTriangle({1, 1, 1}, {1, 1, 1}, {1, 1, 1});
  auto [left, right] = Slice(*mesh, horizontal);
  EXPECT_EQ(left->vertexCount(), 3);
  EXPECT_EQ(right->vertexCount(), 0);
  EXPECT_EQ(left->normals(), mesh->normals());
}

// ---- a closed mesh ----

// The faces of a part that lie in the cut plane (the cap), and the others.
struct Split {
  std::vector<Tri> cap, rest;
};

Split Separate(const Mesh& part, float planeY) {
  Split out;
  for (const auto& t : Triangles(part)) (t.OnPlaneY(planeY) ? out.cap : out.rest).push_back(t);
  return out;
}

TEST_F(Slicing, ACubeCutThroughTheMiddleGivesTwoHalvesWithMatchingCaps) {
  auto cube = Mesh::CreateCube();
  auto [left, right] = Slice(*cube, horizontal);
  ExpectSoup(*left);
  ExpectSoup(*right);
  const Split l = Separate(*left, 0.0f), r = Separate(*right, 0.0f);

  // Top face (2) plus 4 side faces cut in two, each of whose triangles gives three
  // pieces: 3 per side face on either side of the cut.
  EXPECT_EQ(l.rest.size(), 14u);
  EXPECT_EQ(r.rest.size(), 14u);
  for (const auto& t : l.rest)
    for (const auto& p : t.v) EXPECT_GE(p.y, -1e-6f);
  for (const auto& t : r.rest)
    for (const auto& p : t.v) EXPECT_LE(p.y, 1e-6f);

  // Each fan triangle is in both parts: F in one and G, reversed, in the other.
  ASSERT_FALSE(l.cap.empty());
  ASSERT_EQ(l.cap.size(), r.cap.size());
  for (size_t i = 0; i < l.cap.size(); ++i) {
    const Tri &a = l.cap[i], &b = r.cap[i];
    EXPECT_EQ(a.v[0], b.v[0]);
    EXPECT_EQ(a.v[1], b.v[2]);
    EXPECT_EQ(a.v[2], b.v[1]);
    EXPECT_EQ(a.n[0], -b.n[0]);
    // Facing out of its part: down for the upper half, up for the lower one.
    EXPECT_LE(a.n[0].y, 0.0f);
    EXPECT_GE(b.n[0].y, 0.0f);
  }
}

TEST_F(Slicing, TheCubesCutSegmentsMeetingOnAFaceDiagonalGetSeparateCaps) {
  // Each side face is cut in two segments that meet where the cut crosses the
  // face's diagonal. The two triangles cast that point from opposite ends of the
  // diagonal, so it comes out a bit apart, and exact matching keeps the segments
  // in different clusters: four fans of two segments (one per cube edge), each
  // with its own centre, and a cap short of the full section.
  auto cube = Mesh::CreateCube();
  auto [left, right] = Slice(*cube, horizontal);
  const Split l = Separate(*left, 0.0f);
  std::vector<glm::vec3> centres;
  for (const auto& t : l.cap)
    if (std::find(centres.begin(), centres.end(), t.v[0]) == centres.end()) centres.push_back(t.v[0]);
  EXPECT_EQ(centres.size(), 4u);
  EXPECT_EQ(l.cap.size(), 16u);
  EXPECT_GT(glm::length(VectorArea(Triangles(*left))), 0.1f) << "the upper half is not closed";
}

TEST_F(Slicing, TheTransformPlacesTheMeshAndThePartsStayInMeshSpace) {
  // Moved up by 10 and stretched to 2 high: the world plane y = 10.5 cuts the
  // mesh at y = 0.25 of its own space.
  go->transform()->SetPosition({0, 10, 0});
  go->transform()->SetLocalScale({1, 2, 1});
  auto cube = Mesh::CreateCube();
  auto [left, right] = Slice(*cube, Plane(glm::vec3(0, 1, 0), glm::vec3(0, 10.5f, 0)));
  const Split l = Separate(*left, 0.25f), r = Separate(*right, 0.25f);
  EXPECT_EQ(l.rest.size(), 14u);
  EXPECT_EQ(r.rest.size(), 14u);
  EXPECT_EQ(left->bounds().min().y, 0.25f);
  EXPECT_NEAR(right->bounds().max().y, 0.25f, 1e-6f);
  EXPECT_FALSE(l.cap.empty());
}

TEST_F(Slicing, AMirroringTransformTurnsTheCapsWithIt) {
  // Flipped upside down, the world's upper half is the mesh's lower one; its cap
  // must still face out of it, which in mesh space is up.
  go->transform()->SetLocalScale({1, -1, 1});
  auto cube = Mesh::CreateCube();
  auto [left, right] = Slice(*cube, horizontal);
  const Split l = Separate(*left, 0.0f), r = Separate(*right, 0.0f);
  for (const auto& t : l.rest)
    for (const auto& p : t.v) EXPECT_LE(p.y, 1e-6f);
  ASSERT_FALSE(l.cap.empty());
  for (const auto& t : l.cap) EXPECT_GE(t.n[0].y, 0.0f);
  for (const auto& t : r.cap) EXPECT_LE(t.n[0].y, 0.0f);
}

// ---- channels and state ----

TEST_F(Slicing, AMeshWithoutTextureCoordinatesGivesZeroEverywhereCapsIncluded) {
  auto cube = Mesh::CreateCube();
  cube->SetUv({});
  auto [left, right] = Slice(*cube, horizontal);
  for (const Mesh* part : {left.get(), right.get()}) {
    ASSERT_EQ(part->uv().size(), part->vertices().size());
    for (const auto& uv : part->uv()) EXPECT_EQ(uv, glm::vec2(0.0f));
  }
}

TEST_F(Slicing, AMeshWithoutNormalsIsCutWithComputedOnesAndLeftAsItWas) {
  auto mesh = Mesh::Create();
  mesh->SetVertices({{0, 1, 0}, {1, 1, 0}, {0, 2, 0}});
  mesh->SetTriangles({0, 2, 1});
  auto [left, right] = Slice(*mesh, horizontal);
  EXPECT_EQ(left->normals(), std::vector<glm::vec3>(3, glm::vec3(0, 0, -1)));
  EXPECT_TRUE(mesh->normals().empty());
}

TEST_F(Slicing, ASliceLeavesNothingBehindForTheNext) {
  auto cube = Mesh::CreateCube();
  auto [left1, right1] = Slice(*cube, horizontal);
  auto [left2, right2] = Slice(*cube, horizontal);
  EXPECT_EQ(left1->vertices(), left2->vertices());
  EXPECT_EQ(right1->vertices(), right2->vertices());
  // And a slice that cuts nothing makes no cap from the edges of the one before.
  auto [left3, right3] = Slice(*cube, Plane(glm::vec3(0, 1, 0), -2.0f));
  EXPECT_EQ(left3->vertexCount(), 0);
  EXPECT_EQ(right3->vertexCount(), 36);
}

TEST_F(Slicing, AnEmptyMeshGivesTwoEmptyParts) {
  auto [left, right] = Slice(*Mesh::Create(), horizontal);
  EXPECT_EQ(left->vertexCount(), 0);
  EXPECT_EQ(right->vertexCount(), 0);
}

}  // namespace
