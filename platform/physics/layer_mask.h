#pragma once
// Layers: 32 named slots; an object is on exactly one. A LayerMask is a 32-bit set of
// layers. The names of the built-in layers are the engine's; the others are empty
// until a project names them (SetLayerName), as in the engine's tag manager.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }

  // The layer's index, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The layer's name; empty for an unnamed layer or an index outside 0..31.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  // Project set-up: names a user layer (8..31; the built-in ones keep their names).
  static void SetLayerName(int layer, std::string name);

  constexpr bool Has(int layer) const {
    return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(value) >> layer) & 1u;
  }
};

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int kCount = 32;
}  // namespace Layers

}  // namespace platform
