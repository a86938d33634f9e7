#pragma once
// Display names of types for the container's and the sequencer's texts: the
// demangled C++ name with "::" written as ".", so a type in namespace
// Cadmora::Commands reads "Cadmora.Commands.X", as the system names its types.
#include <string>
#include <typeindex>

namespace platform::di {

std::string FullTypeName(std::type_index type);

}  // namespace platform::di
