#pragma once
// Skin: the skeleton of a skinned mesh renderer on the same object. Each vertex of
// the renderer's mesh follows one bone (`vertexBones[i]` indexes `bones`), rigidly:
// the characters are built of primitive shapes, one shape to a bone, so blending
// between bones would only cost time. A vertex whose index names no bone stays
// where it was authored.
//
// The pose the object has when the skin wakes is its bind pose; BakeMesh writes
// the mesh as the bones hold it now, in the renderer's own space, whoever moved the
// bones: the animator while it runs, the physics bodies of a ragdoll while it does
// not.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace platform::render {
class SkinnedMeshRenderer;
}

namespace platform::anim {

class Skin final : public Component {
 public:
  std::vector<Ref<Transform>> bones;
  std::vector<int> vertexBones;

  // Takes the present pose as the bind pose (waking does it), and hands the bones,
  // weights and bind poses to the renderer so that it draws the pose.
  void Bind();
  // Gives the renderer its own copy of the mesh with this skin's weights (each
  // vertex wholly its bone's) and bind poses, and the bones; the mesh asset stays
  // as authored. Called again when the mesh or `vertexBones` change (a limb cut).
  void PublishToRenderer();
  bool bound() const { return !bindPoses_.empty() || bones.empty(); }
  // The matrix that takes a point of the mesh as authored to where bone `index`
  // holds it now, both in the renderer's space. Identity for a missing bone.
  glm::mat4 SkinMatrix(int index) const;
  // The current pose; with `useScale`, scaled by the object's world scale. No
  // renderer or mesh: an empty mesh and a logged error.
  void BakeMesh(render::Mesh& mesh, bool useScale = false) const;
  // The bone a vertex follows, or -1.
  int BoneOf(int vertex) const;
  // Index of `bone` in `bones`, or -1.
  int IndexOf(const Transform* bone) const;

  render::SkinnedMeshRenderer* renderer() const;

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void Awake() override { Bind(); }

 private:
  std::vector<glm::mat4> bindPoses_;  // renderer space at bind -> bone space
};

}  // namespace platform::anim
