#pragma once
// Writes object trees in the template format of templates.h: the inverse of
// LoadObjectTrees for everything the classes reflect. References inside the
// written trees become {"$ref": id}, with ids given only to what is referenced,
// numbered 1, 2, ... in depth-first order (object, transform, components);
// references to loaded assets become {"$asset": path}. A reference to anything
// else (an object outside the trees) cannot be written and is left out (a null
// slot in a list). The transform is written as position, rotation and scale.
#include <memory>
#include <vector>

#include "platform/reflect/codec.h"
#include "platform/reflect/template_error.h"

namespace platform {
class GameObject;
}

namespace platform::reflect {

// Throws TemplateError when a component's class is not registered (it could not be read back).
Json WriteObjectTree(const GameObject& root);
// {"objects": [...]}: a scene document.
Json WriteObjectTrees(const std::vector<std::shared_ptr<GameObject>>& roots);

}  // namespace platform::reflect
