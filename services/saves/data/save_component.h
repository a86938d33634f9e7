#pragma once
// ISaveComponent: the member-less marker of a save record. A record is a plain
// reflected class with a constructor without arguments; its fields are its
// members in the file. Its name in the file is given where it is registered
// (save_component_registration.h), standing in for the record's name attribute.
#include "platform/reflect/reflectable.h"

namespace Cadmora::Saves {

struct ISaveComponent : platform::reflect::Reflectable {};

}  // namespace Cadmora::Saves
