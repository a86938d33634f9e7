/*
 * Builds display names by demangling a type's name, then dotting it.
 */
#include "platform/di/type_names.h"

#include "platform/core/type_name.h"

namespace platform::di {

std::string FullTypeName(std::type_index type) { return DottedName(DemangledName(type.name())); }

}  // namespace platform::di
