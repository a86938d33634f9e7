/*
 * Checks how a connectable piece reports its connection bounds, in world space and relative to
 * itself, and how the bounds editor overwrites them. The fixture's piece stands at x = 10 with a
 * unit cube one unit above it, so mixing up the two spaces changes the numbers.
 */
#include <gtest/gtest.h>

#include "gameplay/toolkit/connectable/connectable.h"
#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
using namespace NorwickGames::Quenby::Connectable;

namespace {

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 1e-4f; }

class Pieces : public ::testing::Test {
 protected:
  void SetUp() override {
    piece = GameObject::Create("Platform");
    piece->transform()->SetPosition({10, 0, 0});
    auto block = GameObject::Create("Block");
    block->transform()->SetParent(piece->transform(), false);
    block->transform()->SetLocalPosition({0, 1, 0});
    // The mesh is on a child, so the rendered bounds have to cover the hierarchy and not just the
    // piece.
    block->AddComponent<render::MeshFilter>()->SetSharedMesh(render::Mesh::CreateCube());
    block->AddComponent<render::MeshRenderer>();
    connectable = piece->AddComponent<ConnectableObject>();
    editor = piece->AddComponent<ConnectableBoundsEditor>();
  }
  platform::testing::EngineHarness harness;
  std::shared_ptr<GameObject> piece;
  ConnectableObject* connectable = nullptr;
  ConnectableBoundsEditor* editor = nullptr;
};

// Stored bounds of all zeros count as not set. The cube's world centre (10, 1, 0) minus the piece
// at (10, 0, 0) gives (0, 1, 0).
TEST_F(Pieces, AllZeroBoundsReportTheRenderedOnesLocalToThePiece) {
  Bounds local = connectable->LocalConnectionBounds();
  EXPECT_TRUE(Near(local.center, {0, 1, 0}));
  EXPECT_TRUE(Near(local.size(), {1, 1, 1}));
  EXPECT_TRUE(Near(connectable->WorldConnectionBounds().center, {10, 1, 0}));
  EXPECT_TRUE(Near(connectable->BoundsOffCenterOffset(), {0, 1, 0}));

  // Stored relative to the piece: 12 - 10 = 2. Once set, these bounds win over the rendered ones.
  connectable->SetWorldConnectionBounds(Bounds({12, 0, 0}, {2, 2, 2}));
  EXPECT_TRUE(Near(connectable->localConnectionBounds.center, {2, 0, 0}));
  EXPECT_TRUE(Near(connectable->LocalConnectionBounds().size(), {2, 2, 2}));
  // Writes the rendered bounds into the field itself instead of leaving it at zero.
  editor->ResetBounds();
  EXPECT_TRUE(Near(connectable->localConnectionBounds.center, {0, 1, 0}));
}

TEST_F(Pieces, ExternalBoundsNeedASource) {
  editor->ApplyExternalBounds();
  EXPECT_TRUE(harness.HasLog("Set external bound source object first."));
  auto other = GameObject::Create("Other");
  other->transform()->SetPosition({10, 0, 5});
  other->AddComponent<render::MeshFilter>()->SetSharedMesh(render::Mesh::CreateCube());
  other->AddComponent<render::MeshRenderer>();
  // The source need not belong to the piece: (10, 0, 5) in the world is (0, 0, 5) from it.
  editor->externalBoundsSource = Ref<GameObject>(other);
  editor->ApplyExternalBounds();
  EXPECT_TRUE(Near(connectable->WorldConnectionBounds().center, {10, 0, 5}));
  EXPECT_TRUE(Near(connectable->localConnectionBounds.center, {0, 0, 5}));
}

}  // namespace
