#pragma once
// Templates: object trees authored as JSON, loaded into detached prototypes (in
// no scene, no life-cycle calls) that Instantiate copies into a scene.
//
// One tree:
//   {
//     "name": "Root", "id": 1, "active": true, "layer": 0, "tag": "Untagged",
//     "transform": {"id": 2, "position": [0, 0, 0], "euler": [0, 90, 0], "scale": [1, 1, 1]},
//     "components": [
//       {"type": "AppRoot", "id": 3, "enabled": true,
//        "fields": {"speed": 2.5, "mode": "Fast", "target": {"$ref": 4}, "click": {"$asset": "Sounds/Click"}}}
//     ],
//     "children": [ <tree>, ... ]
//   }
// A scene document is {"objects": [<tree>, ...]}; its trees share one id space, so
// a reference may cross from one root to another.
//
// - Every member is optional except a component's "type" (its registry name).
//   Absent members keep the defaults of the code; null members are ignored.
// - The object's own fields ("active", "layer", "tag") sit in the object; the
//   transform's ("position", "rotation" as a quaternion, "scale", or "euler" in
//   degrees instead of "rotation") sit in "transform"; a component's fields sit in
//   "fields", and those of the Component base ("enabled") may sit beside "type".
// - "id" (an integer or a text, unique in the document) names the object, its
//   transform or a component for references {"$ref": id} in fields. An id names
//   exactly one thing; a game object's id given to a member that wants a component
//   takes the object's first component of that type. Members that hold objects of
//   the document are Ref<T> (weak); std::shared_ptr<T> members are for assets, and a
//   "$ref" into one is an error, since it would make the tree own itself.
// - References inside values nested in fields (a struct, a list of structs) are
//   written and resolved the same way, in the nested JSON.
// - {"$asset": "Sounds/Click"} is an asset of the built-in resources (Resources::LoadAsset).
//   A missing asset is logged and leaves the member empty, so a template still loads.
// - Fields unknown to the code are reported as warnings and skipped.
//
// Components are created through the type registry, so every component class used
// in a template is registered (VANTRELS_REGISTER(MyComponent, Component)).
// Loading is two passes: every object and component is created and its fields read,
// then references are resolved, so a reference may point forwards or backwards.
// Any other problem throws TemplateError naming the source, the object path, the
// component and the field. WriteObjectTree (template_writer.h) writes this format.
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/codec.h"
#include "platform/reflect/template_error.h"

namespace platform {
class GameObject;
}

namespace platform::reflect {

// A scene document ({"objects": [...]}) or a single tree; `source` names the file in errors.
std::vector<std::shared_ptr<GameObject>> LoadObjectTrees(const Json& document, const std::string& source);
std::shared_ptr<GameObject> LoadObjectTree(const Json& tree, const std::string& source);

}  // namespace platform::reflect
