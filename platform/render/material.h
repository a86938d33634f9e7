#pragma once
// Material: a shader name and named float, colour and texture properties, as the
// renderer reads them. An asset (resources/Materials/Body.json):
//   {"shader": "Lit", "floats": {"_Dissolve": 0}, "colors": {"_Color": "#FF8800"},
//    "textures": {"_MainTex": "Textures/Body"}}
// A property exists once it is authored or set; reading one that does not exist
// gives the type's zero (colour: clear black) and is not an error, since shaders
// of the stand-in renderer declare nothing up front.
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ordered_map.h"

namespace platform::render {

class Material : public Object {
 public:
  static std::shared_ptr<Material> Create(std::string name = "New Material", std::string shader = "Standard");
  // A copy of `source`'s shader and properties, as a renderer's per-object material.
  static std::shared_ptr<Material> Instantiate(const Material& source);

  // One id per property name for the run: ids are handed out in first-asked order.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);  // "" for an id never handed out

  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }

  bool HasProperty(std::string_view name) const;
  bool HasProperty(int id) const { return HasProperty(PropertyName(id)); }

  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const { return GetFloat(PropertyName(id)); }
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value) { SetFloat(PropertyName(id), value); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

  Color GetColor(std::string_view name) const;
  Color GetColor(int id) const { return GetColor(PropertyName(id)); }
  void SetColor(std::string_view name, const Color& value);
  void SetColor(int id, const Color& value) { SetColor(PropertyName(id), value); }
  // The main colour, "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& value) { SetColor("_Color", value); }

  // Textures are named by their resources path; "" when none.
  std::string GetTexture(std::string_view name) const;
  void SetTexture(std::string_view name, std::string texture);

  // Copies every property of `other` over this material's.
  void CopyPropertiesFromMaterial(const Material& other);

  void Reflect(reflect::Reflector& r) override;

 private:
  std::string shader_ = "Standard";
  OrderedMap<std::string, float> floats_;
  OrderedMap<std::string, glm::vec4> colors_;
  OrderedMap<std::string, std::string> textures_;
};

}  // namespace platform::render
