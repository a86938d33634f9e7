/*
 * Tests how ObjectPool makes, hands out, takes back and forgets instances of a template. The
 * fixture keeps a detached template named Spark. Tests mostly build a pool for it with MakePool,
 * then call the static Spawn and Despawn, which work out the pool from the template or the
 * instance. PoolProbe sits on the template, so each instance carries one, and all probes write to
 * one shared list that SetUp clears. After Object::Destroy the tests call harness.Step() before
 * they check what is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/pool/object_pool.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"

using namespace platform;
using platform::pool::ObjectPool;
using platform::pool::PoolListener;

namespace {

std::vector<std::string> events;

// Records its life cycle and the pool's calls, with whether its object was active then.
class PoolProbe : public Component, public PoolListener {
 public:
  int awakes = 0;
  int enables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override {
    ++enables;
    events.push_back("OnEnable");
  }
  void OnDisable() override { events.push_back("OnDisable"); }
  void OnSpawned(ObjectPool&) override {
    // The active flag is read during the call because it can differ a moment later; the recorded
    // text is what proves the order of waking and notifying.
    events.push_back(std::string("OnSpawned active=") + (gameObject()->activeSelf() ? "1" : "0"));
  }
  void OnDespawned(ObjectPool&) override {
    events.push_back(std::string("OnDespawned active=") + (gameObject()->activeSelf() ? "1" : "0"));
  }
  bool WantsFrameCalls() const override { return false; }
};
VANTRELS_REGISTER(PoolProbe, Component);

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    spark = GameObject::CreateDetached("Spark");
    spark->AddComponent<PoolProbe>();
    // A scale other than 1 tells a reset to the template's scale apart from a reset to one.
    spark->transform()->SetLocalScale(glm::vec3(2.0f));
  }

  // A pool made the way a template makes one: fields first, then it wakes.
  ObjectPool* MakePool(int preload, int capacity, bool recycle, bool warnings = true, bool stamp = true) {
    auto go = GameObject::Create("Pool_Spark");
    go->SetActive(false);
    auto* pool = go->AddComponent<ObjectPool>();
    pool->template_ = spark;
    pool->preload = preload;
    pool->capacity = capacity;
    pool->recycle = recycle;
    pool->warnings = warnings;
    pool->stamp = stamp;
    // The pool preloads as it wakes here, so a field set after this line would come too late for
    // the preload.
    go->SetActive(true);
    // The caller gets a plain pointer that owns nothing. The pool lives on after go is released
    // and stays valid until its object is destroyed.
    return pool;
  }

  // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
  GameObject* SpawnAt(float x) { return ObjectPool::Spawn(spark, glm::vec3(x, 0, 0), glm::quat(1, 0, 0, 0)); }

  platform::testing::EngineHarness harness;
  std::shared_ptr<GameObject> spark;
};

}  // namespace

TEST_F(ObjectPoolTest, PreloadMakesSleepingStampedInstancesUnderThePool) {
  ObjectPool* pool = MakePool(3, 7, false);
  ASSERT_EQ(pool->transform()->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    GameObject* instance = pool->transform()->GetChild(i)->gameObject();
    // Stamped numbers start at 1, so child 0 is "Spark (1)".
    EXPECT_EQ(instance->name(), "Spark (" + std::to_string(i + 1) + ")");
    EXPECT_FALSE(instance->activeSelf());
    // An instance wakes when first spawned, not when made.
    EXPECT_EQ(instance->GetComponent<PoolProbe>()->awakes, 0);
  }
  EXPECT_EQ(pool->despawnedCount(), 3);
  EXPECT_EQ(pool->spawnedCount(), 0);

  ObjectPool* plain = nullptr;
  {
    auto other = GameObject::CreateDetached("Other");
    auto go = GameObject::Create("Pool_Other");
    go->SetActive(false);
    plain = go->AddComponent<ObjectPool>();
    plain->template_ = other;
    plain->preload = 2;
    plain->stamp = false;
    go->SetActive(true);
  }
  // With stamping off, even the second instance has the template's bare name.
  EXPECT_EQ(plain->transform()->GetChild(1)->gameObject()->name(), "Other");
}

TEST_F(ObjectPoolTest, PreloadBeyondCapacityIsClampedWithAWarning) {
  // Five are asked for with room for two: the pool makes two and warns instead of failing.
  ObjectPool* pool = MakePool(5, 2, false);
  EXPECT_EQ(pool->totalCount(), 2);
  EXPECT_TRUE(harness.HasLog("ObjectPool 'Pool_Spark': preload 5 exceeds capacity 2; preloading 2."));
}

TEST_F(ObjectPoolTest, SpawnPosesAndWakesADespawnedInstanceAndDespawnPutsItBack) {
  ObjectPool* pool = MakePool(1, 7, false);
  auto parent = GameObject::Create("Parent");
  parent->transform()->SetPosition(glm::vec3(10, 0, 0));
  glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

  GameObject* first = ObjectPool::Spawn(spark, glm::vec3(1, 2, 3), turn, parent->transform());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->parent(), parent->transform());
  // The pose is in world space. Under a parent at x = 10, a world x of 1 means the local x has to
  // come out as -9.
  EXPECT_NEAR(glm::distance(first->transform()->position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(glm::abs(glm::dot(first->transform()->rotation(), turn)), 1.0f, 1e-5f);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_TRUE(pool->IsSpawned(first));
  // The exact list also shows that preloading reported nothing. OnEnable comes first, so a
  // listener finds its object already awake in OnSpawned.
  EXPECT_EQ(events, (std::vector<std::string>{"OnEnable", "OnSpawned active=1"}));

  // Someone shrank the effect while it played: the next spawn starts at the template's scale.
  first->transform()->SetLocalScale(glm::vec3(0.0f));
  events.clear();
  ASSERT_TRUE(ObjectPool::Despawn(first));
  // The order is mirrored on the way back: the listener is told while its object is still active,
  // and only then is it disabled.
  EXPECT_EQ(events, (std::vector<std::string>{"OnDespawned active=1", "OnDisable"}));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->transform()->parent(), pool->transform());

  // The old parent goes; the despawned instance stays with the pool.
  Ref<GameObject> firstRef = Ref<GameObject>::FromThis(first);
  Object::Destroy(parent.get());
  harness.Step();
  // A Ref tests false once its object is destroyed, so survival can be checked without touching a
  // pointer that may dangle.
  ASSERT_TRUE(firstRef);

  GameObject* again = SpawnAt(4.0f);
  EXPECT_EQ(again, first) << "reused, not made anew";
  EXPECT_EQ(pool->totalCount(), 1);
  EXPECT_EQ(again->transform()->localScale(), glm::vec3(2.0f));
  // Reuse runs OnEnable again but not Awake. State set up in Awake therefore carries over from one
  // spawn to the next, and whatever must start fresh belongs in OnEnable or OnSpawned.
  EXPECT_EQ(again->GetComponent<PoolProbe>()->awakes, 1);
  EXPECT_EQ(again->GetComponent<PoolProbe>()->enables, 2);
}

TEST_F(ObjectPoolTest, SpawnWithoutAPoseTakesTheTemplatesLocalPoseUnderTheParent) {
  // The template's local (0, 1, 0) is kept as it is under the parent at (5, 0, 0), which puts the
  // instance at (5, 1, 0) in the world.
  spark->transform()->SetLocalPosition(glm::vec3(0, 1, 0));
  MakePool(1, 0, false);
  auto parent = GameObject::Create("Parent");
  parent->transform()->SetPosition(glm::vec3(5, 0, 0));
  GameObject* instance = ObjectPool::Spawn(spark, parent->transform());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->transform()->localPosition(), glm::vec3(0, 1, 0));
  EXPECT_NEAR(glm::distance(instance->transform()->position(), glm::vec3(5, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(ObjectPoolTest, AtCapacityTheRecycleFlagDecides) {
  struct Case {
    const char* name;
    int preload;
    int capacity;
    bool recycle;
    bool warnings;
    // The checking loop indexes expectedSpawned up to this count without a bounds check, so a row
    // needs one entry per spawn.
    int spawns;
    int expectedTotal;
    std::vector<bool> expectedSpawned;  // per spawn: an instance came back
    std::vector<std::string> expectedWarnings;
  };
  // A capacity of 0 means no bound. Growth past the preload warns once per new instance: with
  // preload 1 and three spawns, the unbounded pool warns at 2 and at 3. The recycling pool stops
  // at 2, so it warns once, and its third spawn reuses an instance without a warning.
  const std::vector<Case> cases = {
      {"refuses without recycling",
       2,
       2,
       false,
       true,
       3,
       2,
       {true, true, false},
       {"ObjectPool 'Pool_Spark': refused to spawn 'Spark': all 2 instances are in use and recycling is off."}},
      {"refuses quietly without warnings", 2, 2, false, false, 3, 2, {true, true, false}, {}},
      {"recycles the oldest",
       1,
       2,
       true,
       true,
       3,
       2,
       {true, true, true},
       {"ObjectPool 'Pool_Spark': grew to 2 instances of 'Spark' (preload 1)."}},
      {"grows past its preload without a bound",
       1,
       0,
       false,
       true,
       3,
       3,
       {true, true, true},
       {"ObjectPool 'Pool_Spark': grew to 2 instances of 'Spark' (preload 1).",
        "ObjectPool 'Pool_Spark': grew to 3 instances of 'Spark' (preload 1)."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The harness is shared by all rows and the warnings are compared as a whole list, so those of
    // the row before must go first.
    harness.ClearLogs();
    ObjectPool* pool = MakePool(c.preload, c.capacity, c.recycle, c.warnings);
    std::vector<GameObject*> got;
    for (int i = 0; i < c.spawns; ++i) got.push_back(SpawnAt(static_cast<float>(i)));
    for (int i = 0; i < c.spawns; ++i) EXPECT_EQ(got[i] != nullptr, c.expectedSpawned[i]) << "spawn " << i;
    EXPECT_EQ(pool->totalCount(), c.expectedTotal);
    EXPECT_EQ(harness.LogTexts(LogLevel::Warning), c.expectedWarnings);
    // These checks read got[1] and got[2], so a row that recycles needs at least three spawns.
    // Instance 0 was spawned at x = 0 and must have been moved to x = 2 by the third spawn.
    if (c.recycle) {
      EXPECT_EQ(got[2], got[0]) << "the oldest spawned instance is the one recycled";
      EXPECT_TRUE(pool->IsSpawned(got[1]));
      EXPECT_NEAR(got[2]->transform()->position().x, 2.0f, 1e-6f);
    }
    // The pool has to be gone before the next row makes another for the same template, or Spawn
    // could pick the old one. Instances it handed out are not its children and stay behind without
    // a pool.
    Object::Destroy(pool->gameObject());
    harness.Step();
  }
}

TEST_F(ObjectPoolTest, ATemplateWithoutAPoolGetsOneOnFirstSpawn) {
  // Starts from no pool at all: the first spawn must make one and the second must find that same
  // one, which gives a total of 2.
  ASSERT_EQ(ObjectPool::Find(spark.get()), nullptr);
  GameObject* a = SpawnAt(0.0f);
  GameObject* b = SpawnAt(1.0f);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ObjectPool* pool = ObjectPool::Find(spark.get());
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject()->name(), "Pool (Spark)");
  EXPECT_EQ(ObjectPool::PoolOf(a), pool);
  EXPECT_EQ(pool->totalCount(), 2);
  // Growing on demand is the normal course for a pool made this way, so it brings no growth
  // warning.
  EXPECT_TRUE(harness.LogTexts(LogLevel::Warning).empty());
  // An empty template is logged and gives null; nothing is thrown.
  EXPECT_EQ(ObjectPool::Spawn(std::shared_ptr<GameObject>(), glm::vec3(0), glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(harness.HasLog("ObjectPool.Spawn: no template to spawn."));
}

TEST_F(ObjectPoolTest, DespawnTwiceChangesNothingAndAStrangerIsDestroyed) {
  ObjectPool* pool = MakePool(0, 0, false, false);
  GameObject* a = SpawnAt(0.0f);
  ASSERT_TRUE(ObjectPool::Despawn(a));
  // The repeat returns false and is logged even though this pool was made with warnings off.
  EXPECT_FALSE(ObjectPool::Despawn(a));
  EXPECT_TRUE(harness.HasLog("ObjectPool 'Pool_Spark': 'Spark (1)' is already despawned."));
  // Had the second despawn queued it again, two spawns would share one object.
  GameObject* first = SpawnAt(1.0f);
  GameObject* second = SpawnAt(2.0f);
  EXPECT_NE(first, second);
  // The first spawn reuses the despawned instance and the second has to make a new one, so the
  // total is 2.
  EXPECT_EQ(pool->totalCount(), 2);

  auto stranger = GameObject::Create("Stranger");
  Ref<GameObject> strangerRef(stranger);
  // The test drops its own pointer so that it is not what keeps the object alive when the Ref is
  // checked below.
  stranger.reset();
  // Despawn returns true only when the object went back to a pool, so destroying a stranger counts
  // as false.
  EXPECT_FALSE(ObjectPool::Despawn(strangerRef.get()));
  EXPECT_TRUE(
      harness.HasLog("ObjectPool.Despawn: 'Stranger' was not spawned by a live pool; it is destroyed instead."));
  harness.Step();
  EXPECT_FALSE(strangerRef);
}

TEST_F(ObjectPoolTest, AnInstanceDestroyedElsewhereIsForgottenAndItsPlaceFreed) {
  // One place and no recycling: if the destroyed instance still counted, the next spawn would be
  // refused with null.
  ObjectPool* pool = MakePool(0, 1, false);
  GameObject* a = SpawnAt(0.0f);
  Object::Destroy(a);
  harness.Step();
  EXPECT_EQ(pool->totalCount(), 0);
  GameObject* b = SpawnAt(1.0f);
  ASSERT_NE(b, nullptr) << "the destroyed instance no longer holds the only place";
  EXPECT_EQ(pool->totalCount(), 1);

  // A despawned instance destroyed under the pool is skipped by the next spawn.
  ASSERT_TRUE(ObjectPool::Despawn(b));
  // At this point b is waiting in the pool for reuse, so the next spawn must pass over the dead
  // entry and also find its place free.
  Object::Destroy(b);
  harness.Step();
  GameObject* c = SpawnAt(2.0f);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->activeSelf());
}

TEST_F(ObjectPoolTest, InstancesLeftOutsideOutliveNothingOnceThePoolIsGone) {
  ObjectPool* pool = MakePool(0, 0, false, false);
  GameObject* outside = SpawnAt(0.0f);
  Ref<GameObject> outsideRef = Ref<GameObject>::FromThis(outside);
  Object::Destroy(pool->gameObject());
  harness.Step();
  ASSERT_TRUE(outsideRef) << "a spawned instance is not under the pool, so it stays";
  // With its pool gone the instance is treated like a stranger: Despawn returns false and destroys
  // it, which the Ref shows after the step.
  EXPECT_EQ(ObjectPool::PoolOf(outside), nullptr);
  EXPECT_FALSE(ObjectPool::Despawn(outside));
  harness.Step();
  EXPECT_FALSE(outsideRef);
}

TEST_F(ObjectPoolTest, AuthoredPoolCopiesItsSettingsAndPersistMovesItOutOfTheLevel) {
  auto prototype = GameObject::CreateDetached("Pool_Spark");
  auto* authored = prototype->AddComponent<ObjectPool>();
  authored->template_ = spark;
  authored->preload = 2;
  authored->capacity = 4;
  authored->recycle = true;
  authored->persist = true;
  authored->stamp = false;
  authored->warnings = false;

  auto copy = Instantiate(*prototype);
  auto* pool = copy->GetComponent<ObjectPool>();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->template_, spark);
  EXPECT_EQ(pool->capacity, 4);
  EXPECT_TRUE(pool->recycle);
  // The copy woke inside Instantiate with its settings already in place, so the two preloaded
  // instances exist before the test touches it.
  EXPECT_EQ(pool->totalCount(), 2);
  EXPECT_EQ(pool->transform()->GetChild(0)->gameObject()->name(), "Spark");
  EXPECT_EQ(copy->scene(), SceneManager::DontDestroyOnLoadScene());
  // The lookup by template gives the copy; the detached prototype names the same template but does
  // not count as its pool.
  EXPECT_EQ(ObjectPool::Find(spark.get()), pool);
}
