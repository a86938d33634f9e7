#include "services/saves/type_names.h"

#include "platform/core/object.h"

namespace Cadmora::Saves {

std::string FullTypeName(const std::type_info& type) {
  std::string name = platform::DemangledName(type);
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

}  // namespace Cadmora::Saves
