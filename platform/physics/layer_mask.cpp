/*
 * Keeps one process-wide table of 32 layer names and translates between names, indices and bit
 * masks through it. The table gets the built-in names on first use, takes new ones for user
 * layers, and is reset on engine shutdown.
 */
#include "platform/physics/layer_mask.h"

#include <array>

#include "platform/core/runtime_hooks.h"

namespace platform {
namespace {

std::array<std::string, Layers::kCount> DefaultNames() {
  std::array<std::string, Layers::kCount> names{};
  names[Layers::Default] = "Default";
  names[Layers::TransparentFX] = "TransparentFX";
  names[Layers::IgnoreRaycast] = "Ignore Raycast";
  names[Layers::Water] = "Water";
  names[Layers::UI] = "UI";
  return names;
}

std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = DefaultNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
  // slot 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < Layers::kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= Layers::kCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int bits = 0;
  // Water and UI, layers 4 and 5, give 16 | 32 = 48. The shift is unsigned for the sake of layer
  // 31.
  for (auto name : names)
    if (int layer = NameToLayer(name); layer >= 0) bits |= static_cast<int>(1u << layer);
  return LayerMask(bits);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  // Layers 0..7 are the engine's own; renaming them would break every mask built
  // from their names, so only user layers take a name.
  if (layer < 8 || layer >= Layers::kCount) return;
  Names()[static_cast<size_t>(layer)] = std::move(name);
}

VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { Names() = DefaultNames(); });

}  // namespace platform
