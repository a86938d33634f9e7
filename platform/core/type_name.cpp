/*
 * Turns compiler type names into readable ones in two steps: demangling, then replacing each "::"
 * with a dot.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

std::string DemangledName(const char* mangled) {
  int status = 0;
  // The demangler allocates its buffer with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string DemangledName(const std::type_info& type) { return DemangledName(type.name()); }

std::string DottedName(std::string_view spelled) {
  std::string dotted;
  dotted.reserve(spelled.size());
  for (size_t i = 0; i < spelled.size(); ++i) {
    // Only a pair of colons counts; a single one is copied.
    if (spelled[i] == ':' && i + 1 < spelled.size() && spelled[i + 1] == ':') {
      dotted += '.';
      ++i;
    } else {
      dotted += spelled[i];
    }
  }
  return dotted;
}

std::string DottedTypeName(const std::type_info& type) { return DottedName(DemangledName(type)); }

}  // namespace platform
