/*
 * Checks how a joystick's state is drawn by its view. ViewScene assembles a canvas, two marker
 * images and the view by hand, and binds the joystick in the scene container so that injection
 * hands it to the view. The tests then write the stick's positions and invoke its events
 * themselves, with no pointer input, and read back the colour, place and scale of the markers.
 */
#include <gtest/gtest.h>

#include "framework/input/joystick_view.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/di/di_container.h"
#include "platform/testing/engine_harness.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace NorwickGames::Input {
namespace {

struct ViewScene {
  explicit ViewScene(bool visible) {
    app = platform::di::DiContainer::Create();
    scene = platform::di::DiContainer::Create(app);
    joystick = std::make_shared<NorwickGames::Input::Joystick>();
    scene->BindInstance(joystick);
    auto canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    auto object = platform::GameObject::Create("Joystick");
    object->transform()->SetParent(canvas->transform(), false);
    // The object stays inactive while it is put together, so the view has its sizes, markers and
    // dependencies before it is activated below.
    object->SetActive(false);
    auto child = [&](const char* name, glm::vec2 size) {
      auto go = platform::GameObject::Create(name);
      go->transform()->SetParent(object->transform(), false);
      go->AddComponent<platform::ui::RectTransform>()->SetSizeDelta(size);
      auto* image = go->AddComponent<platform::ui::Image>();
      return image;
    };
    origin = child("Origin", {40, 40});
    span = child("Span", {20, 20});
    view = object->AddComponent<JoystickView>();
    view->size = 100;
    view->threshold = 10;
    view->isVisible = visible;
    view->originMarker = platform::Ref<platform::ui::RectTransform>::FromThis(origin->rectTransform());
    view->span = platform::Ref<platform::ui::RectTransform>::FromThis(span->rectTransform());
    view->images = {platform::Ref<platform::ui::Image>::FromThis(origin),
                    platform::Ref<platform::ui::Image>::FromThis(span)};
    scene->InjectGameObject(*object);
    object->SetActive(true);
    scene->ResolveRoots();  // as the scene's context does: the queued view is injected
  }
  // The view is bound in the application's container and holds the scene's: it
  // must be destroyed (and so unbound) before the containers can go.
  ~ViewScene() { platform::Object::DestroyImmediate(view->gameObject()); }

  // Declared first, so the engine is up before the constructor body creates objects and goes down
  // after the other members are destroyed.
  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::di::DiContainer> app, scene;
  std::shared_ptr<NorwickGames::Input::Joystick> joystick;
  JoystickView* view = nullptr;
  platform::ui::Image* origin = nullptr;
  platform::ui::Image* span = nullptr;
};

TEST(JoystickView, ShowsAtTheCentreStretchesTowardTheKnobAndFadesOutAfterTheDrag) {
  ViewScene s(true);
  s.harness.Step();
  EXPECT_EQ(s.joystick->Size, 100.0f) << "the view sets up the stick";
  EXPECT_EQ(s.joystick->Threshold, 10.0f);
  EXPECT_EQ(s.origin->color().a, 0.0f);
  EXPECT_TRUE(s.app->HasBinding(typeid(JoystickView))) << "registered into the application's container";

  // The event carries no position, so both points have to be set before OnStart is invoked.
  s.joystick->StartPosition = s.joystick->Position = {100, 200};
  s.joystick->OnStart.Invoke();
  EXPECT_EQ(s.origin->color().a, 1.0f);
  EXPECT_EQ(s.origin->transform()->position(), glm::vec3(100, 200, 0));
  EXPECT_TRUE(s.view->Updating());

  s.joystick->Position = {100, 250};  // 50 pixels up
  s.harness.Step(2);
  // The knob is 50 from the start and the span is 20 wide, so the scale is 2.5 * 4 = 10.
  EXPECT_FLOAT_EQ(s.span->transform()->localScale().x, 50.0f / 20.0f * 4.0f);
  // Straight up is a direction of 90 degrees; the half turn added to it makes 270.
  EXPECT_NEAR(s.span->transform()->localEulerAngles().z, 270.0f, 1e-3f) << "90 degrees + 180";

  s.joystick->OnEnd.Invoke();
  EXPECT_FALSE(s.view->Updating());
  // Updating stops at once, while the fade and the return to scale 1 take time and must be over
  // within this quarter second.
  s.harness.StepSeconds(0.25);
  EXPECT_NEAR(s.origin->color().a, 0.0f, 1e-4f);
  EXPECT_NEAR(s.span->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST(JoystickView, AnInvisibleViewNeverShowsWhileTheStickStillWorks) {
  ViewScene s(false);
  s.harness.Step();
  // Start is ignored by the hidden view, yet Size is still 100 below: setting up the stick does
  // not depend on visibility.
  s.joystick->OnStart.Invoke();
  EXPECT_EQ(s.origin->color().a, 0.0f);
  EXPECT_FALSE(s.view->Updating());
  EXPECT_EQ(s.joystick->Size, 100.0f);
}

}  // namespace
}  // namespace NorwickGames::Input
