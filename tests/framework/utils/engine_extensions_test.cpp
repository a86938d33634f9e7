/*
 * Pins down the exact results of small static helpers for colliders, log text, layer masks,
 * vectors, renderers and components. The collider cases are table driven: a number in each row
 * picks the shape to build, and one test body compares the closest point with the expected one.
 * The remaining tests call the helpers directly, building small objects where needed. Two
 * component types defined here serve as the renderer and as the source of a copy. Several
 * expectations fix unusual arithmetic, such as wrapping colour channels or a normal used at its
 * given length, so a tidier formula in a helper would fail here.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/tools/extensions.h"
#include "framework/utils/collider_extensions.h"
#include "framework/utils/component_extensions.h"
#include "framework/utils/layer_mask_extensions.h"
#include "framework/utils/scene_object_extensions.h"
#include "framework/utils/string_log_extensions.h"
#include "framework/utils/vector3_extensions.h"
#include "platform/core/game_object.h"
#include "platform/physics/mesh_collider.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
using namespace NorwickGames::Tools;

namespace {

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b) {
  // The limit applies to the length of the difference, not to each axis, and is absolute whatever
  // the size of the vectors.
  if (glm::length(a - b) <= 1e-4f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

struct SurfaceCase {
  const char* label;
  int shape;  // 0: unit cube at the origin; 1: box size (2,2,2) centre (1,0,0) at x=10;
              // 2: sphere r 0.5, centre offset (5,0,0), local scale (2,3,3) at y=1;
              // 3: capsule r 0.5, h 3, centre (0,1,0) at the origin
  glm::vec3 point;
  glm::vec3 expected;
};

// The harness is a fixture member, so it exists before the test body creates its object and
// outlives it.
class SurfacePoint : public ::testing::TestWithParam<SurfaceCase> {
 protected:
  platform::testing::EngineHarness h;
};

TEST_P(SurfacePoint, FollowsEachShapesRule) {
  const auto& c = GetParam();
  auto go = GameObject::Create("shape");
  Collider* collider = nullptr;
  switch (c.shape) {
    // Size and centre stay at their defaults; the expected faces at 0.5 depend on that.
    case 0: collider = go->AddComponent<BoxCollider>(); break;
    case 1: {
      go->transform()->SetPosition({10, 0, 0});
      auto* box = go->AddComponent<BoxCollider>();
      box->SetSize({2, 2, 2});
      // The far face lies at x = 10 + 1 + 1 = 12, which is where the point at x = 20 ends up.
      box->SetCenter({1, 0, 0});
      collider = box;
      break;
    }
    case 2: {
      go->transform()->SetPosition({0, 1, 0});
      // The uneven scale shows which axis counts: 0.5 * 2 = 1 puts the result at y = 1 + 1 = 2,
      // while the y scale of 3 would give 2.5. The centre offset of 5 leaves no trace in the
      // expected points.
      go->transform()->SetLocalScale({2, 3, 3});
      auto* sphere = go->AddComponent<SphereCollider>();
      sphere->SetCenter({5, 0, 0});
      collider = sphere;
      break;
    }
    // Half the height less the radius is 1.5 - 0.5 = 1, so around the centre at y = 1 the axis
    // runs from y = 0 to y = 2 and the tips are at -0.5 and 2.5.
    default: {
      auto* capsule = go->AddComponent<CapsuleCollider>();
      capsule->SetHeight(3.0f);
      capsule->SetCenter({0, 1, 0});
      collider = capsule;
      break;
    }
  }
  EXPECT_TRUE(Near(ColliderExtensions::ClosestPointOnSurface(collider, c.point), c.expected)) << c.label;
}

// For the capsule row with point (2, 0.5, 0), the offset from the axis point (0, 1.5, 0) is (2,
// -1, 0) with length 2.236. Scaled to the radius 0.5 it becomes (0.447, -0.224, 0), which gives y
// = 1.276. In the two rows beyond the ends, the axis heights 1 + 5 = 6 and 1 - 3 = -2 are clamped
// to 2 and 0 before the radius is added.
INSTANTIATE_TEST_SUITE_P(
    Table, SurfacePoint,
    ::testing::Values(SurfaceCase{"inside, nearest the +x face: onto it", 0, {0.3f, 0.1f, 0}, {0.5f, 0.1f, 0}},
                      SurfaceCase{"inside, nearest the -z face", 0, {0.1f, 0, -0.4f}, {0.1f, 0, -0.5f}},
                      SurfaceCase{"the centre of a cube stays", 0, {0, 0, 0}, {0, 0, 0}},
                      SurfaceCase{"a tie of x and y below z stays", 0, {0.3f, 0.3f, 0}, {0.3f, 0.3f, 0}},
                      SurfaceCase{"outside: clamped onto the face", 0, {3, 0.2f, 0}, {0.5f, 0.2f, 0}},
                      SurfaceCase{"outside a corner", 0, {3, 3, 3}, {0.5f, 0.5f, 0.5f}},
                      SurfaceCase{"box centre offset", 1, {20, 0, 0}, {12, 0, 0}},
                      SurfaceCase{"sphere: from the position, radius times the x scale", 2, {0, 5, 0}, {0, 2, 0}},
                      SurfaceCase{"sphere: the point at the position gives the position", 2, {0, 1, 0}, {0, 1, 0}},
                      // The axis point is the centre plus the point's own height: (0, 1.5, 0), not (0, 0.5, 0).
                      SurfaceCase{
                          "capsule: y is not measured from the centre", 3, {2, 0.5f, 0}, {0.4472136f, 1.2763932f, 0}},
                      SurfaceCase{"capsule: above the upper end", 3, {0, 5, 0}, {0, 2.5f, 0}},
                      SurfaceCase{"capsule: below the lower end", 3, {0, -3, 0}, {0, -0.5f, 0}}));

TEST(SurfacePointKinds, AMeshColliderOrNoneGivesZero) {
  platform::testing::EngineHarness h;
  auto go = GameObject::Create("mesh");
  // Moved off the origin so that a zero result cannot be mistaken for the object's position.
  go->transform()->SetPosition({3, 3, 3});
  auto* mesh = go->AddComponent<MeshCollider>();
  EXPECT_EQ(ColliderExtensions::ClosestPointOnSurface(mesh, {1, 2, 3}), glm::vec3(0.0f));
  EXPECT_EQ(ColliderExtensions::ClosestPointOnSurface(nullptr, {1, 2, 3}), glm::vec3(0.0f));
}

TEST(StringLog, ColourTags) {
  EXPECT_EQ(StringLogExtensions::ToYellow("x"), "<color=#FFEB04>x</color>");
  EXPECT_EQ(StringLogExtensions::ToRed("x"), "<color=#FF0000>x</color>");
  EXPECT_EQ(StringLogExtensions::ToCyan("ok"), "<color=#00FFFF>ok</color>");
  EXPECT_EQ(StringLogExtensions::ToColor("a", Color(0.5f, 1.0f, 0.0f, 0.0f)), "<color=#7FFF00>a</color>")
      << "alpha ignored, 127.5 truncated";
  // Channels wrap instead of saturating: 2.0 gives 510 = 0x1FE, and only the low byte FE reaches
  // the tag.
  EXPECT_EQ(StringLogExtensions::ToColor("a", Color(2.0f, 0.0f, 0.0f)), "<color=#FE0000>a</color>") << "510 & 0xFF";
}

TEST(LayerMasks, ContainsTakesTheShiftModulo32) {
  // 33 modulo 32 is 1, the bit that is set; 32 wraps to bit 0, which is not.
  EXPECT_TRUE(LayerMaskExtensions::Contains(LayerMask(1 << 1), 33));
  EXPECT_FALSE(LayerMaskExtensions::Contains(LayerMask(1 << 1), 32));
  EXPECT_TRUE(LayerMaskExtensions::Contains(LayerMask(-1), 31));
  platform::testing::EngineHarness h;
  auto go = GameObject::Create("o");
  go->SetLayer(4);
  // The object holds a layer index while the mask holds bits, so index 4 matches 1 << 4 and not
  // the value 4.
  EXPECT_TRUE(SceneObjectExtensions::IsWithinMask(*go, LayerMask(1 << 4)));
  EXPECT_FALSE(SceneObjectExtensions::IsWithinMask(*go, LayerMask(1 << 5)));
}

TEST(VectorFormulas, CosineInterpolateAndContactPlane) {
  using NorwickGames::Shared::Tools::Vector3Extensions;
  glm::vec3 a(0, 0, 0), b(2, 4, 0);
  // Factors outside 0 to 1 are clamped to the end points; unclamped, the cosine of 7 pi would only
  // happen to give b, and other factors would swing back.
  EXPECT_TRUE(Near(Vector3Extensions::CosineInterpolate(a, b, -1.0f), a));
  EXPECT_TRUE(Near(Vector3Extensions::CosineInterpolate(a, b, 7.0f), b));
  EXPECT_TRUE(Near(Vector3Extensions::CosineInterpolate(a, b, 0.5f), {1, 2, 0}));
  // The weight is (1 - cos(pi / 4)) / 2, about 0.146 where a linear blend has 0.25. Since a is
  // zero, b times the weight is the whole result.
  EXPECT_TRUE(
      Near(Vector3Extensions::CosineInterpolate(a, b, 0.25f), b * ((1.0f - std::cos(0.25f * 3.14159265f)) / 2.0f)));
  EXPECT_TRUE(Near(Extensions::ProjectOnContactPlane({1, 1, 0}, {0, 1, 0}), {1, 0, 0}));
  // The dot product is 2, so 2 * (0, 2, 0) is taken away and y becomes 1 - 4 = -3.
  EXPECT_TRUE(Near(Extensions::ProjectOnContactPlane({1, 1, 0}, {0, 2, 0}), {1, -3, 0}))
      << "the normal is not normalised";
}

// Stands in as the renderer type argument of the templates; the test sets the box that bounds()
// returns.
class FakeRenderer : public Component {
 public:
  Bounds box;
  Bounds bounds() const { return box; }
};

TEST(SceneObjects, BoundsOfEnabledRenderersOnly) {
  platform::testing::EngineHarness h;
  auto root = GameObject::Create("root");
  auto* a = root->AddComponent<FakeRenderer>();
  a->box = Bounds({0, 0, 0}, {2, 2, 2});
  auto child = GameObject::Create("child");
  child->transform()->SetParent(root->transform(), false);
  auto* b = child->AddComponent<FakeRenderer>();
  // Bounds takes a centre and a full size, so this box spans x from 4 to 6 and its union with the
  // root's box runs from -1 to 6.
  b->box = Bounds({5, 0, 0}, {2, 2, 2});
  Bounds all = SceneObjectExtensions::GetBounds<FakeRenderer>(*root);
  EXPECT_TRUE(Near(all.min(), {-1, -1, -1}));
  EXPECT_TRUE(Near(all.max(), {6, 1, 1}));
  a->SetEnabled(false);
  // Only the child's box may count now. A union begun from an empty box at the origin would put
  // the centre at x = 3 instead of 5.
  EXPECT_TRUE(Near(SceneObjectExtensions::GetBounds<FakeRenderer>(*root).center, {5, 0, 0}));
  b->SetEnabled(false);
  EXPECT_EQ(SceneObjectExtensions::GetBounds<FakeRenderer>(*root), Bounds());
  // The list of renderers is not filtered by the enabled state: both are off and both are still
  // returned.
  EXPECT_EQ(SceneObjectExtensions::GetRenderers<FakeRenderer>(*root).size(), 2u);
}

TEST(SceneObjects, SetSceneDirtyOnlyLogsOutsideTheEditor) {
  platform::testing::EngineHarness h;
  auto go = GameObject::Create("Crate");
  SceneObjectExtensions::SetSceneDirty(*go, false);
  EXPECT_TRUE(h.LogTexts(LogLevel::Info).empty());
  SceneObjectExtensions::SetSceneDirty(*go, true);
  EXPECT_TRUE(h.HasLog(StringLogExtensions::ToYellow(
      "Cannot mark scene Test with gameobject Crate as dirty in non-editor environment!")));
}

// Holds a number, a text and an object reference, so that a copy is checked for each kind of
// field.
class Settings : public Component {
 public:
  int damage = 1;
  std::string label = "a";
  Ref<GameObject> target;
  void Reflect(reflect::Reflector& r) override {
    Component::Reflect(r);
    r.Field("damage", damage);
    r.Field("label", label);
    r.Ref("target", target);
  }
};
VANTRELS_REGISTER(Settings, Component);

TEST(CopyTo, AddsWhenMissingAndOverwritesWithoutAdding) {
  platform::testing::EngineHarness h;
  auto from = GameObject::Create("from");
  auto* source = from->AddComponent<Settings>();
  source->damage = 7;
  source->label = "fire";
  source->target = Ref<GameObject>(from);
  auto to = GameObject::Create("to");
  Settings* copy = ComponentExtensions::CopyTo(*source, *to);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->damage, 7);
  EXPECT_EQ(copy->label, "fire");
  // The reference is copied as it is: it still points at the source's object and is not redirected
  // to the target.
  EXPECT_EQ(copy->target.raw(), from.get());

  source->damage = 9;
  Settings* again = ComponentExtensions::CopyTo(*source, *to);
  // The component already on the target is reused, so pointers to it stay valid while its fields
  // are overwritten.
  EXPECT_EQ(again, copy);
  EXPECT_EQ(copy->damage, 9);
  EXPECT_EQ(to->GetComponents<Settings>().size(), 1u);
}

}  // namespace
