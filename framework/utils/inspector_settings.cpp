#include "framework/utils/inspector_settings.h"

#include "platform/core/object.h"

namespace Cadmora::Utils::inspector_detail {

std::string ShortTypeName(const std::type_info& type) {
  std::string name = platform::DemangledName(type);
  // Template arguments are not part of a settings asset's file name.
  if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace Cadmora::Utils::inspector_detail
