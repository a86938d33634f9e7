#include "platform/core/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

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

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && out ? out : type.name();
  std::free(out);
  return name;
}

}  // namespace platform
