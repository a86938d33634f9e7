/*
 * Checks when components get their life cycle calls and in what order, from creation through
 * frames and activation to destruction. Recorder components append each call to one shared list,
 * and most tests clear it, do one thing and compare what was written with the exact sequence
 * expected. The harness runs the frames, so anything deferred, such as Start or Destroy, shows up
 * after a step. The last tests turn to component searches, to copying a prototype with its
 * references, and to components that want no frame calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"

using namespace platform;

namespace {

// Shared by all recorders, so it keeps the order of calls across objects as well as within one.
std::vector<std::string> calls;

class Recorder : public Component {
 public:
  Recorder() = default;
  explicit Recorder(std::string l) : label(std::move(l)) {}
  // The default label shows in the log when a call came before the test could set another.
  std::string label = "r";
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
  // Lets the label be carried over when an object is instantiated; the copy test expects "copied"
  // on the clone.
  void Reflect(reflect::Reflector& r) override {
    Component::Reflect(r);
    r.Field("label", label);
  }
};
VANTRELS_REGISTER(Recorder, Component);

// The label goes in through the constructor, so that even Awake, which runs inside AddComponent,
// is logged under it.
Recorder* AddRecorder(GameObject& go, const std::string& label) { return go.AddComponent<Recorder>(label); }

class Lifecycle : public ::testing::Test {
 protected:
  // The list outlives each test, so what the last one left is dropped first.
  void SetUp() override { calls.clear(); }
  platform::testing::EngineHarness harness;
};

}  // namespace

TEST_F(Lifecycle, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
  auto go = GameObject::Create("a");
  calls.clear();
  // AddComponent on a live object wakes the component before it returns.
  go->AddComponent<Recorder>()->label = "x";
  // The calls carry "r" because the label "x" was assigned after AddComponent had returned.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  calls.clear();
  harness.Step();
  // Start waits for the first frame and comes just before the first Update; the second frame has
  // none.
  EXPECT_EQ(calls, (std::vector<std::string>{"x.Start", "x.Update", "x.LateUpdate"}));
  calls.clear();
  harness.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"x.Update", "x.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
  auto parent = GameObject::Create("parent");
  auto child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  AddRecorder(*parent, "p");
  AddRecorder(*child, "c");
  harness.Step();
  // A Ref does not keep its object alive. With both shared pointers reset below, the scene alone
  // holds the tree, and weakParent can show when it lets go.
  Ref<GameObject> parentRef(parent);
  Ref<GameObject> childRef(child);
  std::weak_ptr<GameObject> weakParent = parent;
  child.reset();
  parent.reset();
  calls.clear();

  Object::Destroy(parentRef.get());
  EXPECT_TRUE(parentRef) << "still there until the frame ends";
  EXPECT_TRUE(calls.empty());
  // The frame runs each phase over all objects, both Updates before both LateUpdates, and then
  // destroys. The child is disabled and destroyed completely before its parent's turn.
  harness.Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // Using a Ref to a destroyed object throws instead of touching a dead one.
  EXPECT_THROW(parentRef->name(), MissingReferenceError);
  // This frame's updates ran before the destroy at the end of it.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "c.OnDisable",
                                             "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_TRUE(weakParent.expired()) << "the scene released its root";
}

TEST_F(Lifecycle, SetActiveCascadesToChildrenAndRespectsTheirOwnFlags) {
  auto parent = GameObject::Create("parent");
  auto child = GameObject::Create("child");
  auto hidden = GameObject::Create("hidden");
  child->transform()->SetParent(parent->transform());
  hidden->transform()->SetParent(parent->transform());
  // Set inactive before its recorder is added, so that recorder gets no Awake yet.
  hidden->SetActive(false);
  AddRecorder(*child, "c");
  AddRecorder(*hidden, "h");
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"})) << "an inactive object's components sleep";
  calls.clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The parent's state leaves the child's own flag alone, which is why the child comes back when
  // the parent does.
  EXPECT_TRUE(child->activeSelf());
  // The hidden recorder was not enabled, so it gets no OnDisable.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
  calls.clear();
  harness.Step();
  EXPECT_TRUE(calls.empty()) << "inactive objects get no updates";

  parent->SetActive(true);
  // Waking again brings OnEnable without a second Awake, and hidden stays asleep because its own
  // flag is still off.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnEnable"}));
  calls.clear();
  hidden->SetActive(true);
  // The first activation makes up for the Awake that was held back.
  EXPECT_EQ(calls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndOthersStillRun) {
  class Thrower : public Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  auto go = GameObject::Create("a");
  go->AddComponent<Thrower>();
  // Added behind the thrower on the same object, so its Update would be lost if the exception
  // broke off the loop.
  AddRecorder(*go, "after");
  calls.clear();
  harness.Step();
  EXPECT_TRUE(harness.HasLogContaining("boom"));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "after.Update"), calls.end());
}

TEST_F(Lifecycle, GetComponentsInChildrenIsDepthFirstAndSkipsInactive) {
  auto root = GameObject::Create("root");
  auto a = GameObject::Create("a");
  auto a1 = GameObject::Create("a1");
  auto b = GameObject::Create("b");
  a->transform()->SetParent(root->transform());
  a1->transform()->SetParent(a->transform());
  b->transform()->SetParent(root->transform());
  // Each recorder is labelled with its object's name, so the lists below read as the order of the
  // walk.
  for (auto* go : {root.get(), a.get(), a1.get(), b.get()}) AddRecorder(*go, go->name());
  a1->SetActive(false);
  auto labels = [](const std::vector<Recorder*>& list) {
    std::vector<std::string> out;
    for (auto* r : list) out.push_back(r->label);
    return out;
  };
  // A's subtree would come before b, but a1 is inactive and left out; passing true puts it back
  // between them.
  EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>()), (std::vector<std::string>{"root", "a", "b"}));
  EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>(true)), (std::vector<std::string>{"root", "a", "a1", "b"}));
  // The search begins at the object itself, and as a1 is inactive it needs the flag to be found
  // there.
  EXPECT_EQ(a1->GetComponentInParent<Recorder>(true)->label, "a1");
  EXPECT_EQ(b->GetComponentInParent<Recorder>()->label, "b");
}

TEST_F(Lifecycle, InstantiateCopiesFieldsAndRepointsInternalReferences) {
  // Holds one reference into the prototype's tree and one out of it, to show that copying treats
  // them differently.
  class Pointer : public Component {
   public:
    Ref<Recorder> target;
    Ref<GameObject> outside;
    void Reflect(reflect::Reflector& r) override {
      Component::Reflect(r);
      r.Ref("target", target);
      r.Ref("outside", outside);
    }
  };
  // A function-local static is initialised once, so repeating the test in the same process does
  // not register the type again.
  static bool registered = [] {
    reflect::RegisterType<Pointer, Component>("LifecycleTestPointer");
    return true;
  }();
  (void)registered;

  auto external = GameObject::Create("external");
  auto prototype = GameObject::CreateDetached("proto");
  auto child = GameObject::CreateDetached("child");
  child->transform()->SetParent(prototype->transform(), false);
  child->transform()->SetLocalPosition({1, 2, 3});
  auto* rec = AddRecorder(*child, "copied");
  auto* ptr = prototype->AddComponent<Pointer>();
  ptr->target = Ref<Recorder>::FromThis(rec);
  ptr->outside = Ref<GameObject>(external);
  EXPECT_TRUE(calls.empty()) << "a prototype has no life cycle";

  // The quaternion takes w first, so this is no rotation: the child's local (1, 2, 3) is just
  // shifted by 10 along x to (11, 2, 3).
  auto copy = Instantiate(*prototype, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(copy->name(), "proto(Clone)");
  auto* copiedPointer = copy->GetComponent<Pointer>();
  ASSERT_NE(copiedPointer, nullptr);
  auto* copiedRecorder = copy->GetComponentInChildren<Recorder>();
  ASSERT_NE(copiedRecorder, nullptr);
  EXPECT_EQ(copiedRecorder->label, "copied");
  EXPECT_EQ(copiedPointer->target.get(), copiedRecorder) << "inside the tree: points at the copy";
  EXPECT_EQ(copiedPointer->outside.get(), external.get()) << "outside the tree: kept";
  EXPECT_EQ(copiedRecorder->transform()->position(), glm::vec3(11, 2, 3));
  // A single pair of calls: the copy came alive, and the prototype's recorder stayed asleep.
  EXPECT_EQ(calls, (std::vector<std::string>{"copied.Awake", "copied.OnEnable"}));
}

TEST_F(Lifecycle, ComponentsWithoutFrameCallsStillStartOnce) {
  class Quiet : public Component {
   public:
    int starts = 0, updates = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    // Declining frame calls takes away Update but not Start, so three frames give one start and no
    // updates.
    bool WantsFrameCalls() const override { return false; }
  };
  auto go = GameObject::Create("quiet");
  auto* quiet = go->AddComponent<Quiet>();
  harness.Step(3);
  EXPECT_EQ(quiet->starts, 1);
  EXPECT_EQ(quiet->updates, 0);
  // Going inactive and back enables the component again but does not start it a second time.
  go->SetActive(false);
  go->SetActive(true);
  harness.Step();
  EXPECT_EQ(quiet->starts, 1);
}
