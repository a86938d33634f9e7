#pragma once
// MeshFracture: breaks its object's mesh into `piecesCount` convex-ish pieces at a
// point of the object's own space. The mesh is cut again and again by the plane
// mesh slicer: each time the largest piece so far is cut by a plane through a
// point scattered around the fracture point, with a random normal, so the pieces
// are smallest where the blow landed. A `seed` other than 0 makes the pieces repeat
// from run to run (tests, replays); 0 draws one from the engine's generator.
//
// Each piece becomes an object under a new pieces root (placed where the object is,
// under `piecesParent`, or under the object's parent when that is not set) with
// its mesh, `material` (else the object's own), a convex mesh collider and a rigid
// body of `mass` / piecesCount. The object is deactivated, then OnFracture is raised
// with the fractured object and the pieces' root, and then every FractureReceiver
// component of the object is told the same: that is how a companion placed next to
// the fracture in a template (the one that throws the pieces) hears of it.
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace NorwickGames::Drummel {

class FractureReceiver {
 public:
  virtual ~FractureReceiver() = default;
  virtual void OnFracture(platform::GameObject* fractured, platform::GameObject* piecesRoot) = 0;
};

class MeshFracture : public platform::Component {
 public:
  int piecesCount = 8;
  int seed = 0;
  float mass = 1.0f;
  platform::Ref<platform::Transform> piecesParent;
  std::shared_ptr<platform::render::Material> material;

  platform::Event<platform::GameObject*, platform::GameObject*> OnFracture;

  // The pieces' root, or null (with an error logged) when there is no mesh to break
  // or the object was broken already.
  platform::GameObject* Fracture(const glm::vec3& localPoint);
  bool fractured() const { return fractured_; }

  // The cutting alone, in the mesh's own space: at least one piece (the mesh itself
  // when it cannot be cut), at most `count`.
  static std::vector<std::shared_ptr<platform::render::Mesh>> Break(const platform::render::Mesh& mesh,
                                                                    const glm::vec3& localPoint, int count,
                                                                    unsigned seed);

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 private:
  bool fractured_ = false;
};

}  // namespace NorwickGames::Drummel
