/*
 * Bakes the skinned mesh's current pose and sorts its triangles into a grid of equal cubes
 * spanning the baked bounds. Each triangle goes into exactly one cube, chosen by its centroid, and
 * a cube is created when its first triangle arrives. Cube corners and normals are in the baked
 * mesh's space.
 */
#include "gameplay/body/skinned_mesh_data.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels {

void SkinnedMeshData::SaveTriangles() {
  auto* renderer = skinnedMeshRenderer.TryGet();
  if (!renderer) {
    platform::Debug::LogError("SkinnedMeshData on '" + gameObject()->name() + "' has no skinned mesh renderer.");
    return;
  }
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
  // isfinite adds infinity.
  if (!(cubeSize > 0.0f) || !std::isfinite(cubeSize)) {
    platform::Debug::LogError("SkinnedMeshData on '" + gameObject()->name() + "': cubeSize must be above 0.");
    return;
  }
  auto baked = platform::render::Mesh::Create("Baked");
  if (auto* skin = renderer->gameObject()->GetComponent<platform::anim::Skin>())
    skin->BakeMesh(*baked, true);
  else
    renderer->BakeMesh(*baked, true);
  mesh = baked;
  const platform::Bounds& bounds = baked->bounds();
  glm::vec3 size = bounds.size();
  // Rounding up covers the whole extent: a width of 0.25 with cubes of 0.1 gives 3 cells. A flat
  // mesh has an extent of 0 on one axis and still gets one cell there.
  int nx = std::max(1, static_cast<int>(std::ceil(size.x / cubeSize)));
  int ny = std::max(1, static_cast<int>(std::ceil(size.y / cubeSize)));
  int nz = std::max(1, static_cast<int>(std::ceil(size.z / cubeSize)));
  const auto& v = baked->vertices();
  const auto& n = baked->normals();
  const auto& t = baked->triangles();
  BigCube grid;
  grid.matricesData.resize(static_cast<size_t>(nx));
  for (auto& m : grid.matricesData) {
    m.rowsData.resize(static_cast<size_t>(ny));
    for (auto& row : m.rowsData) row.cubesData.resize(static_cast<size_t>(nz));
  }
  // Testing i + 2 skips an incomplete last triple and copes with an empty list, where size() - 2
  // would wrap around.
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    glm::vec3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
    // A centroid 0.17 from the minimum, with cubes of 0.1, gives 1.7 and so cell 1, whose cube
    // runs from 0.1 to 0.2.
    glm::vec3 cell = (centroid - bounds.min()) / cubeSize;
    // Cells include their faces: a centroid on the far face of the last cell is in it.
    int x = std::clamp(static_cast<int>(std::floor(cell.x)), 0, nx - 1);
    int y = std::clamp(static_cast<int>(std::floor(cell.y)), 0, ny - 1);
    int z = std::clamp(static_cast<int>(std::floor(cell.z)), 0, nz - 1);
    auto& slot =
        grid.matricesData[static_cast<size_t>(x)].rowsData[static_cast<size_t>(y)].cubesData[static_cast<size_t>(z)];
    if (!slot) {
      slot.emplace();
      slot->minPoint = bounds.min() + cubeSize * glm::vec3(x, y, z);
      slot->maxPoint = bounds.min() + cubeSize * glm::vec3(x + 1, y + 1, z + 1);
    }
    // The normal is that of the triangle's first vertex, not of its face, and zero when the mesh
    // has none. Index counts list entries, so the third triangle stores 6.
    slot->Triangles.push_back({static_cast<int>(i), n.empty() ? glm::vec3(0.0f) : n[static_cast<size_t>(t[i])]});
  }
  bigCube = std::move(grid);
}

void SkinnedMeshData::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("skinnedMeshRenderer", skinnedMeshRenderer);
  r.Field("cubeSize", cubeSize);
}

VANTRELS_REGISTER(SkinnedMeshData, platform::Component);

}  // namespace NorwickGames::Vantrels
