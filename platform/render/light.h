#pragma once
// Light: the scene's sun. The renderer lights with one directional light (the first
// enabled one) plus the ambient colour of RenderSettings; the game's looks need no
// more, and a forward renderer with one light keeps every material one pass.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform::render {

class Material;

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
 public:
  ~Light() override;
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;

  // The first enabled directional light, in enable order; null when none.
  static Light* sun();

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The scene's look that is not an object: ambient light, fog and the sky. Levels set
// it when they load; the renderer reads it every frame. Fog keeps
// f = exp(-(density * distance)^2) of the surface colour and fills the rest with
// the fog colour; the Exponential mode keeps exp(-density * distance). Linear fog
// has no start and end here, so it draws as exponential squared.
class RenderSettings {
 public:
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& color);
  static float fogDensity();
  static void SetFogDensity(float density);
  static FogMode fogMode();
  static void SetFogMode(FogMode mode);
  static Color ambientLight();
  static void SetAmbientLight(const Color& color);
  // A sky material: colours "_SkyColor" (top), "_HorizonColor" and "_GroundColor"
  // (bottom) blended by the view direction's height; absent colours fall back to
  // the neighbour that is set. Null: a default grey-blue sky.
  static const std::shared_ptr<Material>& skybox();
  static void SetSkybox(std::shared_ptr<Material> material);
  // Back to the defaults (tests; a scene without settings).
  static void Reset();
};

}  // namespace platform::render
