/*
 * Works on two object trees, copying components from one root to the other or lining up transforms
 * by name. Both operations resolve `from` and `to` first and stop with a logged error if either is
 * missing. Name matching flattens the source tree into a list, then searches the destination tree
 * again for each entry.
 */
#include "gameplay/toolkit/view/components_cloner.h"

#include <vector>

#include "framework/utils/component_extensions.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Quenby::Player::View {

namespace {

// Depth-first with the parent tested before its children, so among equal names the first in that
// order wins.
platform::Transform* FindNamed(platform::Transform* root, const std::string& name) {
  if (root->gameObject()->name() == name) return root;
  for (auto& child : root->children())
    if (auto* found = FindNamed(child->transform(), name)) return found;
  return nullptr;
}

// Parents are listed before their children. CopyPositionByNames needs this order: moving a parent
// later would drag along children already placed.
void Collect(platform::Transform* root, std::vector<platform::Transform*>& out) {
  out.push_back(root);
  for (auto& child : root->children()) Collect(child->transform(), out);
}

}  // namespace

void ComponentsCloner::Copy() {
  platform::GameObject* source = from.TryGet();
  platform::GameObject* destination = to.TryGet();
  if (!source || !destination) {
    platform::Debug::LogError("ComponentsCloner: set both 'from' and 'to' first.");
    return;
  }
  auto components = source->components();
  for (auto& c : components) {
    if (c->destroyed() || c.get() == source->transform()) continue;
    Tools::ComponentExtensions::CopyTo(*c, *destination);
  }
}

void ComponentsCloner::CopyPositionByNames() {
  platform::GameObject* source = from.TryGet();
  platform::GameObject* destination = to.TryGet();
  if (!source || !destination) {
    platform::Debug::LogError("ComponentsCloner: set both 'from' and 'to' first.");
    return;
  }
  std::vector<platform::Transform*> walk;
  Collect(source->transform(), walk);
  for (platform::Transform* t : walk) {
    platform::Transform* namesake = FindNamed(destination->transform(), t->gameObject()->name());
    // Transforms handled before the missing name keep their new positions, since nothing is rolled
    // back.
    if (!namesake) {
      platform::Debug::LogError("ComponentsCloner: no transform named '" + t->gameObject()->name() + "' under '" +
                                destination->name() + "'.");
      return;
    }
    t->SetPosition(namesake->position());
  }
}

void ComponentsCloner::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("from", from);
  r.Ref("to", to);
}

VANTRELS_REGISTER(ComponentsCloner, platform::Component);

}  // namespace NorwickGames::Quenby::Player::View
