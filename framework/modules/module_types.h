#pragma once
// Module priorities and the build and platform filters (flag sets).
namespace Cadmora::Core {

enum class Priority : int { Highest = 5, High = 10, Simple = 100, Low = 1000 };

enum class BuildType : int { Debug = 1, Release = 2, Any = 3 };

enum class PlatformType : int { Editor = 1, IOS = 2, Android = 4, Mobile = 6, Any = 7 };

constexpr bool Contains(BuildType set, BuildType bit) { return (static_cast<int>(set) & static_cast<int>(bit)) != 0; }
constexpr bool Contains(PlatformType set, PlatformType bit) {
  return (static_cast<int>(set) & static_cast<int>(bit)) != 0;
}

}  // namespace Cadmora::Core
