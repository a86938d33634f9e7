/*
 * Keeps a renderer's material slots, records which of those materials are its own, and measures
 * the box it fills in the world. Ownership is a side list of raw pointers beside the slots: the
 * owning getters replace a shared slot with a copy on first read, and the setters update the list
 * together with the slots. Enabled renderers also sit in one process-wide list that enabling,
 * disabling and destruction keep current.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/mesh_filter.h"

namespace platform::render {
namespace {

std::vector<Renderer*>& Enabled() {
  static std::vector<Renderer*> renderers;
  return renderers;
}

}  // namespace

Renderer::~Renderer() { std::erase(Enabled(), this); }

// This is the live list, not a copy: enabling or disabling a renderer during a walk changes the
// vector being walked.
const std::vector<Renderer*>& Renderer::enabledRenderers() { return Enabled(); }

void Renderer::OnEnable() {
  // A second enable must not list the renderer twice; one that was disabled in between goes to the
  // end.
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Renderer::OnDisable() { std::erase(Enabled(), this); }

bool Renderer::Owned(const std::shared_ptr<Material>& material) const {
  return material && std::find(owned_.begin(), owned_.end(), material.get()) != owned_.end();
}

std::shared_ptr<Material> Renderer::OwnCopy(size_t slot) {
  auto& current = materials_[slot];
  if (!current || Owned(current)) return current;
  // Two slots sharing one material end up with two separate copies, since the second slot still
  // holds the unowned original when its turn comes.
  current = Material::Instantiate(*current);
  owned_.push_back(current.get());
  return current;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.clear();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) materials_.resize(1);
  materials_.front() = std::move(material);
  Prune();
  // A material that was this renderer's own becomes shared when set this way, so the next owning
  // read copies it.
  if (materials_.front()) std::erase(owned_, materials_.front().get());
}

std::shared_ptr<Material> Renderer::material() { return materials_.empty() ? nullptr : OwnCopy(0); }

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) materials_.resize(1);
  materials_.front() = std::move(material);
  if (materials_.front() && !Owned(materials_.front())) owned_.push_back(materials_.front().get());
  Prune();
}

// Run after slot 0 is replaced; a pointer stays in the list as long as at least one slot still
// holds that material.
void Renderer::Prune() {
  // A pointer of a material no slot holds any more could be reused by a new one.
  std::erase_if(owned_, [this](const Material* m) {
    return std::none_of(materials_.begin(), materials_.end(), [m](auto& slot) { return slot.get() == m; });
  });
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.clear();
  for (auto& m : materials_)
    if (m && !Owned(m)) owned_.push_back(m.get());
}

void Renderer::SetLocalBounds(const glm::vec3& center, const glm::vec3& size) {
  boundsCenter_ = center;
  boundsSize_ = size;
}

const Mesh* Renderer::drawnMesh() const {
  MeshFilter* filter = filter_.TryGet();
  // The remembered filter counts only while it is alive and on this object. The filter is kept
  // rather than its mesh, so a mesh swapped on it shows at the next call.
  if (!filter || filter->gameObject() != gameObject()) {
    filter = GetComponent<MeshFilter>();
    filter_ = filter ? Ref<MeshFilter>::FromThis(filter) : Ref<MeshFilter>();
  }
  return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds Renderer::localBounds() const {
  const auto* filter = GetComponent<MeshFilter>();
  if (filter && filter->sharedMesh()) return filter->sharedMesh()->bounds();
  return Bounds(boundsCenter_, boundsSize_);
}

Bounds Renderer::bounds() const {
  const glm::mat4 toWorld = transform() ? transform()->localToWorldMatrix() : glm::mat4(1.0f);
  const Bounds local = localBounds();
  const glm::vec3 half = local.extents;
  Bounds out;
  bool first = true;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the index choose the sign on x, y and z: corner 5 (binary 101) is +x, -y,
    // +z. All eight are needed because a rotation can make any of them the outermost.
    glm::vec3 corner3 = local.center + glm::vec3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                                 (corner & 4) ? half.z : -half.z);
    glm::vec3 world = glm::vec3(toWorld * glm::vec4(corner3, 1.0f));
    // The first corner starts the box with zero size; growing a default box instead could take in
    // a point the mesh never touches.
    if (first)
      out = Bounds(world, glm::vec3(0.0f));
    else
      out.Encapsulate(world);
    first = false;
  }
  return out;
}

void Renderer::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Ref("materials", materials_);
  r.Field("boundsCenter", boundsCenter_);
  r.Field("boundsSize", boundsSize_);
}

VANTRELS_REGISTER(Renderer, platform::Component);
VANTRELS_REGISTER(MeshRenderer, Renderer);

}  // namespace platform::render
