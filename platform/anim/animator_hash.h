#pragma once
// Names of animator states and parameters are addressed by integer hashes so hot
// paths (a trigger set every tap) compare integers, not strings. The hash is CRC-32
// of the UTF-8 bytes: stable across runs and machines, which lets a class compute
// its parameter ids once and keep them in statics.
#include <string_view>

namespace platform::anim {

int StringToHash(std::string_view name);

}  // namespace platform::anim
