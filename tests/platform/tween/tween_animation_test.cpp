// Tweens authored on scene objects.
#include "tests/platform/tween/tween_fixture.h"

#include "platform/reflect/codec.h"
#include "platform/reflect/json_io.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/tween_animation.h"
#include "platform/tween/tweens.h"

using namespace platform;
using namespace platform::tween;
using tween_test::TweenTest;

namespace {

TEST_F(TweenTest, AnAuthoredAnimationReadsItsFieldsAndPlaysWhenItStarts) {
  // Adding the component does not make the tween yet, so the fields read next and the position set
  // after them still count.
  auto* animation = object->AddComponent<TweenAnimation>();
  reflect::ReadReflected(reflect::Json::parse(R"({
      "animationType": "LocalMove", "endValue": [0, 2, 0], "duration": 0.5, "easeType": "Linear",
      "loops": 2, "loopType": "Yoyo", "id": "bob", "isRelative": true})"),
                         *animation);
  transform->SetLocalPosition({1.0f, 1.0f, 1.0f});
  harness.Step(15);
  // Half way through the first loop: the relative end is 1 + 2 = 3, so y is at 2.
  EXPECT_NEAR(transform->localPosition().y, 2.0f, 1e-4f);
  EXPECT_TRUE(Tweens::IsTweening("bob"));
  // 60 frames are two loops of 0.5 s, and the second plays back to the start.
  harness.Step(45);
  EXPECT_EQ(transform->localPosition(), glm::vec3(1.0f));
  EXPECT_FALSE(animation->tween().IsActive());
  EXPECT_NE(reflect::TypeRegistry::Instance().Find("TweenAnimation"), nullptr);
}

TEST_F(TweenTest, WithoutAutoPlayAnAnimationWaitsToBePlayed) {
  auto* animation = object->AddComponent<TweenAnimation>();
  // The animation type keeps its default, which acts on the local scale, as the checks show.
  animation->endValue = glm::vec3(3.0f);
  animation->duration = 0.25f;
  animation->autoPlay = false;
  // Twice the duration, so an animation that had played by itself would have finished by now.
  harness.Step(30);
  EXPECT_EQ(transform->localScale(), glm::vec3(1.0f));
  animation->DOPlay();
  harness.Step(15);
  EXPECT_EQ(transform->localScale(), glm::vec3(3.0f));
}

TEST_F(TweenTest, RestartByIdReplaysOnlyTheMatchingAnimationsOfTheObject) {
  auto* pulse = object->AddComponent<TweenAnimation>();
  pulse->animationType = TweenAnimationType::Scale;
  pulse->endValue = glm::vec3(2.0f);
  pulse->duration = 0.25f;
  pulse->id = "pulse";
  auto* move = object->AddComponent<TweenAnimation>();
  move->animationType = TweenAnimationType::Move;
  move->endValue = glm::vec3(5.0f, 0.0f, 0.0f);
  move->duration = 0.25f;
  move->id = "move";
  // Five frames more than the 15 both need, so both tweens have ended and been auto-killed.
  harness.Step(20);
  // Puts the object back by hand, so that a replay shows up as a change.
  transform->SetLocalScale(glm::vec3(1.0f));
  transform->SetPosition(glm::vec3(0.0f));

  // Called on one component, it looks through the object's animations by id; "move" does not
  // match, so the position stays at 0.
  pulse->DORestartById("pulse");
  harness.Step(20);
  EXPECT_EQ(transform->localScale(), glm::vec3(2.0f)) << "made afresh after its auto-kill";
  EXPECT_EQ(transform->position(), glm::vec3(0.0f));
}

TEST_F(TweenTest, DestroyingTheComponentKillsItsTween) {
  auto* animation = object->AddComponent<TweenAnimation>();
  animation->duration = 1.0f;
  animation->endValue = glm::vec3(4.0f);
  // The component makes its tween when it starts, so some frames must pass before the handle is
  // worth taking.
  harness.Step(5);
  // The handle is copied out because `animation` must not be used after the destroy.
  Tween tween = animation->tween();
  ASSERT_TRUE(tween.IsActive());
  Object::Destroy(animation);
  // Only six of 60 frames have passed, so the tween ends here through the destruction and not by
  // completing.
  harness.Step();
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
