#pragma once
// Type names in the system's dotted form ("Cadmora.Saves.LocalSaveWorker"), as the
// save texts quote them.
#include <string>
#include <typeinfo>

namespace Cadmora::Saves {

std::string FullTypeName(const std::type_info& type);

template <class T>
std::string FullTypeNameOf(const T& value) {
  return FullTypeName(typeid(value));
}

}  // namespace Cadmora::Saves
