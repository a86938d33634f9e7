/*
 * Loads a two-object tree whose components refer to each other, copies it with Instantiate and
 * checks that the copy's references stay within the copy. TiLamp provides the evidence through two
 * kinds of reference and a count of Awake calls.
 */
#include <gtest/gtest.h>

#include "platform/core/instantiate.h"
#include "platform/core/scene.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/templates.h"
#include "platform/reflect/type_registry.h"
#include "platform/testing/engine_harness.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Ref;
using platform::reflect::Json;
using platform::reflect::Reflector;

class TiLamp : public Component {
 public:
  static inline int awakened = 0;
  float brightness = 1.0f;
  Ref<TiLamp> twin;
  Ref<platform::Transform> bulb;
  void Awake() override { ++awakened; }
  void Reflect(Reflector& r) override {
    Component::Reflect(r);
    r.Field("brightness", brightness);
    r.Ref("twin", twin);
    r.Ref("bulb", bulb);
  }
};
VANTRELS_REGISTER(TiLamp, Component);

// The loader's prototypes are what Instantiate copies: a loaded tree must come out
// of it with its inner references pointing into the copy, not the prototype.
TEST(TemplateInstance, ACopyOfALoadedTreeRefersToItsOwnObjects) {
  platform::testing::EngineHarness harness;
  // The counter is static and outlives a test run, so it starts from zero here.
  TiLamp::awakened = 0;
  // The parent's twin names id 2, which is defined further down in the child, so references can
  // only be settled once the whole tree has been read.
  auto prototype = platform::reflect::LoadObjectTree(Json::parse(R"({"name": "Lamps",
      "components": [{"type": "TiLamp", "id": 1, "fields": {"brightness": 3, "twin": {"$ref": 2}, "bulb": {"$ref": 3}}}],
      "children": [{"name": "Other", "transform": {"id": 3},
                    "components": [{"type": "TiLamp", "id": 2, "fields": {"twin": {"$ref": 1}}}]}]})"),
                                                     "Ti/Lamps.json");
  EXPECT_EQ(TiLamp::awakened, 0);

  auto copy = platform::Instantiate(*prototype);
  auto* lamp = copy->GetComponent<TiLamp>();
  auto* other = copy->transform()->GetChild(0)->gameObject()->GetComponent<TiLamp>();
  ASSERT_NE(lamp, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_FLOAT_EQ(lamp->brightness, 3.0f);
  EXPECT_EQ(lamp->twin.get(), other);
  EXPECT_EQ(other->twin.get(), lamp);
  EXPECT_EQ(lamp->bulb.get(), other->transform());
  EXPECT_NE(copy->scene(), nullptr);
  EXPECT_EQ(TiLamp::awakened, 2);  // the copy wakes; the prototype never did
  // Copying must leave the prototype's own references alone: its twin still sits on a child of the
  // prototype.
  EXPECT_EQ(prototype->GetComponent<TiLamp>()->twin.get()->gameObject()->Parent(), prototype.get());
}

}  // namespace
