#include <gtest/gtest.h>

#include "anim_fixture.h"

namespace {

using namespace anim_test;

TransformCurve Constant(CurveProperty property, glm::vec3 value, std::string path = "") {
  TransformCurve curve;
  curve.path = std::move(path);
  curve.property = property;
  Keyframe key;
  key.value = value;
  curve.keys = {key};
  return curve;
}

// Low (the object at height 0) and High (at height 4, its Lid child turned 90
// degrees about Y); both loop so their pose holds.
std::shared_ptr<AnimatorController> LiftController() {
  auto c = std::make_shared<AnimatorController>();
  auto low = Clip("Low", 1.0f, true);
  low.curves = {Constant(CurveProperty::Position, {0, 0, 0})};
  auto high = Clip("High", 1.0f, true, {Event(0.1f, "Lifted")});
  high.curves = {Constant(CurveProperty::Position, {0, 4, 0}), Constant(CurveProperty::Rotation, {0, 90, 0}, "Lid")};
  c->clips = {low, high};
  AnimatorControllerLayer layer;
  layer.states = {State("Low", "Low"), State("High", "High")};
  c->layers = {layer};
  return c;
}

class LiftAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    object = GameObject::Create("Chest");
    lid = GameObject::Create("Lid");
    lid->transform()->SetParent(object->transform(), false);
    animator = object->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(LiftController());
    animator->AddEventHandler("Lifted", [this](const AnimationEvent&) { ++lifted; });
  }

  platform::testing::EngineHarness harness;
  std::shared_ptr<GameObject> object;
  std::shared_ptr<GameObject> lid;
  Animator* animator = nullptr;
  int lifted = 0;
};

TEST_F(LiftAnimation, ACrossFadeMixesWhatBothClipsAnimateByItsProgress) {
  harness.Step();
  animator->CrossFadeInFixedTime("High", 0.5f);
  harness.Step(15);
  EXPECT_NEAR(object->transform()->localPosition().y, 2.0f, 1e-3);
  // Only the incoming clip animates the lid: it takes that pose whole.
  EXPECT_NEAR(lid->transform()->localEulerAngles().y, 90.0f, 1e-3);
  EXPECT_EQ(lifted, 1);  // the incoming state's events fire during the fade
  harness.Step(16);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_NEAR(object->transform()->localPosition().y, 4.0f, 1e-4);
}

TEST_F(LiftAnimation, ANormalisedCrossFadeLastsLengthsOfTheStateItLeaves) {
  animator->CrossFade("High", 0.25f);  // a quarter of the one-second Low
  harness.Step(14);
  EXPECT_TRUE(animator->IsInTransition(0));
  harness.Step(2);
  EXPECT_FALSE(animator->IsInTransition(0));
}

}  // namespace
