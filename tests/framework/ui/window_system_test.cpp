/*
 * Checks how windows are opened, shown, hidden and closed through the UiBuilder, from the loaded
 * template to the destroyed object. A test writes a template into the fixture's folder, opens its
 * class, and follows the result through the builder's list, the children of the root's parents,
 * the log and an EventLog. Closing raises its events at once or after a fade, but the object
 * itself goes with a later step, so tests keep a Ref to see it vanish. Further tests cover
 * pop-ups, an opener button and windows that follow a point.
 */
#include <gtest/gtest.h>

#include "framework/ui/faders/bump_cross_fader.h"
#include "framework/ui/faders/default_fader.h"
#include "framework/ui/ui_background.h"
#include "framework/ui/windows/info_pop_up.h"
#include "platform/core/time.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/framework/ui/ui_fixture.h"

namespace Cadmora::Ui::Testing {

// Window classes of these tests, each with a template of its own, so the shared
// template cache never carries one test's template into another.
class PlainWindow : public Window {};
class CachedWindow : public Window {};
class MissingWindow : public Window {};
// Refuses to close: Close raises no event and the window stays in the builder's list.
class StaticWindow : public Window {
 public:
  bool IsStatic() const override { return true; }
};
class BackWindow : public Window {
 public:
  bool CloseOnBackgroundClick() const override { return true; }
};
// Its background is still created, but with alpha 0 in place of the template's 0.6.
class ClearBackWindow : public Window {
 public:
  bool TransparentBack() const override { return true; }
};
class FadedWindow : public Window {};
class BumpedWindow : public Window {};
class ShadedWindow : public Window {};

// The options type itself matters: WindowOf accepts options of this type and refuses a different
// one such as OtherOptions.
struct TitleOptions : IWindowOptions {
  std::string title;
};
struct OtherOptions : IWindowOptions {};
// Prepare reads Options without a check, so they have to be set before it runs. The counter tells
// a window that was merely shown from one that was prepared.
class TitledWindow : public WindowOf<TitleOptions> {
 public:
  int prepared = 0;
  std::string shownTitle;
  void Prepare() override {
    ++prepared;
    shownTitle = Options->title;
  }
};

// A template names its window component by plain class name, so each class opened from a template
// is registered under that name.
VANTRELS_REGISTER(PlainWindow, Cadmora::Ui::Window);
VANTRELS_REGISTER(CachedWindow, Cadmora::Ui::Window);
VANTRELS_REGISTER(MissingWindow, Cadmora::Ui::Window);
VANTRELS_REGISTER(StaticWindow, Cadmora::Ui::Window);
VANTRELS_REGISTER(BackWindow, Cadmora::Ui::Window);
VANTRELS_REGISTER(ClearBackWindow, Cadmora::Ui::Window);
VANTRELS_REGISTER(FadedWindow, Cadmora::Ui::Window);
VANTRELS_REGISTER(BumpedWindow, Cadmora::Ui::Window);
VANTRELS_REGISTER(ShadedWindow, Cadmora::Ui::Window);
VANTRELS_REGISTER(TitledWindow, Cadmora::Ui::Window);

namespace {

// Records a window's events in the order they come, for as long as it lives.
struct EventLog {
  // The listeners hold this, so the log has to stay where it was built. Made after CreateWindow
  // returns, it leaves out the events raised while opening.
  explicit EventLog(Window& window) : window_(platform::Ref<Window>::FromThis(&window)) {
    tokens_[0] = window.Opening.AddListener([this] { events += "Opening "; });
    tokens_[1] = window.Opened.AddListener([this] { events += "Opened "; });
    tokens_[2] = window.Closing.AddListener([this] { events += "Closing "; });
    tokens_[3] = window.Closed.AddListener([this] { events += "Closed "; });
    tokens_[4] = window.Discarded.AddListener([this] { events += "Discarded "; });
  }
  // Removes the listeners because they point into this log and the window may outlive it. If the
  // window went first, the Ref gives null and there is nothing left to remove.
  ~EventLog() {
    auto* window = window_.TryGet();
    if (!window) return;
    window->Opening.RemoveListener(tokens_[0]);
    window->Opened.RemoveListener(tokens_[1]);
    window->Closing.RemoveListener(tokens_[2]);
    window->Closed.RemoveListener(tokens_[3]);
    window->Discarded.RemoveListener(tokens_[4]);
  }
  std::string events;

 private:
  platform::Ref<Window> window_;
  // One token per event, in the order Opening, Opened, Closing, Closed, Discarded. The constructor
  // and the destructor must agree on these indices.
  platform::ListenerToken tokens_[5];
};

// A small window in the middle of the screen, so a tap at a corner lands on its background.
std::string SmallWindowTemplate(const std::string& className, const std::string& fields = "{}") {
  // A 200 x 200 window in the middle of a 540 x 960 screen covers x 170 to 370 and y 380 to 580. A
  // tap at (270, 480) therefore hits the window, and one at (20, 20) misses it.
  return R"({"name": ")" + className + R"(", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
    {"type": "Image"},
    {"type": ")" +
         className + R"(", "fields": )" + fields + "}]}";
}

TEST(UiBuilder, OpeningAClassTwiceLoadsAndLogsItsTemplateOnce) {
  UiFixture ui;
  ui.Write("UI/CachedWindow", WindowTemplate("CachedWindow"));
  auto* first = ui.builder->CreateWindow<CachedWindow>(UiRootType::Local);
  auto* second = ui.builder->CreateWindow<CachedWindow>(UiRootType::Local);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // The builder keeps a loaded template, so two separate windows come from one load. They are
  // listed in the order they were opened.
  EXPECT_EQ(ui.harness.CountLog("loading UI/CachedWindow"), 1u);
  EXPECT_EQ(ui.builder->CurrentWindows(), (std::vector<Window*>{first, second}));
  EXPECT_TRUE(ui.builder->IsAnyWindowsOpened());
  EXPECT_EQ(first->transform()->parent(), ui.root->WindowsParent()) << "a window goes under the windows parent";
}

TEST(UiBuilder, AMissingTemplateOrRootFailsWithItsTextAndCreatesNothing) {
  UiFixture ui;
  // The message is part of what is checked, so the exception is caught by hand; FAIL covers the
  // case where nothing is thrown.
  try {
    ui.builder->CreateWindow<MissingWindow>(UiRootType::Local);
    FAIL() << "no template";
  } catch (const WindowNotFoundException& e) {
    EXPECT_STREQ(e.what(), "Can't find window template for: MissingWindow");
  }
  // The empty entry does not stand for the template: the next attempt looks again.
  EXPECT_THROW(ui.builder->CreateWindow<MissingWindow>(UiRootType::Local), WindowNotFoundException);
  EXPECT_EQ(ui.harness.CountLog("loading UI/MissingWindow"), 2u);

  // This time the template exists, so the missing Global root is what makes the call fail.
  ui.Write("UI/PlainWindow", WindowTemplate("PlainWindow"));
  try {
    ui.builder->CreateWindow<PlainWindow>(UiRootType::Global);
    FAIL() << "no Global root";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Can not find UiRoot of type Global");
  }
  // Neither kind of failure may leave a window in the list or an object under the root.
  EXPECT_FALSE(ui.builder->IsAnyWindowsOpened());
  EXPECT_EQ(ui.root->WindowsParent()->childCount(), 0);
}

TEST(UiBuilder, AnInactiveRootIsNoRoot) {
  UiFixture ui;
  ui.Write("UI/PlainWindow", WindowTemplate("PlainWindow"));
  // A root that is switched off is passed over in the builder's search, so a second root of the
  // same type can take its place.
  ui.root->gameObject()->SetActive(false);
  EXPECT_THROW(ui.builder->CreateWindow<PlainWindow>(UiRootType::Local), std::runtime_error);
  UiRoot* second = ui.AddRoot(UiRootType::Local);
  EXPECT_EQ(ui.builder->CreateWindow<PlainWindow>(UiRootType::Local)->transform()->parent(), second->WindowsParent());
}

TEST(UiBuilder, AWindowThatWantsABackgroundGetsOneJustBehindItThatGoesWhenItStartsClosing) {
  UiFixture ui;
  ui.Write("UI/ShadedWindow", WindowTemplate("ShadedWindow", R"({"type": "BottomUpFader", "fields": {"delta": 100}})",
                                             R"({"showBackground": true})"));
  ui.Write("UI/PlainWindow", WindowTemplate("PlainWindow"));
  ui.builder->CreateWindow<PlainWindow>(UiRootType::Local);
  // The false passed here does not prevent a background: the showBackground field in the template
  // asks for one by itself.
  auto* window = ui.builder->CreateWindow<ShadedWindow>(UiRootType::Local, nullptr, false);
  auto* parent = ui.root->WindowsParent();
  // Child 0 is the plain window, 1 the background and 2 the shaded window, so the background lies
  // between the older window and its own.
  ASSERT_EQ(parent->childCount(), 3);
  auto* background = parent->GetChild(1)->GetComponent<UiBackground>();
  ASSERT_NE(background, nullptr) << "the background takes the window's place, the window moves up one";
  EXPECT_EQ(parent->GetChild(2), window->transform());
  auto backgroundRef = platform::Ref<UiBackground>::FromThis(background);
  auto windowRef = platform::Ref<Window>::FromThis(window);
  // Lets the entrance finish, so that closing starts from a window at rest.
  ui.harness.StepSeconds(0.3);

  window->Close();
  // One step is enough to remove the background, while the window lives on for the length of its
  // fade and goes within the next 0.3 s.
  ui.harness.Step();
  EXPECT_FALSE(backgroundRef) << "gone as soon as the window starts closing";
  EXPECT_TRUE(windowRef) << "while the window is still fading out";
  ui.harness.StepSeconds(0.3);
  EXPECT_FALSE(windowRef);
}

TEST(UiBuilder, TheBackgroundIsSpawnedOnRequestAndMadeTransparentWhenTheWindowSaysSo) {
  struct Case {
    bool withBackground;
    bool transparent;
    int children;
    float alpha;
  };
  // Alpha -1 is a filler for the case without a background, where no colour is read. 0.6 is the
  // fixture template's own alpha, and 0 comes from TransparentBack.
  for (const Case c : {Case{false, false, 1, -1}, Case{true, false, 2, 0.6f}, Case{true, true, 2, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << "withBackground " << c.withBackground << " transparent " << c.transparent);
    UiFixture ui;
    ui.Write("UI/PlainWindow", WindowTemplate("PlainWindow"));
    ui.Write("UI/ClearBackWindow", WindowTemplate("ClearBackWindow"));
    if (c.transparent)
      ui.builder->CreateWindow<ClearBackWindow>(UiRootType::Local, nullptr, c.withBackground);
    else
      ui.builder->CreateWindow<PlainWindow>(UiRootType::Local, nullptr, c.withBackground);
    auto* parent = ui.root->WindowsParent();
    ASSERT_EQ(parent->childCount(), c.children);
    if (c.children == 2) {
      EXPECT_FLOAT_EQ(parent->GetChild(0)->GetComponent<platform::ui::Image>()->color().a, c.alpha);
    }
  }
}

TEST(UiBuilder, TwoClicksOnTheBackgroundCloseTheWindowOnce) {
  UiFixture ui;
  ui.Write("UI/BackWindow", SmallWindowTemplate("BackWindow"));
  auto* window = ui.builder->CreateWindow<BackWindow>(UiRootType::Local, nullptr, true);
  EventLog log(*window);
  auto* background = ui.root->WindowsParent()->GetChild(0)->GetComponent<UiBackground>();
  ui.harness.Tap({270, 480});  // on the window: no click of the background
  ui.harness.Step(2);
  EXPECT_FALSE(background->Clicked());
  // Click is called directly, twice with no step between, while the closed window still exists.
  // The second call must find the click already taken, or Closing and Closed would be logged
  // twice.
  background->Click();
  background->Click();
  EXPECT_EQ(log.events, "Closing Closed ");
  EXPECT_FALSE(ui.builder->IsAnyWindowsOpened());
}

TEST(UiBuilder, ATapOnTheBackgroundInTheWindowClosesIt) {
  UiFixture ui;
  ui.Write("UI/BackWindow", SmallWindowTemplate("BackWindow"));
  // Held as a Ref because the tap destroys the window, and the test still has to ask about it
  // afterwards.
  auto windowRef =
      platform::Ref<Window>::FromThis(ui.builder->CreateWindow<BackWindow>(UiRootType::Local, nullptr, true));
  ui.harness.Tap({20, 20});
  ui.harness.Step(2);
  EXPECT_FALSE(windowRef);
}

TEST(Window, AWindowWithoutAFaderShowsAndClosesAtOnce) {
  UiFixture ui;
  ui.Write("UI/PlainWindow", WindowTemplate("PlainWindow"));
  auto* window = ui.builder->CreateWindow<PlainWindow>(UiRootType::Local);
  // A template without a fader gets a DefaultFader, which calls back at once. So the window is no
  // longer hidden when CreateWindow returns, and it closes entirely within Close.
  EXPECT_NE(window->GetComponent<DefaultFader>(), nullptr);
  EXPECT_FALSE(window->IsHidden);
  EventLog log(*window);
  window->Close();
  EXPECT_EQ(log.events, "Closing Closed ");
  auto ref = platform::Ref<Window>::FromThis(window);
  // The object is destroyed with the step and not inside Close, which is why the pointer could
  // still be used just above.
  ui.harness.Step();
  EXPECT_FALSE(ref);
}

TEST(Window, ShowRaisesOpeningThenOpenedWhenTheFadeEnds) {
  UiFixture ui;
  ui.Write("UI/FadedWindow", WindowTemplate("FadedWindow", R"({"type": "BottomUpFader", "fields": {"delta": 100}})"));
  auto* window = ui.builder->CreateWindow<FadedWindow>(UiRootType::Local);
  ui.harness.StepSeconds(0.3);
  // Puts the window into its hidden state by hand once the entrance is over, so that Show starts
  // from a known point.
  window->gameObject()->SetActive(false);
  window->IsHidden = true;
  EventLog log(*window);
  window->Show();
  EXPECT_TRUE(window->gameObject()->activeSelf());
  EXPECT_EQ(log.events, "Opening ");
  ui.harness.StepSeconds(0.1);
  // IsHidden stays true during the fade and clears by the time Opened is raised: still set at 0.1
  // s, clear at 0.25 s.
  EXPECT_TRUE(window->IsHidden);
  ui.harness.StepSeconds(0.15);
  EXPECT_EQ(log.events, "Opening Opened ");
  EXPECT_FALSE(window->IsHidden);
}

TEST(Window, ClosingAStaticWindowDoesNothing) {
  UiFixture ui;
  ui.Write("UI/StaticWindow", WindowTemplate("StaticWindow"));
  auto* window = ui.builder->CreateWindow<StaticWindow>(UiRootType::Local);
  EventLog log(*window);
  // The template brings no fader, so a real close would have raised its events at once. An empty
  // log after a step shows that none began.
  window->Close();
  ui.harness.Step();
  EXPECT_EQ(log.events, "");
  EXPECT_TRUE(window->gameObject()->activeSelf());
  EXPECT_EQ(ui.builder->CurrentWindows().size(), 1u);
}

TEST(Window, HideKeepsTheWindowOpenAndSwitchesItOffWhenFaded) {
  UiFixture ui;
  ui.Write("UI/FadedWindow", WindowTemplate("FadedWindow", R"({"type": "BottomUpFader", "fields": {"delta": 100}})"));
  auto* window = ui.builder->CreateWindow<FadedWindow>(UiRootType::Local);
  ui.harness.StepSeconds(0.3);
  EventLog log(*window);
  // Hide marks the window hidden at once but leaves its object on until the fade ends, between 0.1
  // and 0.25 s. Unlike Close it raises none of the logged events and keeps the window in the
  // builder's list.
  window->Hide();
  EXPECT_TRUE(window->IsHidden);
  ui.harness.StepSeconds(0.1);
  EXPECT_TRUE(window->gameObject()->activeSelf()) << "still fading out";
  ui.harness.StepSeconds(0.15);
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_EQ(log.events, "");
  EXPECT_EQ(ui.builder->CurrentWindows(), (std::vector<Window*>{window}));
}

TEST(Window, ABaseWindowTakesNoOptions) {
  UiFixture ui;
  ui.Write("UI/PlainWindow", WindowTemplate("PlainWindow"));
  // A plain Window refuses options, and the builder answers with null and a log line rather than
  // an exception. Callers that pass options have to check the result.
  auto* window = ui.builder->CreateWindow<PlainWindow>(UiRootType::Local, std::make_shared<OtherOptions>());
  EXPECT_EQ(window, nullptr);
  EXPECT_TRUE(ui.harness.HasLog(
      "Window PlainWindow (Cadmora.Ui.Testing.PlainWindow) can not parse any options, use Window<T> instead"));
  EXPECT_FALSE(ui.builder->IsAnyWindowsOpened());
}

TEST(WindowOfOptions, OptionsOfItsTypeFillTheWindowAndOthersLeaveNoPhantomOpenWindow) {
  UiFixture ui;
  ui.Write("UI/TitledWindow", WindowTemplate("TitledWindow"));
  auto options = std::make_shared<TitleOptions>();
  options->title = "Shop";
  // Preparing runs inside this call, after the options are set, so the title has already been
  // copied when it returns.
  auto* window = ui.builder->CreateWindowWithOptions<TitledWindow>(options, UiRootType::Local, false);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->prepared, 1);
  EXPECT_EQ(window->shownTitle, "Shop");

  // A refused window has to be taken back: the list must hold just the first window, and the
  // object made for the second is gone after a step.
  auto* refused = ui.builder->CreateWindow<TitledWindow>(UiRootType::Local, std::make_shared<OtherOptions>());
  EXPECT_EQ(refused, nullptr);
  EXPECT_TRUE(ui.harness.HasLog(
      "Error while opening window TitledWindow (Cadmora.Ui.Testing.TitledWindow): options must have type "
      "Cadmora.Ui.Testing.TitleOptions but have Cadmora.Ui.Testing.OtherOptions"));
  ui.harness.Step();
  EXPECT_EQ(ui.builder->CurrentWindows(), (std::vector<Window*>{window}));
  EXPECT_EQ(ui.root->WindowsParent()->childCount(), 1) << "the refused window is destroyed";
}

TEST(WindowOfOptions, NoOptionsMeanItsDefaultOptions) {
  UiFixture ui;
  ui.Write("UI/TitledWindow", WindowTemplate("TitledWindow"));
  auto* window = ui.builder->CreateWindow<TitledWindow>(UiRootType::Local);
  EXPECT_EQ(window->prepared, 0) << "opened without options it is only shown";
  // Given null, the window makes default options of its own type before it prepares, so Prepare
  // has an object to read.
  EXPECT_TRUE(window->ShowWithOptions(nullptr));
  EXPECT_EQ(window->prepared, 1);
  ASSERT_NE(window->Options, nullptr);
  EXPECT_EQ(window->shownTitle, "");
}

TEST(Window, AFaderThatIsGoneStillLetsTheWindowFinishClosing) {
  UiFixture ui;
  ui.Write("UI/BumpedWindow", WindowTemplate("BumpedWindow", R"({"type": "BumpCrossFader"})"));
  auto* window = ui.builder->CreateWindow<BumpedWindow>(UiRootType::Local);
  ui.harness.StepSeconds(0.3);
  // The destroyed fader is gone after one step. From then on no fade can call back, so Close has
  // to finish by itself or the window would stay open for ever.
  platform::Object::Destroy(window->GetComponent<Faders::BumpCrossFader>());
  ui.harness.Step();
  EventLog log(*window);
  auto ref = platform::Ref<Window>::FromThis(window);
  window->Close();
  EXPECT_EQ(log.events, "Closing Closed ");
  ui.harness.Step();
  EXPECT_FALSE(ref);
}

// The text field points to the Text component by its id, label, although that component sits in a
// child declared further down.
const char* kInfoPopUp = R"({"name": "InfoPopUp", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [400, 100]}},
    {"type": "Image"},
    {"type": "InfoPopUp", "fields": {"text": {"$ref": "label"}}}
  ], "children": [{"name": "Text", "components": [
    {"type": "RectTransform"}, {"type": "Text", "id": "label"}]}]})";

TEST(InfoPopUp, ShowsItsTextUnderThePopUpsParentAndClosesAfterItsLifetimeInRealTime) {
  UiFixture ui;
  ui.Write("UI/InfoPopUp", kInfoPopUp);
  // With game time stopped, just real time can end the pop-up. Its life runs out between 2.9 and
  // 3.1 s.
  platform::Time::SetTimeScale(0.0f);
  auto* popUp = ui.builder->ShowInfoPopUp("Saved");
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->transform()->parent(), ui.root->PopUpsParent());
  EXPECT_EQ(popUp->GetComponentInChildren<platform::ui::Text>()->text(), "Saved");
  auto ref = platform::Ref<Window>::FromThis(popUp);
  ui.harness.StepSeconds(2.9);
  EXPECT_TRUE(ref);
  ui.harness.StepSeconds(0.2);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(ui.builder->IsAnyWindowsOpened());
  platform::Time::SetTimeScale(1.0f);
}

TEST(InfoPopUp, ASecondPopUpWithTheSameTextLeavesAtOnceWithItsBackground) {
  UiFixture ui;
  ui.Write("UI/InfoPopUp", kInfoPopUp);
  auto text = [](const std::string& t) {
    auto options = std::make_shared<Windows::InfoPopUpOptions>();
    options->Text = t;
    return options;
  };
  auto* first = ui.builder->CreateWindow<Windows::InfoPopUp>(UiRootType::Local, text("Hi"), true);
  auto* second = ui.builder->CreateWindow<Windows::InfoPopUp>(UiRootType::Local, text("Hi"), true);
  auto* other = ui.builder->CreateWindow<Windows::InfoPopUp>(UiRootType::Local, text("Bye"), true);
  // Read before the step, while the discarded pop-up still exists. A repeated text turns away the
  // newcomer and keeps the one already shown; a different text opens as usual.
  EXPECT_TRUE(second->IsDiscarded());
  EXPECT_EQ(ui.builder->CurrentWindows(), (std::vector<Window*>{first, other}));
  ui.harness.Step();
  EXPECT_EQ(ui.root->PopUpsParent()->childCount(), 4) << "two pop-ups and their two backgrounds";
}

}  // namespace
}  // namespace Cadmora::Ui::Testing

#include "framework/ui/following_pop_up.h"
#include "framework/ui/screen_projection.h"
#include "framework/ui/window_opener.h"
#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"

namespace Cadmora::Ui::Testing {

class OpenedWindow : public Window {};
class PlainOpener : public NorwickGames::Shared::Ui::Components::WindowOpener<OpenedWindow> {};

// The tests move the target by setting point. An empty point tells the pop-up that there is
// nothing left to follow.
struct Marker : IFolowee {
  std::optional<glm::vec3> point;
  std::optional<glm::vec3> Anchor() const override { return point; }
};
// Counts InitInternal, which runs once Init has been given a target that has a point.
class MarkerPopUp : public FollowingPopUp<Marker> {
 public:
  int inits = 0;

 protected:
  void InitInternal() override { ++inits; }
};

VANTRELS_REGISTER(OpenedWindow, Cadmora::Ui::Window);
VANTRELS_REGISTER(MarkerPopUp, Cadmora::Ui::Window);

namespace {

TEST(WindowOpener, ItsButtonOpensTheWindowInTheLocalRoot) {
  UiFixture ui;
  ui.Write("UI/OpenedWindow", WindowTemplate("OpenedWindow"));
  auto object = platform::GameObject::Create("Open");
  // The object stays off until Inject has run, so the opener has its builder before it wakes. The
  // press comes a step later.
  object->SetActive(false);
  auto* button = object->AddComponent<platform::ui::Button>();
  auto* opener = object->AddComponent<PlainOpener>();
  ui.container->Inject(*opener);
  object->SetActive(true);
  ui.harness.Step();
  button->Press();
  ASSERT_EQ(ui.builder->CurrentWindows().size(), 1u);
  EXPECT_NE(dynamic_cast<OpenedWindow*>(ui.builder->CurrentWindows()[0]), nullptr);
}

TEST(FollowingPopUp, StaysOverItsTargetsPointAndClosesWhenThePointIsGone) {
  UiFixture ui;
  // A camera that puts world (x, y) at screen pixels (x, y).
  ScreenProjection::SetProvider([](const glm::vec3& p) { return std::optional<glm::vec2>(glm::vec2(p)); });
  ui.Write("UI/MarkerPopUp", R"({"name": "MarkerPopUp", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [100, 40]}}, {"type": "MarkerPopUp"}]})");
  auto* popUp = ui.builder->CreateWindow<MarkerPopUp>(UiRootType::Local);
  auto marker = std::make_shared<Marker>();
  marker->point = glm::vec3(405, 720, 0);  // three quarters across and up a 540 x 960 screen
  popUp->Init(marker);
  EXPECT_EQ(popUp->inits, 1);
  // The local position is measured from the middle of the canvas: (405, 720) less half of 540 x
  // 960 gives (135, 240). Init places the pop-up at once, without waiting for a step.
  EXPECT_EQ(popUp->transform()->localPosition(), glm::vec3(135, 240, 0));
  marker->point = glm::vec3(270, 480, 0);
  ui.harness.Step();
  EXPECT_EQ(popUp->transform()->localPosition(), glm::vec3(0, 0, 0)) << "follows every frame";
  EventLog log(*popUp);
  // Losing the point closes the pop-up at the next step. Its template has no fader, so both
  // closing events fall within that step.
  marker->point.reset();
  ui.harness.Step();
  EXPECT_EQ(log.events, "Closing Closed ");
  // The provider is static and would stay in force for later tests; the ScreenProjection test
  // below expects none.
  ScreenProjection::SetProvider(nullptr);
}

TEST(ScreenProjection, WithoutAProviderTheMainCameraProjectsAndWithoutACameraThereIsNoPoint) {
  UiFixture ui;
  platform::Screen::SetSize(540, 960);
  // No camera has been added yet, so the result is empty, and callers have to handle a missing
  // point.
  EXPECT_EQ(ScreenProjection::WorldToScreenPoint(glm::vec3(0, 0, 5)), std::nullopt);

  auto cameraObject = platform::GameObject::Create("Main Camera");
  // The tag marks this camera as the main one, which the projection uses when no provider is set.
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<platform::render::Camera>();
  // A point straight ahead of a camera that was not moved lands in the middle of the screen: 540 /
  // 2 = 270 and 960 / 2 = 480.
  auto centre = ScreenProjection::WorldToScreenPoint(glm::vec3(0, 0, 5));
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x, 270.0f, 0.01f);
  EXPECT_NEAR(centre->y, 480.0f, 0.01f);
  auto right = ScreenProjection::WorldToScreenPoint(glm::vec3(1, 0, 5));
  ASSERT_TRUE(right.has_value());
  EXPECT_GT(right->x, 270.0f) << "world x grows to the right of the screen";
  // The projection hands on the camera's own answer, cut down to x and y.
  EXPECT_EQ(glm::vec2(camera->WorldToScreenPoint(glm::vec3(1, 0, 5))), *right);
  platform::Screen::Reset();
}

TEST(FollowingPopUp, ATargetWithoutAPointClosesThePopUpAtOnce) {
  UiFixture ui;
  ui.Write("UI/MarkerPopUp", R"({"name": "MarkerPopUp", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [100, 40]}}, {"type": "MarkerPopUp"}]})");
  auto* popUp = ui.builder->CreateWindow<MarkerPopUp>(UiRootType::Local);
  EventLog log(*popUp);
  // A new Marker has no point, so Init closes the window without calling InitInternal. A subclass
  // can therefore count on a point being there when its own set-up runs.
  popUp->Init(std::make_shared<Marker>());
  EXPECT_EQ(log.events, "Closing Closed ");
  EXPECT_EQ(popUp->inits, 0);
}

}  // namespace
}  // namespace Cadmora::Ui::Testing
