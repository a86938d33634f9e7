#pragma once
// SkinnedMeshData: a grid of cubes over a skinned mesh's baked pose, each holding
// the triangles whose centroid lies in it; made by the authoring tool and saved with
// the template, so a hit point can find nearby triangles without a search.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/skin.h"
#include "platform/core/component.h"
#include "platform/render/mesh.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace NorwickGames::Vantrels {

struct Triangle {
  int Index = 0;  // the first vertex index's place in the triangle list
  glm::vec3 Normal{0.0f};
};

struct Cube {
  std::vector<Triangle> Triangles;
  glm::vec3 minPoint{0.0f}, maxPoint{0.0f};
};

struct Rows {
  std::vector<std::optional<Cube>> cubesData;  // by z cell; an empty cell holds none
  const std::optional<Cube>& operator[](int i) const { return cubesData.at(static_cast<size_t>(i)); }
};

struct Matrices {
  std::vector<Rows> rowsData;  // by y cell
  const Rows& operator[](int i) const { return rowsData.at(static_cast<size_t>(i)); }
};

struct BigCube {
  std::vector<Matrices> matricesData;  // by x cell
  const Matrices& operator[](int i) const { return matricesData.at(static_cast<size_t>(i)); }
};

class SkinnedMeshData : public platform::Component {
 public:
  platform::Ref<platform::render::SkinnedMeshRenderer> skinnedMeshRenderer;
  float cubeSize = 0.1f;
  BigCube bigCube;
  std::shared_ptr<platform::render::Mesh> mesh;

  // A cube size of 0 or less (or not a number) would ask for endless cells: it is
  // refused with an error and the grid is left as it was.
  void SaveTriangles();

  bool WantsFrameCalls() const override { return false; }
  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Vantrels
