/*
 * The engine's enter, stay and exit callbacks each raise their own event at once, with no
 * filtering or counting of contacts.
 */
#include "framework/tools/sources/trigger_source.h"

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Tools {

// An unset attachedCollider does not hold the event back, so listeners have to accept a null first
// argument.
void TriggerSource::OnTriggerEnter(platform::Collider* other) { onEnter_.Invoke(attachedCollider.TryGet(), other); }
void TriggerSource::OnTriggerStay(platform::Collider* other) { onStay_.Invoke(attachedCollider.TryGet(), other); }
void TriggerSource::OnTriggerExit(platform::Collider* other) { onExit_.Invoke(attachedCollider.TryGet(), other); }

void TriggerSource::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("attachedCollider", attachedCollider);
}

VANTRELS_REGISTER(TriggerSource, platform::Component).Interfaces<ITriggerSource<>>();

}  // namespace NorwickGames::Tools
