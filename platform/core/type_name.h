#pragma once
// Readable names of C++ types for log lines and for the system's own texts.
// One place demangles, so every text that names a type spells it the same way.
#include <string>
#include <string_view>
#include <typeinfo>

namespace platform {

// The demangled C++ spelling ("Cadmora::Saves::SaveHeader"); the raw name when
// the ABI cannot demangle it.
std::string DemangledName(const char* mangled);
std::string DemangledName(const std::type_info& type);

// "::" written as ".", as the system names its types ("Cadmora.Saves.SaveHeader").
std::string DottedName(std::string_view spelled);
std::string DottedTypeName(const std::type_info& type);

}  // namespace platform
