/*
 * Takes instance ids from an atomic counter that starts at 1, and passes the static destroy calls
 * to virtual methods, skipping null and already destroyed objects.
 */
#include "platform/core/object.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId.fetch_add(1)) {}
Object::~Object() = default;

void Object::DestroyNow() { destroyed_ = true; }
void Object::ScheduleDestroy() { DestroyNow(); }

void Object::Destroy(Object* object) {
  if (!object || object->destroyed_) return;
  object->ScheduleDestroy();
}

void Object::DestroyImmediate(Object* object) {
  if (!object || object->destroyed_) return;
  object->DestroyNow();
}

}  // namespace platform
