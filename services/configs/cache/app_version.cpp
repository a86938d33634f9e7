#include "services/configs/cache/app_version.h"

#include <cstdint>

namespace Cadmora::Configs {

namespace {
int Sign(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace

int AppVersion::CompareTo(const AppVersion& other) const {
  if (major_ != other.major_) return Sign(major_, other.major_);
  if (minor_ != other.minor_) return Sign(minor_, other.minor_);
  return Sign(build_, other.build_);
}

std::size_t AppVersion::GetHashCode() const {
  // The usual 397 mix, computed in unsigned arithmetic so that large versions
  // wrap instead of overflowing a signed int.
  auto mix = [](std::uint32_t h, int v) { return h * 397u ^ static_cast<std::uint32_t>(v); };
  std::uint32_t h = static_cast<std::uint32_t>(major_);
  h = mix(h, minor_);
  h = mix(h, build_);
  return static_cast<std::size_t>(static_cast<std::int32_t>(h));
}

std::string AppVersion::ToString() const {
  return std::to_string(major_) + "." + std::to_string(minor_) + "." + std::to_string(build_);
}

}  // namespace Cadmora::Configs
