/*
 * Stores only the local pose and works out world values by walking up the parent chain on request,
 * so a parent's change shows at once in its children. World setters go the other way: they convert
 * into the parent's space and store the local result. Reparenting also moves ownership, since a
 * game object is held either by its parent's child list or by its scene's root list, and it wakes
 * or deactivates the object when the move changes its live or active state.
 */
#include "platform/core/transform.h"

#include <atomic>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/reflect/reflector.h"

namespace platform {

Transform::Transform() { SetName("Transform"); }

glm::vec3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = Euler(degrees); }

glm::mat4 Transform::localToWorldMatrix() const {
  // Applied right to left: scale, rotation, then translation. With scale 2, no rotation and
  // position (5,0,0), the local point (1,0,0) lands at (7,0,0) under no parent.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// A plain product per axis that leaves rotation out, so it is only approximate when a rotated
// child sits under a non-uniform scale.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }

void Transform::SetPosition(const glm::vec3& p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

void Transform::SetRotation(const glm::quat& q) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::SetForward(const glm::vec3& f) { SetRotation(LookRotation(f, glm::vec3(0, 1, 0))); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
// The w of 0 drops the translation but keeps scale, whereas TransformDirection applies rotation
// alone and so keeps the length.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // Closer than about 0.00001 units there is no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-10f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
  glm::quat q = Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes; on the left, as below, about the
  // world's.
  if (relativeTo == Space::Self)
    localRotation_ = glm::normalize(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
  glm::quat q = AngleAxis(degrees, axis);
  if (relativeTo == Space::Self)
    localRotation_ = glm::normalize(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Translate(const glm::vec3& t, Space relativeTo) {
  if (relativeTo == Space::Self)
    SetPosition(position() + TransformDirection(t));
  else
    SetPosition(position() + t);
}

namespace {
std::atomic<unsigned long long> hierarchyChanges{0};
}  // namespace

unsigned long long Transform::hierarchyVersion() { return hierarchyChanges.load(std::memory_order_relaxed); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  hierarchyChanges.fetch_add(1, std::memory_order_relaxed);
  GameObject* go = gameObject();
  for (Transform* t = newParent; t; t = t->parent_)
    if (t == this) return;  // never under our own descendant
  // Holds the object alive while no list owns it, between leaving the old one and joining the new.
  auto self = std::static_pointer_cast<GameObject>(go->shared_from_this());
  // World values depend on parent_, so they are read before it changes.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  bool wasLive = go->live();
  bool wasActive = go->activeInHierarchy();
  Scene* oldScene = go->scene();

  if (parent_) {
    std::erase_if(parent_->children_, [go](auto& c) { return c.get() == go; });
  } else if (go->scene_) {
    go->scene_->RemoveRoot(go);
    go->scene_ = nullptr;
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(self);
  } else if (oldScene) {
    oldScene->roots_.push_back(self);
    go->scene_ = oldScene;
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Divides the new parent's scale out per axis: world scale 6 under parent scale 2 gives 3. A
    // zero parent axis gives 0 instead of dividing by zero.
    for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
  }
  bool nowLive = go->live();
  bool nowActive = go->activeInHierarchy();
  // Compares the state before and after the move, so an object wakes only when it newly becomes
  // live and active, and an active one moved under an inactive parent is deactivated.
  if (nowLive && nowActive && (!wasLive || !wasActive))
    Engine::Awaken(go);
  else if (wasLive && wasActive && nowLive && !nowActive)
    Engine::Deactivate(go);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
  return children_[index]->transform();
}

int Transform::GetSiblingIndex() const {
  // A root with no scene is in no sibling list; the search through its own children can't match
  // it, so the result is 0.
  const auto& list = parent_ ? parent_->children_ : (gameObject()->scene_ ? gameObject()->scene_->roots_ : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == gameObject()) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (gameObject()->scene_ ? &gameObject()->scene_->roots_ : nullptr);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [this](auto& c) { return c.get() == gameObject(); });
  if (it == list->end()) return;
  auto self = *it;
  list->erase(it);
  // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C.
  // Clamping turns the huge index of SetAsLastSibling into the end.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, self);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto& child : children_) {
    if (child->name() != head) continue;
    if (slash == std::string::npos) return child->transform();
    // A miss moves on to the next child of the same name, so for "a/b" a second "a" is tried when
    // the first has no "b".
    if (auto* found = child->transform()->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachChildren() {
  // Copied because each SetParent call erases from children_.
  auto children = children_;
  for (auto& child : children) child->transform()->SetParent(nullptr, true);
}

void Transform::Reflect(reflect::Reflector& r) {
  r.Field("position", localPosition_);
  r.Field("rotation", localRotation_);
  r.Field("scale", localScale_);
}

}  // namespace platform
