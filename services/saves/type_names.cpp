/*
 * Leaves the dotted spelling of a type to the platform's own formatter.
 */
#include "services/saves/type_names.h"

#include "platform/core/type_name.h"

namespace Cadmora::Saves {

std::string FullTypeName(const std::type_info& type) { return platform::DottedTypeName(type); }

}  // namespace Cadmora::Saves
