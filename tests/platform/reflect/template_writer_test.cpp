/*
 * Treats the template writer as the inverse of the loader: a document is loaded into a GameObject
 * tree, written out again and compared with its source, member order included. This works because
 * the sources are already in the writer's form, with values such as active and layer spelled out
 * and ids only where something refers to them. References inside a document travel as {"$ref":
 * id}, and the remaining tests cover what has no id or no registered type name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/template_writer.h"
#include "platform/reflect/templates.h"
#include "platform/reflect/type_registry.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Ref;
using platform::reflect::Json;
using platform::reflect::Reflector;

enum class Mood { Calm, Angry };
VANTRELS_ENUM_NAMES(Mood, {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}});

class TwGuard : public Component {
 public:
  Mood mood = Mood::Calm;
  float range = 1.0f;
  Ref<GameObject> post;
  Ref<platform::Transform> eyes;
  // The element type is the base class, so one list can mix component types. An empty slot is
  // written as null to keep the later positions, while an unset single reference is left out.
  std::vector<Ref<Component>> allies;
  void Reflect(Reflector& r) override {
    Component::Reflect(r);
    r.Field("mood", mood);
    r.Field("range", range);
    r.Ref("post", post);
    r.Ref("eyes", eyes);
    r.Ref("allies", allies);
  }
};
class TwUnregistered : public Component {};

VANTRELS_REGISTER(TwGuard, Component);

// Written in the writer's own form: ids only on what is referenced, numbered in
// depth-first order (object, transform, components), vectors as x/y/z objects.
const char* kCanonical = R"({
  "name": "Keep", "active": true, "layer": 2, "tag": "Untagged",
  "transform": {"position": {"x": 1, "y": 0, "z": -2}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},
                "scale": {"x": 1, "y": 1, "z": 1}},
  "components": [
    {"type": "TwGuard", "id": 1, "enabled": false,
     "fields": {"mood": "Angry", "range": 2.5, "post": {"$ref": 2}, "eyes": {"$ref": 3},
                "allies": [{"$ref": 4}, null, {"$ref": 1}]}}
  ],
  "children": [
    {"name": "Tower", "id": 2, "active": false, "layer": 0, "tag": "Respawn",
     "transform": {"id": 3, "position": {"x": 0, "y": 5, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},
                   "scale": {"x": 2, "y": 2, "z": 2}},
     "components": [{"type": "TwGuard", "id": 4, "enabled": true, "fields": {"mood": "Calm", "range": 1, "allies": []}}]}
  ]
})";

TEST(TemplateWriter, WritingALoadedTreeGivesTheAuthoredDocumentBack) {
  // Tracing the ids: nothing refers to the root or its transform, so the root's guard, listed in
  // its own allies, gets 1. Tower follows with 2, its transform with 3 and its guard with 4.
  Json authored = Json::parse(kCanonical);
  auto root = platform::reflect::LoadObjectTree(authored, "Tw/Keep.json");
  EXPECT_EQ(platform::reflect::WriteObjectTree(*root), authored);
}

TEST(TemplateWriter, ASceneDocumentRoundTripsWithReferencesAcrossRoots) {
  Json authored = Json::parse(R"({"objects": [
    {"name": "A", "active": true, "layer": 0, "tag": "Untagged",
     "transform": {"position": {"x": 0, "y": 0, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},
                   "scale": {"x": 1, "y": 1, "z": 1}},
     "components": [{"type": "TwGuard", "enabled": true, "fields": {"mood": "Calm", "range": 1,
                     "post": {"$ref": 1}, "allies": []}}]},
    {"name": "B", "id": 1, "active": true, "layer": 0, "tag": "Untagged",
     "transform": {"position": {"x": 0, "y": 0, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},
                   "scale": {"x": 1, "y": 1, "z": 1}}}]})");
  // Ids are shared by all roots of a scene document: A's post is id 1, which belongs to B, an
  // object that comes later.
  auto roots = platform::reflect::LoadObjectTrees(authored, "Tw/Scene.json");
  EXPECT_EQ(platform::reflect::WriteObjectTrees(roots), authored);
}

TEST(TemplateWriter, AReferenceOutOfTheTreeIsLeftOut) {
  // Held by a local for the whole test, so the references are live and are left out purely because
  // their target lies outside the tree.
  auto outsider = GameObject::CreateDetached("Outsider");
  auto root = GameObject::CreateDetached("Root");
  auto* guard = root->AddComponent<TwGuard>();
  guard->post = Ref<GameObject>(outsider);
  // A Transform is a component too, so it can go in this list; SharedComponent turns the raw
  // pointer into something a Ref can be built from.
  guard->allies = {Ref<Component>(outsider->transform()->gameObject()->SharedComponent(outsider->transform()))};
  Json written = platform::reflect::WriteObjectTree(*root);
  const Json& fields = written["components"][0]["fields"];
  EXPECT_FALSE(fields.contains("post"));
  EXPECT_EQ(fields["allies"], Json::parse("[null]"));
}

TEST(TemplateWriter, AnUnregisteredComponentCannotBeWritten) {
  auto root = GameObject::CreateDetached("Root");
  root->AddComponent<TwUnregistered>();
  // Without a registered name there is nothing to write as "type", so the writer throws and does
  // not silently drop the component.
  EXPECT_THROW(platform::reflect::WriteObjectTree(*root), platform::reflect::TemplateError);
}

// Not a component, so its reference is reached only through the points field of TwPatrol, whose
// elements run their own Reflect.
struct TwPatrolPoint : platform::reflect::Reflectable {
  float wait = 0.0f;
  Ref<platform::Transform> at;
  void Reflect(Reflector& r) override {
    r.Field("wait", wait);
    r.Ref("at", at);
  }
};
class TwPatrol : public Component {
 public:
  std::vector<TwPatrolPoint> points;
  void Reflect(Reflector& r) override {
    Component::Reflect(r);
    r.Field("points", points);
  }
};
VANTRELS_REGISTER(TwPatrol, Component);

TEST(TemplateWriter, ReferencesInsideNestedValuesAreWrittenInReflectOrder) {
  // Only the transform is referred to, so it alone has an id. The second point leaves "at" unset,
  // and the written element must then hold nothing but its wait.
  Json authored = Json::parse(R"({
    "name": "Route", "active": true, "layer": 0, "tag": "Untagged",
    "transform": {"id": 1, "position": {"x": 0, "y": 0, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1},
                  "scale": {"x": 1, "y": 1, "z": 1}},
    "components": [{"type": "TwPatrol", "enabled": true, "fields": {"points": [
      {"wait": 1.5, "at": {"$ref": 1}}, {"wait": 0}]}}]})");
  auto root = platform::reflect::LoadObjectTree(authored, "Tw/Route.json");
  EXPECT_EQ(platform::reflect::WriteObjectTree(*root), authored);
}

}  // namespace
