/*
 * Keeps one list of enabled lights and one set of look settings for the renderer to read. Lights
 * enter and leave the list as they are enabled and disabled. sun() searches it afresh on each
 * call, so a changed light type takes effect at once.
 */
#include "platform/render/light.h"

#include <algorithm>

#include "platform/reflect/codec_color.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/material.h"

namespace platform::render {
namespace {

std::vector<Light*>& Enabled() {
  static std::vector<Light*> lights;
  return lights;
}

struct Settings {
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  // With squared fog, a surface 100 units away keeps exp(-(0.01 * 100)^2), about 0.37 of its own
  // colour.
  float fogDensity = 0.01f;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color ambient{0.212f, 0.227f, 0.259f, 1.0f};
  std::shared_ptr<Material> skybox;
};

Settings& S() {
  static Settings settings;
  return settings;
}

}  // namespace

VANTRELS_ENUM_NAMES(LightType,
                    {{LightType::Spot, "Spot"}, {LightType::Directional, "Directional"}, {LightType::Point, "Point"}});

// Covers a light destroyed without OnDisable, which would leave sun() a dangling pointer; erasing
// an absent light does nothing.
Light::~Light() { std::erase(Enabled(), this); }

Light* Light::sun() {
  // With A and B both directional, disabling and re-enabling A moves it behind B, so B becomes the
  // sun.
  for (Light* l : Enabled())
    if (l->type == LightType::Directional && l->isActiveAndEnabled()) return l;
  return nullptr;
}

void Light::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Light::OnDisable() { std::erase(Enabled(), this); }

void Light::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("type", type);
  r.Field("color", color);
  r.Field("intensity", intensity);
}

bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { S().fogColor = color; }
float RenderSettings::fogDensity() { return S().fogDensity; }
// A negative density would brighten with distance; none is the nearest sound value.
void RenderSettings::SetFogDensity(float density) { S().fogDensity = std::max(0.0f, density); }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { S().fogMode = mode; }
Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { S().ambient = color; }
const std::shared_ptr<Material>& RenderSettings::skybox() { return S().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { S().skybox = std::move(material); }
// Assigning a fresh Settings also lets go of the sky material held here.
void RenderSettings::Reset() { S() = Settings{}; }

VANTRELS_REGISTER(Light, platform::Component);

}  // namespace platform::render
