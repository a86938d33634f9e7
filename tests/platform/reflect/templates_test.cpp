/*
 * Feeds JSON documents to LoadObjectTree and LoadObjectTrees, then checks the objects, fields and
 * references that come out, or the text of the TemplateError or warnings that do. The component
 * types here name their members in Reflect and are registered under the names the JSON gives in
 * "type", which is how the loader gets from text to an instance. References are written as
 * {"$ref": id} and may point at objects, components or transforms, before or after the place that
 * declares the id. Good trees are checked by comparing pointers, broken ones by looking for the
 * source name, object path, component and field in the message. TplTarget::awakened is a static
 * shared by all instances, so the test that reads it sets it to zero first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/reflect/json_io.h"
#include "platform/reflect/templates.h"
#include "platform/reflect/type_registry.h"
#include "tests/platform/reflect/log_capture.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::reflect::Json;
using platform::reflect::Reflector;
using platform::reflect::TemplateError;
using ::testing::HasSubstr;

enum class Gait { Walk, Run };
// The JSON carries these texts, not numbers: "Run" in kTree loads as Gait::Run, and WriteReflected
// gives "Run" back.
VANTRELS_ENUM_NAMES(Gait, {{Gait::Walk, "Walk"}, {Gait::Run, "Run"}});

// Declared ahead because TplMover and TplTarget hold a Ref to each other, so one of them has to be
// named before it is defined.
class TplTarget;

// Has one reference slot of each kind the loader must fill: a component type, a Transform, a
// GameObject, and a list typed by the Component base that can hold mixed components.
class TplMover : public Component {
 public:
  float speed = 1.0f;
  Gait gait = Gait::Walk;
  Ref<TplTarget> target;
  Ref<Transform> anchor;
  Ref<GameObject> buddy;
  std::vector<Ref<Component>> watched;

  // Plain values go through Field and references through Ref. The split matters later:
  // WriteReflected's expected text holds the Field values but none of the references. The base is
  // called first so that what Component itself declares stays part of the type.
  void Reflect(Reflector& r) override {
    Component::Reflect(r);
    r.Field("speed", speed);
    r.Field("gait", gait);
    r.Ref("target", target);
    r.Ref("anchor", anchor);
    r.Ref("buddy", buddy);
    r.Ref("watched", watched);
  }
};

class TplTarget : public Component {
 public:
  // Counts Awake calls across all instances. It stays at zero if loading a tree builds components
  // without waking them.
  static inline int awakened = 0;
  int health = 10;
  Ref<TplMover> chaser;
  // A strong pointer declared as a reference. One of the broken trees puts the id of a tree object
  // in this slot and expects an error that mentions Ref<T>.
  std::shared_ptr<GameObject> owned;  // for assets only

  void Awake() override { ++awakened; }
  void Reflect(Reflector& r) override {
    Component::Reflect(r);
    r.Field("health", health);
    r.Ref("chaser", chaser);
    r.Ref("owned", owned);
  }
};

// The class name given here is the text that "type" must hold in the JSON. A name that is not
// registered ends in the "unknown component type" error tested below.
VANTRELS_REGISTER(TplMover, Component);
VANTRELS_REGISTER(TplTarget, Component);

// The ids are 1 for Root, 2 for the mover, 3 for Child, 4 for the target and 5 for Child's
// transform. The mover refers to 3, 4 and 5 before they are declared, so references can be
// resolved only after the whole tree has been read. The anchor asks for "5" as text while the
// transform declares 5 as a number, and the two must match.
const char* kTree = R"({
  "name": "Root", "id": 1, "tag": "Player", "layer": 3,
  "transform": {"position": [1, 2, 3]},
  "components": [
    {"type": "TplMover", "id": 2, "fields": {
      "speed": 2.5, "gait": "Run",
      "target": {"$ref": 4}, "anchor": {"$ref": "5"}, "buddy": {"$ref": 3},
      "watched": [{"$ref": 4}, null, {"$ref": 2}]}}
  ],
  "children": [
    {"name": "Child", "id": 3, "active": false,
     "transform": {"id": 5, "euler": [0, 90, 0]},
     "components": [
       {"type": "TplTarget", "id": 4, "enabled": false, "fields": {"health": 3, "chaser": {"$ref": 1}}}
     ]}
  ]
})";

TEST(Templates, ATreeLoadsWithItsReferencesResolvedBothWays) {
  TplTarget::awakened = 0;
  auto root = platform::reflect::LoadObjectTree(Json::parse(kTree), "Tpl/Pair.json");

  ASSERT_EQ(root->transform()->childCount(), 1);
  GameObject* child = root->transform()->GetChild(0)->gameObject();
  auto* mover = root->GetComponent<TplMover>();
  auto* target = child->GetComponent<TplTarget>();
  // These stop the test on null, because both pointers are dereferenced from here on.
  ASSERT_NE(mover, nullptr);
  ASSERT_NE(target, nullptr);

  EXPECT_EQ(mover->target.get(), target);              // forwards, into a child
  EXPECT_EQ(mover->anchor.get(), child->transform());  // a transform by its own id, given as text
  EXPECT_EQ(mover->buddy.get(), child);
  // Has to hold before the entries are indexed. The null in the middle of the list must count, or
  // the third reference would move to index 1.
  ASSERT_EQ(mover->watched.size(), 3u);
  EXPECT_EQ(mover->watched[0].get(), target);
  EXPECT_FALSE(mover->watched[1].assigned());  // the empty slot is kept
  EXPECT_EQ(mover->watched[2].get(), mover);   // a component referring to itself
  EXPECT_EQ(target->chaser.get(), mover);      // an object's id taken by a component slot

  EXPECT_EQ(mover->gait, Gait::Run);
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->layer(), 3);
  EXPECT_EQ(root->transform()->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_FALSE(child->activeSelf());
  EXPECT_FALSE(target->enabled());
  EXPECT_NEAR(child->transform()->localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(target->gameObject(), child);
  // A component answers with the name of the object it sits on.
  EXPECT_EQ(target->name(), "Child");

  // A prototype: in no scene, and nothing was woken.
  EXPECT_EQ(root->scene(), nullptr);
  EXPECT_EQ(TplTarget::awakened, 0);

  // Writing the fields back gives what was authored, defaults and enum names included.
  EXPECT_EQ(platform::reflect::WriteReflected(*mover),
            Json::parse(R"({"enabled": true, "speed": 2.5, "gait": "Run"})"));
  // The chaser was resolved to the mover by now, yet it is not in the expected text: a slot
  // declared through Ref is not written.
  EXPECT_EQ(platform::reflect::WriteReflected(*target), Json::parse(R"({"enabled": false, "health": 3})"));
  // For an object the tag and layer come out even though kTree leaves them unset on Child. They
  // show the defaults "Untagged" and 0. Name, id and transform are not among the written fields.
  EXPECT_EQ(platform::reflect::WriteReflected(*child),
            Json::parse(R"({"active": false, "layer": 0, "tag": "Untagged"})"));
}

// A refers to id 9, which is declared in B, a later root. Resolving each root by itself would
// leave that id unknown, so ids are gathered over the whole "objects" list first.
TEST(Templates, TheTreesOfASceneDocumentShareOneIdSpace) {
  auto roots = platform::reflect::LoadObjectTrees(Json::parse(R"({"objects": [
      {"name": "A", "components": [{"type": "TplMover", "fields": {"target": {"$ref": 9}}}]},
      {"name": "B", "components": [{"type": "TplTarget", "id": 9}]}]})"),
                                                  "Scenes/Two.json");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "A");
  EXPECT_EQ(roots[0]->GetComponent<TplMover>()->target.get(), roots[1]->GetComponent<TplTarget>());
}

// Each case breaks one thing of an otherwise good tree (Root with a TplMover, Child with a TplTarget).
TEST(Templates, ErrorsNameTheSourceObjectComponentAndField) {
  // The two member strings are pasted between the braces of a component, so they carry no outer
  // braces of their own.
  struct Case {
    const char* mover;   // members of Root's component
    const char* target;  // members of Child's component
    // The message must contain every one of these pieces. Their order in the message is not
    // checked.
    std::vector<std::string> parts;
  } cases[] = {
      {R"("type": "NoSuchComponent")",
       R"("type": "TplTarget")",
       {"object 'Root', component 'NoSuchComponent'", "unknown component type 'NoSuchComponent'"}},
      {R"("type": "TplMover")",
       R"("type": "TplTarget", "fields": {"chaser": {"$ref": 99}})",
       {"object 'Root/Child', component 'TplTarget'", "field 'chaser'", "unknown reference id 99"}},
      {R"("type": "TplMover")",
       R"("type": "TplTarget", "fields": {"health": "lots"})",
       {"object 'Root/Child', component 'TplTarget'", "field 'health'", "integer"}},
      {R"("type": "TplMover", "fields": {"target": {"$ref": 1}})",
       R"("type": "TplTarget")",
       {"component 'TplMover'", "field 'target'", "is not a TplTarget"}},
      {R"("type": "TplMover", "fields": {"watched": {"$ref": 1}})",
       R"("type": "TplTarget")",
       {"field 'watched'", "expected a list"}},
      {R"("type": "TplMover", "fields": {"target": 4})", R"("type": "TplTarget", "id": 4)", {"field 'target'", "$ref"}},
      {R"("type": "TplMover", "id": 1)", R"("type": "TplTarget")", {"component 'TplMover'", "duplicate id 1"}},
      {R"("type": "TplMover")",
       R"("type": "TplTarget", "fields": {"owned": {"$ref": 1}})",
       {"field 'owned'", "Ref<T>"}},
      {R"("fields": {})", R"("type": "TplTarget")", {"object 'Root'", "\"type\""}},
      {R"("type": "TplMover")", R"("type": "Transform")", {"object 'Root/Child'", "'Transform'"}},
  };
  for (auto& c : cases) {
    // Root has id 1, and several cases lean on it. {"$ref": 1} in the "target" slot finds Root,
    // which carries a TplMover and no TplTarget, hence "is not a TplTarget". A component that also
    // claims id 1 is the duplicate.
    std::string text = std::string(R"({"name": "Root", "id": 1, "components": [{)") + c.mover +
                       R"(}], "children": [{"name": "Child", "components": [{)" + c.target + "}]}]}";
    try {
      platform::reflect::LoadObjectTree(Json::parse(text), "Tpl/Broken.json");
      // Reached only when the load did not throw. An exception of another type is not caught below
      // and fails the test through the framework.
      ADD_FAILURE() << "no error for " << text;
    } catch (const TemplateError& e) {
      // The source name given to the load call opens the message, so a reader knows at once which
      // document to look in.
      EXPECT_THAT(e.what(), ::testing::StartsWith("Tpl/Broken.json: ")) << text;
      for (auto& part : c.parts) EXPECT_THAT(e.what(), HasSubstr(part)) << text;
    }
  }
}

TEST(Templates, TheStructureItselfIsChecked) {
  struct Case {
    const char* json;
    const char* part;
  } cases[] = {
      {R"([1, 2])", "expected an object tree"},
      {R"({"objects": {}})", "\"objects\""},
      {R"({"name": 5})", "\"name\""},
      {R"({"components": {}})", "\"components\" must be a list"},
      {R"({"children": [3]})", "expected an object tree"},
      {R"({"transform": {"rotation": [0, 0, 0, 1], "euler": [0, 0, 0]}})", "not both"},
      {R"({"transform": {"euler": [0, "x", 0]}})", "field 'euler'"},
      {R"({"id": 1.5})", "an id is an integer or a text"},
  };
  for (auto& c : cases) {
    try {
      // The plural loader takes both shapes, a document with an "objects" list and a single bare
      // tree, so one call serves the whole table.
      platform::reflect::LoadObjectTrees(Json::parse(c.json), "Tpl/Shape.json");
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const TemplateError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.part)) << c.json;
    }
  }
}

TEST(Templates, AnUnknownFieldIsAWarningAndTheRestStillLoads) {
  // Must exist before the load, since the warnings are logged while the tree is read.
  reflect_test::LogCapture log;
  auto root = platform::reflect::LoadObjectTree(
      Json::parse(
          R"({"name": "R", "colour": 1, "components": [{"type": "TplMover", "fields": {"sped": 3, "speed": 4}}]})"),
      "Tpl/Typo.json");
  // "speed" stands after the misspelt "sped" in the same field list, so this shows that reading
  // goes on past an unknown name.
  EXPECT_FLOAT_EQ(root->GetComponent<TplMover>()->speed, 4.0f);
  auto warnings = log.Texts(platform::LogLevel::Warning);
  // One warning for the object's "colour" and one for the component's "sped", in that order, as
  // the indices below expect.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_THAT(warnings[0], HasSubstr("Tpl/Typo.json: object 'R': unknown field 'colour'"));
  EXPECT_THAT(warnings[1], HasSubstr("component 'TplMover': unknown field 'sped'"));
}

// A value type with its own Reflect that is neither a component nor registered. It is loaded in
// place as a member or list element, so its type need not be named in the JSON.
struct TplSpawn : platform::reflect::Reflectable {
  int count = 1;
  Ref<GameObject> where;
  void Reflect(Reflector& r) override {
    r.Field("count", count);
    r.Ref("where", where);
  }
};

// Puts references one level deeper than the component's own fields, both in a single nested value
// and in the elements of a list.
class TplSpawner : public Component {
 public:
  TplSpawn main;
  std::vector<TplSpawn> spawns;
  void Reflect(Reflector& r) override {
    Component::Reflect(r);
    r.Field("main", main);
    r.Field("spawns", spawns);
  }
};
VANTRELS_REGISTER(TplSpawner, Component);

TEST(Templates, ReferencesInsideNestedValuesResolve) {
  auto root = platform::reflect::LoadObjectTree(Json::parse(R"({"name": "S", "id": 1,
      "components": [{"type": "TplSpawner", "fields": {
        "main": {"count": 2, "where": {"$ref": 2}},
        "spawns": [{"count": 3, "where": {"$ref": 1}}, {"where": {"$ref": 2}}, {}]}}],
      "children": [{"name": "Point", "id": 2}]})"),
                                                "Tpl/Spawner.json");
  auto* spawner = root->GetComponent<TplSpawner>();
  GameObject* point = root->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(spawner->main.count, 2);
  EXPECT_EQ(spawner->main.where.get(), point);
  ASSERT_EQ(spawner->spawns.size(), 3u);
  EXPECT_EQ(spawner->spawns[0].count, 3);
  EXPECT_EQ(spawner->spawns[0].where.get(), root.get());
  // The second entry gives no count, so the member's initial value of 1 stays. The third entry is
  // an empty object and still produces an element.
  EXPECT_EQ(spawner->spawns[1].count, 1);
  EXPECT_EQ(spawner->spawns[1].where.get(), point);
  EXPECT_FALSE(spawner->spawns[2].where.assigned());
}

// The expected path runs from the outer field to the inner one, 'spawns' and then 'where', and
// holds no list index.
TEST(Templates, AnUnknownIdInsideANestedValueNamesThePath) {
  try {
    platform::reflect::LoadObjectTree(
        Json::parse(
            R"({"name": "S", "components": [{"type": "TplSpawner", "fields": {"spawns": [{"where": {"$ref": 77}}]}}]})"),
        "Tpl/Spawner.json");
    ADD_FAILURE() << "no error";
  } catch (const TemplateError& e) {
    EXPECT_THAT(e.what(),
                HasSubstr("Tpl/Spawner.json: object 'S', component 'TplSpawner': field 'spawns': field 'where': "
                          "unknown reference id 77"));
  }
}

}  // namespace
