/*
 * Checks the camera's choice of main, its conversions between world, viewport and screen points,
 * its rays, and its layer mask. No frame is rendered: each test makes cameras, sets their
 * transforms and compares the numbers they return. The results depend on the global Screen size,
 * so the fixture sets a 540 by 960 portrait screen before each test and resets it afterwards.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/screen.h"
#include "platform/testing/engine_harness.h"

namespace platform::render {
namespace {

class CameraViews : public ::testing::Test {
 protected:
  CameraViews() { Screen::SetSize(540, 960); }
  // The screen size is global, so a test that changes it, as the resize test does, must not hand
  // it on to the next one. This body runs before the harness member is destroyed.
  ~CameraViews() override { Screen::Reset(); }
  platform::testing::EngineHarness harness;

  // The default tag makes a camera a candidate for Camera::main, so a test that wants one left out
  // has to pass another tag.
  Camera* Make(const std::string& name, const std::string& tag = "MainCamera") {
    auto go = GameObject::Create(name);
    go->SetTag(tag);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraViews, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Made before the tagged cameras, so a search that took the first camera whatever its tag would
  // return this one.
  Camera* other = Make("Other", "Untagged");
  EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";
  Camera* first = Make("First");
  Camera* second = Make("Second");
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  // Switches off the object rather than the component; either is enough to drop a camera from the
  // search.
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
  (void)other;
}

TEST_F(CameraViews, ThePointAheadIsTheScreenCentreAtItsDistance) {
  Camera* camera = Make("Cam");
  camera->transform()->SetPosition({1, 2, 3});
  camera->transform()->SetRotation(Euler(0, 90, 0));  // looking down +X
  // The camera stands at (1, 2, 3) and looks down +X, so (11, 2, 3) lies exactly 10 ahead. On a
  // 540 by 960 screen the centre is (270, 480), and z carries the distance in world units.
  const glm::vec3 centre = camera->WorldToScreenPoint({11, 2, 3});
  EXPECT_NEAR(centre.x, 270, 1e-3);
  EXPECT_NEAR(centre.y, 480, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  const glm::vec3 viewport = camera->WorldToViewportPoint({11, 2, 3});
  EXPECT_NEAR(viewport.x, 0.5, 1e-6);
  EXPECT_NEAR(viewport.y, 0.5, 1e-6);
  // Above and to the right on screen: up is +Y, right of +X forward is -Z.
  const glm::vec3 upRight = camera->WorldToScreenPoint({11, 3, 2});
  EXPECT_GT(upRight.x, 270);
  EXPECT_GT(upRight.y, 480);
  EXPECT_LT(camera->WorldToScreenPoint({-9, 2, 3}).z, 0) << "behind the camera: negative distance";
}

TEST_F(CameraViews, ScreenAndWorldPointsRoundTrip) {
  struct Case {
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 world;
  };
  const Case cases[] = {
      {false, {0, 0, 0}, {0, 0, 0}, {0.5f, -1.25f, 7}}, {false, {3, 1, -2}, {20, -35, 0}, {1, 2, 9}},
      {false, {0, 10, 0}, {90, 0, 0}, {2, 0, 3}},  // looking straight down
      {true, {0, 0, -10}, {0, 0, 0}, {-3, 4, 2}},       {true, {5, 5, 5}, {30, 45, 10}, {6, 4, 9}},
  };
  for (const Case& c : cases) {
    Camera* camera = Make("Cam");
    camera->orthographic = c.orthographic;
    camera->transform()->SetPosition(c.position);
    camera->transform()->SetRotation(Euler(c.euler));
    // The z of the screen point holds the distance from the camera. Without it the way back would
    // not know how far along the ray the point lies.
    const glm::vec3 screen = camera->WorldToScreenPoint(c.world);
    const glm::vec3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, c.world), 0, 1e-3) << c.orthographic << " " << c.world.x;
    const Ray ray = camera->ScreenPointToRay(screen);
    const glm::vec3 toPoint = c.world - ray.origin;
    // The length of the point's offset along the ray. Taking that part away leaves the sideways
    // offset, which must vanish if the ray meets the point.
    const float along = glm::dot(toPoint, ray.direction);
    EXPECT_GT(along, 0) << "the point lies ahead on the ray";
    EXPECT_NEAR(glm::length(toPoint - ray.direction * along), 0, 1e-3) << "the ray passes through the point";
    // Measured along the camera's forward axis, not along the ray: a slanted perspective ray
    // covers more than nearClipPlane to reach the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - c.position, camera->transform()->forward()), camera->nearClipPlane, 1e-4)
        << "the ray starts on the near plane";
    Object::DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraViews, AResizeKeepsTheVerticalFieldOfView) {
  Camera* camera = Make("Cam");
  const glm::vec3 point{0, 1, 5};
  const float portrait = camera->WorldToViewportPoint(point).y;
  // Turns portrait into landscape. The height of the point in the viewport must stay the same, so
  // the change of shape is taken up by the horizontal view.
  Screen::SetSize(960, 540);
  EXPECT_NEAR(camera->WorldToViewportPoint(point).y, portrait, 1e-5);
  EXPECT_NEAR(camera->aspect(), 960.0f / 540.0f, 1e-5);
  // The ray through the middle of the top edge. The camera was never turned and looks along
  // Vector3::forward, so the angle between them is half the vertical field of view.
  const glm::vec3 edge = camera->ViewportPointToRay({0.5f, 1, 0}).direction;
  EXPECT_NEAR(Angle(edge, Vector3::forward), camera->fieldOfView / 2, 1e-3);
}

TEST_F(CameraViews, TheCullingMaskHasOneBitALayer) {
  Camera* camera = Make("Cam");
  // Sees layers 0 and 8. Layers -1 and 32 have no bit in a 32-bit mask and must be refused before
  // any shift, because shifting an int by such amounts is undefined in C++.
  camera->cullingMask = (1 << 0) | (1 << 8);
  for (auto [layer, seen] : {std::pair{0, true}, {8, true}, {1, false}, {31, false}, {-1, false}, {32, false}})
    EXPECT_EQ(camera->SeesLayer(layer), seen) << layer;
  // -1 has all bits set, including the sign bit that belongs to layer 31.
  camera->cullingMask = -1;
  EXPECT_TRUE(camera->SeesLayer(31));
}

}  // namespace
}  // namespace platform::render
