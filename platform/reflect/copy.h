#pragma once
// Copies every reflected value of one object onto another of the same run-time
// type: serialized fields by value, references as they are (the copy refers to
// the same objects). Injected members are left alone: the container fills them.
// This is a component copy onto an existing component; Instantiate, which also
// re-points references inside a copied tree, is platform/core/instantiate.h.
#include "platform/reflect/reflectable.h"

namespace platform::reflect {

// Throws std::invalid_argument when the run-time types differ.
void CopyReflected(Reflectable& from, Reflectable& to);

}  // namespace platform::reflect
