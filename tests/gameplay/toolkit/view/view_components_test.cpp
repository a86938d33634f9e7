/*
 * Tests event wrappers, an animator controller, material controllers and a particle spawner,
 * mainly for what happens when something changes while they are busy. Listeners are added during a
 * raise, a tween is replaced halfway, a material is swapped under a running change, and a
 * placeholder is destroyed with a removal pending. The event tests are plain synchronous calls;
 * the others step a harness, because tweens, routines and timed removals advance with game time.
 * Two fixtures hold the shared setup: one for an animated object, one for a renderer with two
 * materials.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/toolkit/view/animator_controller.h"
#include "gameplay/toolkit/view/event_wrapper.h"
#include "gameplay/toolkit/view/material_controllers.h"
#include "gameplay/toolkit/view/particles_placeholder.h"
#include "platform/anim/anim_fixture.h"
#include "platform/core/random.h"
#include "platform/render/renderer.h"

using namespace platform;
using NorwickGames::Quenby::Player::AnimatorController;
using NorwickGames::Quenby::Player::EventWrapper;
namespace View = NorwickGames::Quenby::Player::View;

namespace {

TEST(EventWrappers, PersistentThenOneTimeListenersWithTheOrderOfAdditionsDuringTheRaise) {
  EventWrapper<int> e;
  std::vector<std::string> calls;
  // Tracing Invoke(1): p1 queues "late once" behind the waiting "once" and adds p3, p2 runs, then
  // the one-time listeners run in order of addition. p3 is not in the snapshot, and "next once"
  // comes too late for the batch being run.
  e.AddListener([&](int v) {
    calls.push_back("p1:" + std::to_string(v));
    // Added while the persistent ones run: called by this invocation.
    e.AddOneTimeListener([&](int w) { calls.push_back("late once:" + std::to_string(w)); });
    // A persistent one added now waits for the next invocation (a snapshot is walked).
    if (v == 1) e.AddListener([&](int w) { calls.push_back("p3:" + std::to_string(w)); });
  });
  // The returned handle is what RemoveListener needs; lambdas cannot be compared with one another.
  auto second = e.AddListener([&](int v) { calls.push_back("p2:" + std::to_string(v)); });
  e.AddOneTimeListener([&](int v) {
    calls.push_back("once:" + std::to_string(v));
    // Added while the one-time ones run: the next invocation's.
    e.AddOneTimeListener([&](int w) { calls.push_back("next once:" + std::to_string(w)); });
  });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"p1:1", "p2:1", "once:1", "late once:1"}));
  calls.clear();
  EXPECT_TRUE(e.RemoveListener(second));
  // The handle is spent after the first removal, and using it again is reported by false, not by
  // an error.
  EXPECT_FALSE(e.RemoveListener(second));
  e.Invoke(2);
  // "next once" has been waiting since the first raise, so it precedes the "late once" that p1
  // queues during this one. p2 has been removed, and "once" was used up.
  EXPECT_EQ(calls, (std::vector<std::string>{"p1:2", "p3:2", "next once:2", "late once:2"}));
  // Just p1 and p3 are left here, since the second raise used up the one-time listeners. With p1
  // gone, nothing queues new ones either.
  e.RemoveAllListeners();
  calls.clear();
  e.Invoke(3);
  EXPECT_TRUE(calls.empty());
}

TEST(EventWrappers, AThrowingPersistentListenerKeepsTheOneTimeListenersForNextTime) {
  EventWrapper<> e;
  int once = 0;
  bool fail = true;
  e.AddListener([&] {
    if (fail) throw std::runtime_error("boom");
  });
  e.AddOneTimeListener([&] { ++once; });
  // The exception leaves Invoke before the one-time listeners are reached, so they stay queued and
  // are not lost.
  EXPECT_THROW(e.Invoke(), std::runtime_error);
  EXPECT_EQ(once, 0);
  fail = false;
  e.Invoke();
  EXPECT_EQ(once, 1);
}

TEST(EventWrappers, AwaitCompletesAtTheNextInvocationOnly) {
  EventWrapper<> e;
  e.Invoke();  // nobody listens: nothing happens
  // The earlier invocation is not remembered: the task waits for one that comes after Await.
  auto task = e.Await();
  EXPECT_FALSE(task.IsCompleted());
  e.Invoke();
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(e.oneTimeListenerCount(), 0u) << "the second invocation finds no one-time listener";
  e.Invoke();
}

// Fixture with an animated object whose graph has an extra float parameter, RandomNumber, which
// the controller under test keeps equal to its own number.
class RandomAnimator : public anim_test::AnimatedObject {
 protected:
  void SetUp() override {
    AnimatedObject::SetUp();
    auto graph = anim_test::HandsController();
    graph->parameters.push_back(anim_test::Parameter("RandomNumber", anim::AnimatorControllerParameterType::Float));
    animator->SetRuntimeAnimatorController(graph);
    // A fixed seed makes the drawn numbers the same in each run. A draw that happened to repeat
    // the last value would otherwise go uncounted as a change.
    Random::InitState(42);
    // Inactive while the component is added, so that its range and update time are set before it
    // starts drawing.
    object->SetActive(false);
    controller = object->AddComponent<AnimatorController>();
    controller->randomsRange = {2.0f, 3.0f};
    controller->randomsUpdateTime = 0.5f;
    object->SetActive(true);
  }
  AnimatorController* controller = nullptr;
};

TEST_F(RandomAnimator, PlayRandomPicksByTheNumberTheGraphSees) {
  struct Case {
    float number;
    const char* expected;
  };
  const std::vector<std::string> names = {"Idle", "Run", "Attack"};
  // Three names split 0 to 1 into thirds: 0.34 x 3 = 1.02 gives index 1, Run, and 0.999 x 3 =
  // 2.997 gives index 2, Attack. Exactly 1.0 would give index 3, past the end, and must still
  // yield the last name.
  for (Case c : {Case{0.0f, "Idle"}, Case{0.34f, "Run"}, Case{0.999f, "Attack"}, Case{1.0f, "Attack"}}) {
    SCOPED_TRACE(c.number);
    controller->SetRandomNumber(c.number);
    EXPECT_FLOAT_EQ(animator->GetFloat("RandomNumber"), c.number);
    controller->PlayRandom(names);
    EXPECT_EQ(CurrentState(), c.expected);
  }
  // Caught by hand because the message is checked as well as the type; it has to name the object
  // and the cause.
  try {
    controller->PlayRandom({});
    FAIL() << "an empty list has nothing to play";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "AnimatorController.PlayRandom on 'Hands': the list of state names is empty.");
  }
}

TEST_F(RandomAnimator, TheRandomNumberChangesEveryUpdateTimeWithinItsRange) {
  harness.Step();
  float first = controller->RandomNumber();
  EXPECT_GE(first, 2.0f);
  EXPECT_LE(first, 3.0f);
  std::vector<int> changes;
  float last = first;
  // The 70 steps have to span two intervals of 0.5 s but not a third, so this number depends on
  // the harness's frame length and on randomsUpdateTime.
  for (int frame = 1; frame <= 70; ++frame) {
    harness.Step();
    if (controller->RandomNumber() != last) {
      changes.push_back(frame);
      last = controller->RandomNumber();
      EXPECT_GE(last, 2.0f);
      EXPECT_LE(last, 3.0f);
    }
  }
  EXPECT_EQ(changes.size(), 2u) << "every half second of game time";
  EXPECT_EQ(animator->GetFloat("RandomNumber"), last);
  Object::Destroy(controller);
  harness.Step();
  float kept = animator->GetFloat("RandomNumber");
  // Long enough for three more changes, had the routine outlived its component.
  harness.StepSeconds(1.5);
  EXPECT_EQ(animator->GetFloat("RandomNumber"), kept) << "the routine stops with the component";
}

// Fixture with one renderer and two material slots, Body and Face. The test keeps its own pointers
// to the shared materials, so it can tell whether a controller wrote to them or to copies.
class Materials : public ::testing::Test {
 protected:
  void SetUp() override {
    go = GameObject::Create("Model");
    renderer = go->AddComponent<render::MeshRenderer>();
    body = render::Material::Create("Body");
    face = render::Material::Create("Face");
    body->SetFloat("_Frozen", 0.0f);
    renderer->SetSharedMaterials({body, face});
  }
  platform::testing::EngineHarness harness;
  std::shared_ptr<GameObject> go;
  render::MeshRenderer* renderer = nullptr;
  std::shared_ptr<render::Material> body, face;
};

TEST_F(Materials, SlotsAreSwappedAndGivenBack) {
  // The controller gets its renderer and slot indexes before activation, so the initial materials
  // it remembers are those of the fixture.
  go->SetActive(false);
  auto* controller = go->AddComponent<View::ModelMaterialsController>();
  controller->targetRenderer = Ref<render::Renderer>::FromThis(renderer);
  controller->mainMaterialsIndexes = {0, 1};
  go->SetActive(true);
  auto ice = render::Material::Create("Ice");
  controller->ChangeMainMaterialsTo(ice);
  EXPECT_EQ(renderer->materials()[0], ice);
  EXPECT_EQ(renderer->materials()[1], ice);
  controller->ReturnInitialMaterial(1);
  // Names are compared here for the one slot; the full lists are compared after both slots have
  // been given back.
  EXPECT_EQ(renderer->materials()[1]->name(), controller->InitialMaterials()[1]->name());
  // There are two slots, so index 5 does not exist. The call logs this and the test carries on.
  controller->ChangeMaterialTo(ice, 5);
  EXPECT_TRUE(harness.HasLog("ModelMaterialsController on 'Model': no material slot 5."));
  controller->ReturnInitialMaterials();
  EXPECT_EQ(renderer->materials(), controller->InitialMaterials());
  controller->DisableRenderer();
  EXPECT_FALSE(renderer->enabled());
}

TEST_F(Materials, AParameterTweensFromItsPresentValueAndAReplacedChangeCompletesAtOnce) {
  auto* controller = go->AddComponent<View::MaterialParameterController>();
  controller->targetRenderer = Ref<render::Renderer>::FromThis(renderer);
  controller->parameterName = "_Frozen";
  // Despite its name the value is a duration per unit: going from 0 to 1 takes 2 s, so one second
  // is the halfway point.
  controller->normalizedSpeed = 2.0f;  // two seconds per unit
  auto toMax = controller->ChangeToMax();
  harness.StepSeconds(1.0);
  float halfway = renderer->materials()[0]->GetFloat("_Frozen");
  EXPECT_NEAR(halfway, 0.5f, 0.05f) << "in-out quadratic is at 0.5 halfway";
  EXPECT_FALSE(toMax.IsCompleted());
  auto toMin = controller->ChangeToMin();
  EXPECT_TRUE(toMax.IsCompleted()) << "a change replaced by a newer one ends at once";
  // The way back starts at about 0.5 and so takes about 1 s, not the full 2 s; the extra 0.05 s
  // absorbs frame rounding.
  harness.StepSeconds(2.0 * halfway + 0.05);
  EXPECT_TRUE(toMin.IsCompleted()) << "from the present value: 2 x its distance seconds";
  EXPECT_FLOAT_EQ(controller->CurrentValue(), 0.0f);
  auto same = controller->ChangeValueTo(0.0f);
  // Even a change of no distance is given a step to complete.
  harness.Step();
  EXPECT_TRUE(same.IsCompleted()) << "no distance: a tween of zero length";
  EXPECT_EQ(body->GetFloat("_Frozen"), 0.0f) << "the shared material is untouched";
}

TEST_F(Materials, AMaterialSwappedIntoTheSlotIsCopiedBeforeTheParameterIsWritten) {
  auto* swapper = go->AddComponent<View::ModelMaterialsController>();
  swapper->targetRenderer = Ref<render::Renderer>::FromThis(renderer);
  auto* controller = go->AddComponent<View::MaterialParameterController>();
  controller->targetRenderer = Ref<render::Renderer>::FromThis(renderer);
  controller->parameterName = "_Dissolve";
  controller->normalizedSpeed = 1.0f;
  controller->SetCurrentValue(0.0f);
  // A look swaps a shared asset in, before and while the parameter changes.
  auto asset = render::Material::Create("Burning");
  asset->SetFloat("_Dissolve", 0.0f);
  swapper->ChangeMainMaterialsTo(asset);
  auto toMax = controller->ChangeToMax();
  harness.StepSeconds(0.5);
  // This second swap comes halfway through the 1 s tween and puts the untouched asset back in the
  // slot. The running change must then make another copy and go on in that one.
  swapper->ChangeMainMaterialsTo(asset);
  harness.StepSeconds(1.0);
  EXPECT_TRUE(toMax.IsCompleted());
  EXPECT_FLOAT_EQ(renderer->sharedMaterials()[0]->GetFloat("_Dissolve"), 1.0f) << "the body shows the change";
  // A prefix test, because the name of a copy may carry something after the original name.
  EXPECT_EQ(renderer->sharedMaterials()[0]->name().rfind("Burning", 0), 0u) << "in a copy of what it wears";
  EXPECT_FLOAT_EQ(asset->GetFloat("_Dissolve"), 0.0f) << "the asset others wear is untouched";
}

TEST(Particles, IdsAreSharedByEveryPlaceholderAndRemovalsHappenOnce) {
  platform::testing::EngineHarness harness;
  auto prototype = GameObject::CreateDetached("Sparks");
  auto* system = prototype->AddComponent<render::ParticleSystem>();
  prototype->transform()->SetLocalPosition({0, 0.5f, 0});
  // This shares ownership of the whole prototype object while pointing at its particle component,
  // so the object lives as long as sparks does.
  std::shared_ptr<render::ParticleSystem> sparks(prototype, system);
  auto a = GameObject::Create("A");
  auto b = GameObject::Create("B");
  auto* first = a->AddComponent<View::ParticlesPlaceholder>();
  auto* second = b->AddComponent<View::ParticlesPlaceholder>();
  int id0 = first->SpawnParticles(sparks);
  int id1 = second->SpawnParticles(sparks);
  EXPECT_EQ(id0, 0);
  // The ids come from one count common to both placeholders, so the second one gets 1 although it
  // has spawned nothing before.
  EXPECT_EQ(id1, 1);
  ASSERT_NE(first->GetParticles(id0), nullptr);
  EXPECT_EQ(first->GetParticles(id0)->transform()->parent(), a->transform());
  EXPECT_EQ(first->GetParticles(id0)->transform()->localPosition(), glm::vec3(0, 0.5f, 0));
  EXPECT_TRUE(first->RemoveParticles(id0));
  // Removing the same id twice is harmless: the second call returns false and logs a message.
  EXPECT_FALSE(first->RemoveParticles(id0));
  EXPECT_EQ(first->GetParticles(id0), nullptr);
  EXPECT_TRUE(harness.HasLog("There's no particles instance with id: 0"));

  int timed = first->SpawnParticles(sparks, 1.0f);
  // A Ref turns false once its object is destroyed, whereas a raw pointer could not be tested
  // after the removal.
  Ref<render::ParticleSystem> timedRef = Ref<render::ParticleSystem>::FromThis(first->GetParticles(timed));
  harness.StepSeconds(0.9);
  EXPECT_TRUE(timedRef);
  // 0.9 + 0.2 = 1.1 s, just past the duration of 1 s.
  harness.StepSeconds(0.2);
  EXPECT_FALSE(timedRef) << "removed after its duration";

  int kept = second->SpawnParticles(sparks, 1.0f);
  (void)kept;
  // Destroyed with the removal still pending, and then stepped past the time at which it was due.
  Object::Destroy(b.get());
  harness.StepSeconds(1.5);  // the scheduled removal dies with its placeholder, running nothing
  EXPECT_TRUE(harness.LogTexts(LogLevel::Exception).empty());
}

}  // namespace
