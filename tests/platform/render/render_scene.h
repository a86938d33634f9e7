#pragma once
// Small scenes for the renderer's tests: a camera at the origin looking down +Z, and
// primitives with one material each. Ambient light is white and there is no sun, so
// an opaque lit surface shows exactly its material colour.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

namespace platform::render::test {

inline Camera* AddCamera(const Color& background = Color::black(), glm::vec3 position = {0, 0, 0}) {
  auto go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition(position);
  auto* camera = go->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = background;
  return camera;
}

inline MeshRenderer* AddShape(const std::string& shape, glm::vec3 position, const Color& color,
                              const std::string& shader = "Standard", glm::vec3 scale = {1, 1, 1}) {
  auto go = GameObject::Create(shape);
  go->transform()->SetPosition(position);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Builtin(shape));
  auto* renderer = go->AddComponent<MeshRenderer>();
  auto material = Material::Create(shape + " material", shader);
  material->SetColor(color);
  renderer->SetSharedMaterial(material);
  return renderer;
}

// White ambient light, no fog, default sky.
struct PlainLight {
  PlainLight() {
    RenderSettings::Reset();
    RenderSettings::SetAmbientLight(Color::white());
  }
  ~PlainLight() { RenderSettings::Reset(); }
};

}  // namespace platform::render::test
