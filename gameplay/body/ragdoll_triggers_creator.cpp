/*
 * Builds one child object per ragdoll bone, carrying a trigger copy of the bone's collider, and
 * records it under the bone's key. CreateTriggers clears the recorded triggers, then reads the
 * bones of the ragdoll on the same object. A bone without a collider leaves its slot null.
 */
#include "gameplay/body/ragdoll_triggers_creator.h"

#include "framework/tools/sources/trigger_source.h"
#include "framework/utils/component_extensions.h"
#include "framework/utils/scene_object_extensions.h"
#include "gameplay/body/body_part.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Quenby::Player::View {

platform::Transform* RagdollTriggersCreator::MakeTrigger(platform::Transform* bone) const {
  if (!bone) return nullptr;
  auto* collider = bone->gameObject()->GetComponent<platform::Collider>();
  if (!collider) return nullptr;
  // With the default format, a bone called "Head" gives "Head_trigger".
  auto go = platform::GameObject::Create(platform::Format(namingFormat, bone->gameObject()->name()));
  go->transform()->SetParent(bone, false);
  // A zero local pose lines the child up with the bone, so the copied collider's local centre and
  // size describe the same place as the original's.
  go->transform()->SetLocalPosition(glm::vec3(0.0f));
  go->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  if (markBlisterTargets) go->AddComponent<Vantrels::BlisterTarget>();
  auto* copy = Tools::ComponentExtensions::CopyTo(*collider, *go);
  if (auto* c = dynamic_cast<platform::Collider*>(copy)) c->SetIsTrigger(true);
  // This may give the layer its name, so it has to run before the lookup below. A custom layer
  // name gets no such help and must already exist; otherwise the error is logged and the trigger
  // is still returned, with no layer set here.
  if (triggersLayerName == "RagdollTriggers") RagdollTriggersLayer();
  int layer = platform::LayerMask::NameToLayer(triggersLayerName);
  if (layer < 0)
    platform::Debug::LogError("RagdollTriggersCreator: no layer named '" + triggersLayerName + "'.");
  else
    go->SetLayer(layer);
  if (addTriggerSources) go->AddComponent<Tools::TriggerSource>();
  return go->transform();
}

void RagdollTriggersCreator::CreateTriggers() {
  // Clearing comes first so that the recorded triggers are destroyed before their slots are
  // overwritten. It happens even when no ragdoll is then found, which leaves the slots empty.
  ClearTriggers();
  RagdollBase* target = Target();
  if (!target) {
    platform::Debug::LogError("RagdollTriggersCreator on '" + gameObject()->name() + "' has no Ragdoll beside it.");
    return;
  }
  for (int key = 0; key < RagdollBones::BonesAmount; ++key)
    bonesTriggers.SetBone(key, MakeTrigger(target->ragdollBones.GetBone(key)));
  Tools::SceneObjectExtensions::SetSceneDirty(*gameObject(), false);
}

void RagdollTriggersCreator::ClearTriggers() {
  for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
    if (auto* trigger = bonesTriggers.GetBone(key)) platform::Object::DestroyImmediate(trigger->gameObject());
    bonesTriggers.SetBone(key, nullptr);
  }
  Tools::SceneObjectExtensions::SetSceneDirty(*gameObject(), false);
}

void RagdollTriggersCreator::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("namingFormat", namingFormat);
  r.Field("triggersLayerName", triggersLayerName);
  r.Field("addTriggerSources", addTriggerSources);
  r.Field("markBlisterTargets", markBlisterTargets);
}

VANTRELS_REGISTER(RagdollTriggersCreator, platform::Component);

}  // namespace NorwickGames::Quenby::Player::View
