/*
 * Converts connection boxes between world space and an offset from the object's position, and
 * provides the authoring actions that fill them. Only the local box is stored; the world box is
 * worked out from it on request, so it follows the object when it moves. The bounds editor finds
 * the connectable on its own object and changes it through the interface.
 */
#include "gameplay/toolkit/connectable/connectable.h"

#include "framework/utils/scene_object_extensions.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/codec_color.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Quenby::Connectable {

namespace {
// Exact comparison on both parts: a box of no size with a centre off the origin still counts as
// authored.
bool AllZero(const platform::Bounds& b) { return b.center == glm::vec3(0.0f) && b.extents == glm::vec3(0.0f); }
}  // namespace

platform::Bounds ConnectableObject::DefaultLocalBounds() const {
  platform::Bounds bounds = Tools::SceneObjectExtensions::GetBounds(*gameObject());
  // Only the centre shifts; the extents are the same in both spaces. An object at x = 10 with
  // bounds centred on x = 12 gets a local centre of 2, and WorldConnectionBounds adds the 10 back.
  bounds.center -= transform()->position();
  return bounds;
}

platform::Bounds ConnectableObject::LocalConnectionBounds() const {
  // The fallback is measured on each call, so it follows the object's bounds until a box is set.
  return AllZero(localConnectionBounds) ? DefaultLocalBounds() : localConnectionBounds;
}

platform::Bounds ConnectableObject::WorldConnectionBounds() const {
  platform::Bounds bounds = LocalConnectionBounds();
  bounds.center += transform()->position();
  return bounds;
}

void ConnectableObject::SetWorldConnectionBounds(const platform::Bounds& bounds) {
  platform::Bounds local = bounds;
  local.center -= transform()->position();
  localConnectionBounds = local;
}

void ConnectableObject::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  // A box is authored as its centre and its half size.
  r.Field("localConnectionBoundsCenter", localConnectionBounds.center);
  r.Field("localConnectionBoundsExtents", localConnectionBounds.extents);
}

IConnectable* ConnectableBoundsEditor::EditTarget() const {
  // Takes the first live connectable in component order, skipping those already marked destroyed,
  // and gives null when there is none.
  for (auto& c : gameObject()->components())
    if (auto* connectable = dynamic_cast<IConnectable*>(c.get()); connectable && !c->destroyed()) return connectable;
  return nullptr;
}

void ConnectableBoundsEditor::ApplyExternalBounds() {
  platform::GameObject* source = externalBoundsSource.TryGet();
  if (!source) {
    platform::Debug::LogError("Set external bound source object first.");
    return;
  }
  if (IConnectable* target = EditTarget())
    target->SetWorldConnectionBounds(Tools::SceneObjectExtensions::GetBounds(*source));
  Tools::SceneObjectExtensions::SetSceneDirty(*gameObject(), false);
}

void ConnectableBoundsEditor::ResetBounds() {
  // Stores the bounds as they are now instead of clearing the box, so later changes to the
  // object's look do not alter it.
  if (IConnectable* target = EditTarget()) target->SetLocalConnectionBounds(target->DefaultLocalBounds());
  Tools::SceneObjectExtensions::SetSceneDirty(*gameObject(), false);
}

void ConnectableBoundsEditor::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("externalBoundsSource", externalBoundsSource);
  r.Field("previewBounds", previewBounds);
  r.Field("previewColor", previewColor);
}

void ConnectionsEditor::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("orderedPlatforms", orderedPlatforms);
}

VANTRELS_REGISTER(ConnectableObject, platform::Component);
VANTRELS_REGISTER(ConnectableBoundsEditor, platform::Component);
VANTRELS_REGISTER(ConnectionsEditor, platform::Component);

}  // namespace NorwickGames::Quenby::Connectable
