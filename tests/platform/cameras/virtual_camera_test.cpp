/*
 * Checks how a brain on the main camera's object chooses one virtual camera as live and moves the
 * real camera to it, by cut or by blend. The tests place shots as ordinary game objects, step the
 * headless engine and then read the main camera's position or direction. A change to a shot, a
 * target or a priority reaches the main camera during a step, so each change is followed by one
 * before the result is read. Further tests cover follow and look-at targets, weighted target
 * groups and noise laid over a shot.
 */
#include <gtest/gtest.h>

#include "platform/cameras/camera_brain.h"
#include "platform/cameras/target_group.h"
#include "platform/cameras/virtual_camera.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/testing/engine_harness.h"

namespace platform::cameras {
namespace {

// Members are built in the order written: the harness before the first game object, and that
// object before the two components added to it.
class VirtualCameras : public ::testing::Test {
 protected:
  platform::testing::EngineHarness harness;  // 1/60 s frames
  std::shared_ptr<GameObject> mainObject = GameObject::Create("Main Camera");
  render::Camera* camera = mainObject->AddComponent<render::Camera>();
  CameraBrain* brain = mainObject->AddComponent<CameraBrain>();

  // Makes a shot that is active at once, so the order of calls is also the order of activation.
  // The local pointer ends here, but the scene holds its root objects, which keeps the returned
  // component valid.
  VirtualCamera* Shot(const std::string& name, glm::vec3 position, int priority = 10) {
    auto go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* v = go->AddComponent<VirtualCamera>();
    v->m_Priority = priority;
    return v;
  }
  // Position of the real camera, which the brain drives, and not that of a shot.
  glm::vec3 at() const { return mainObject->transform()->position(); }
};

TEST_F(VirtualCameras, TheActiveCameraOfHighestPriorityIsLiveTiesToTheLastActivated) {
  VirtualCamera* low = Shot("Low", {0, 0, 0}, 5);
  VirtualCamera* high = Shot("High", {1, 0, 0}, 20);
  VirtualCamera* twin = Shot("Twin", {2, 0, 0}, 20);
  harness.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), twin) << "made after High";
  // With both shots of priority 20 switched off, the one of priority 5 is the best that is left.
  twin->gameObject()->SetActive(false);
  high->gameObject()->SetActive(false);
  harness.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), low);
  // High comes back first and Twin second, so Twin wins the tie by its activation and not because
  // it was created later.
  high->gameObject()->SetActive(true);
  twin->gameObject()->SetActive(true);
  harness.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), twin) << "activated last";
  // The priority is a plain field that the brain reads again on the next step; no reactivation is
  // needed.
  twin->m_Priority = 1;
  harness.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), high);
  EXPECT_TRUE(high->isLive());
  EXPECT_FALSE(low->isLive());
}

TEST_F(VirtualCameras, TheBrainCutsToTheFirstShotAndBlendsToTheNextOverTheBlendTime) {
  brain->m_DefaultBlend = 1.0f;
  Shot("Home", {0, 0, 0});
  harness.Step();
  EXPECT_FALSE(brain->IsBlending()) << "the first shot is a cut";
  EXPECT_EQ(at(), glm::vec3(0, 0, 0));
  // Priority 30 beats Home's default of 10, so the next step begins a blend of one second.
  VirtualCamera* game = Shot("Game", {10, 0, 0}, 30);
  game->fieldOfView = 40;
  harness.Step();
  EXPECT_TRUE(brain->IsBlending());
  harness.StepSeconds(0.25);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_GT(at().x, 0.0f);
  // A straight line from 0 to 10 would be at 2.5 after a quarter of the second.
  EXPECT_LT(at().x, 2.5f) << "eased in: slower than a straight line at the start";
  harness.StepSeconds(0.25);
  // The step that began the blend puts it a little past half time, so the tolerance is wide.
  EXPECT_NEAR(at().x, 5.0f, 0.3f) << "halfway at half time";
  harness.StepSeconds(0.5);
  // One more frame carries the blend past its end whatever rounding the steps have gathered.
  harness.Step();
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(at().x, 10.0f, 1e-4);
  // The lens blends with the position, and the shot's field of view ends up on the real camera.
  EXPECT_NEAR(camera->fieldOfView, 40.0f, 1e-4);
}

TEST_F(VirtualCameras, ABlendCutShortStartsFromWhereItGotTo) {
  brain->m_DefaultBlend = 1.0f;
  Shot("A", {0, 0, 0});
  harness.Step();
  VirtualCamera* b = Shot("B", {10, 0, 0}, 30);
  harness.StepSeconds(0.5);
  const float midway = at().x;
  // Switching B off makes A live again while the blend to B is about half done, near x = 5.
  b->gameObject()->SetActive(false);
  harness.Step();
  EXPECT_TRUE(brain->IsBlending());
  // The new blend starts from the blended position. Starting from B would show about 10 and a cut
  // to A 0; the 0.2 leaves room for one frame of movement.
  EXPECT_NEAR(at().x, midway, 0.2f) << "no jump back to A";
}

TEST_F(VirtualCameras, FollowAndLookAtWithTheTrackedObjectOffset) {
  VirtualCamera* v = Shot("Head", {0, 0, 0});
  auto player = GameObject::Create("Player");
  player->transform()->SetPosition({0, 0, 5});
  auto enemy = GameObject::Create("Enemy");
  enemy->transform()->SetPosition({0, 0, 20});
  v->SetFollow(player->transform());
  v->followOffset = {0, 2, 0};
  v->SetLookAt(enemy->transform());
  v->composer().m_TrackedObjectOffset = {0, 2, 0};
  harness.Step();
  // The player at (0, 0, 5) plus the follow offset (0, 2, 0) gives (0, 2, 5).
  EXPECT_NEAR(glm::distance(at(), glm::vec3(0, 2, 5)), 0, 1e-4);
  const glm::vec3 forward = mainObject->transform()->forward();
  EXPECT_NEAR(glm::distance(forward, glm::vec3(0, 0, 1)), 0, 1e-4) << "level: offset and follow height agree";
  // The aim point becomes (0, 17, 20). Seen from (0, 2, 5) that is (0, 15, 15), 45 degrees
  // upwards.
  v->composer().m_TrackedObjectOffset = {0, 17, 0};
  harness.Step();
  EXPECT_NEAR(Angle(mainObject->transform()->forward(), {0, 15, 15}), 0, 0.05f);
  Object::DestroyImmediate(enemy.get());
  harness.Step();  // a destroyed target is no target: the camera keeps its aim
  EXPECT_NEAR(Angle(mainObject->transform()->forward(), {0, 15, 15}), 0, 0.05f);
}

TEST_F(VirtualCameras, ATargetGroupFramesTheWeightedCentreOfItsLiveMembers) {
  auto groupObject = GameObject::Create("Targets");
  auto* group = groupObject->AddComponent<TargetGroup>();
  auto a = GameObject::Create("A"), b = GameObject::Create("B"), c = GameObject::Create("C");
  a->transform()->SetPosition({0, 0, 10});
  b->transform()->SetPosition({4, 0, 10});
  c->transform()->SetPosition({100, 0, 10});
  // With weights 3 and 1 the centre is at x = (3 * 0 + 1 * 4) / 4 = 1. If C at x = 100 had any
  // weight, it would pull the centre far off.
  group->AddMember(a->transform(), 3, 1);
  group->AddMember(b->transform(), 1, 1);
  group->AddMember(c->transform(), 0, 1);  // weightless: not framed
  VirtualCamera* v = Shot("Head", {0, 0, 0});
  v->SetLookAt(groupObject->transform());
  harness.Step();
  EXPECT_NEAR(glm::distance(groupObject->transform()->position(), glm::vec3(1, 0, 10)), 0, 1e-4);
  EXPECT_NEAR(Angle(mainObject->transform()->forward(), {1, 0, 10}), 0, 0.05f);
  EXPECT_EQ(group->FindMember(b->transform()), 1);
  group->RemoveMember(a->transform());
  group->RemoveMember(a->transform());  // twice is no error
  harness.Step();
  // B is the only member left with weight, so the centre moves onto it.
  EXPECT_NEAR(glm::distance(groupObject->transform()->position(), glm::vec3(4, 0, 10)), 0, 1e-4);
  Object::DestroyImmediate(b.get());
  harness.Step();
  // C was not removed, but a member of weight 0 does not keep the group from being empty. With
  // nothing to average, the group object keeps its last position.
  EXPECT_TRUE(group->IsEmpty());
  EXPECT_NEAR(glm::distance(groupObject->transform()->position(), glm::vec3(4, 0, 10)), 0, 1e-4) << "stays put";
}

TEST_F(VirtualCameras, NoiseShakesWithinItsAmplitudeSmoothlyAndNotAtZeroGain) {
  VirtualCamera* v = Shot("Head", {0, 0, 0});
  EXPECT_EQ(v->noise(), nullptr);
  v->AddNoise();
  NoiseChannel* n = v->noise();
  ASSERT_NE(n, nullptr);
  auto profile = NoiseSettings::Create();
  profile->positionAmplitude = {0.5f, 0.5f, 0.5f};
  profile->frequency = 2;
  n->m_NoiseProfile = profile;
  n->m_AmplitudeGain = 0;
  harness.StepSeconds(0.5);
  EXPECT_EQ(at(), glm::vec3(0, 0, 0)) << "zero gain, no shake";
  n->m_AmplitudeGain = 2;
  // The gain has just jumped from 0 to 2, so one frame passes before last is taken; otherwise that
  // first jump would count as a step between frames.
  harness.Step();
  float largest = 0, largestStep = 0;
  glm::vec3 last = at();
  for (int i = 0; i < 120; ++i) {
    harness.Step();
    largest = std::max(largest, glm::length(at()));
    largestStep = std::max(largestStep, glm::distance(at(), last));
    last = at();
  }
  EXPECT_GT(largest, 0.1f) << "it shakes";
  // Each axis reaches at most 0.5 * 2 = 1, so the longest offset is the diagonal, the square root
  // of 3.
  EXPECT_LE(largest, 0.5f * 2 * std::sqrt(3.0f) + 1e-4f) << "within amplitude times gain";
  EXPECT_LT(largestStep, 0.25f) << "smooth: no jumps from frame to frame";
  // The shake goes to the main camera. Written into the shot's own transform, it would add up from
  // frame to frame.
  EXPECT_EQ(v->transform()->position(), glm::vec3(0, 0, 0)) << "the shot itself does not drift";
}

}  // namespace
}  // namespace platform::cameras
