/*
 * Tracks one body part from its first hit to its death. TakeHit raises OnHit and, once the hp is
 * used up, OnDeath; DieIfSliceable goes straight to OnDeath. BodyPartsController listens to both
 * and, for a part that should be sliced, calls back into Explode, which bleeds and empties the
 * stuck items. Start fills currentHp, and TakeHit ignores hits while it is zero.
 */
#include "gameplay/body/body_part.h"

#include "gameplay/body/blister.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/pool/object_pool.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"

namespace NorwickGames::Vantrels {

// Relies on the integer Range leaving out its upper bound: three items must give index 0, 1 or 2.
// The chosen entry can itself be null, so callers check the result either way.
template <class T>
std::shared_ptr<T> RandomElement(const std::vector<std::shared_ptr<T>>& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}
// The template body is visible only in this .cpp, so an element type used from other files needs
// an explicit instantiation here or linking fails.
template std::shared_ptr<platform::render::ParticleSystem> RandomElement(
    const std::vector<std::shared_ptr<platform::render::ParticleSystem>>&);

void BodyPart::Start() { currentHp = maxHp; }

void BodyPart::TakeHit() {
  if (currentHp <= 0) return;
  // Raised before the subtraction, so listeners still see the old currentHp. With maxHp 3 and
  // damagePerHit 1, the third hit takes it from 1 to 0 and raises OnDeath.
  OnHit.Invoke(this, damagePerHit);
  currentHp -= damagePerHit;
  if (currentHp <= 0) {
    // Set before OnDeath, so a listener that calls DieIfSliceable returns at once.
    dead_ = true;
    OnDeath.Invoke(this);
  }
}

void BodyPart::SpawnBlood(const std::vector<std::shared_ptr<platform::render::ParticleSystem>>& list,
                          const glm::vec3& position, const glm::quat& rotation, platform::Transform* parent) const {
  auto particles = RandomElement(list);
  if (!particles) return;
  // Blood effects return themselves to their pool when they stop (DespawnParticles).
  platform::pool::ObjectPool::Spawn(particles, position, rotation, parent);
}

void BodyPart::DieIfSliceable() {
  if (dead_) return;
  if (BlisterSettings && BlisterSettings->Data)
    SpawnBlood(BlisterSettings->Data->bloodSplash, transform()->position(), glm::quat(1, 0, 0, 0), nullptr);
  currentHp = 0;
  dead_ = true;
  OnDeath.Invoke(this);
}

// The size comes from the item count and does not accumulate: 3 items at 0.2 give 1.6. The old
// tween is killed first so that two tweens never drive the same scale.
void BodyPart::Resize() {
  resizeTween_.Kill();
  float size = 1.0f + sizeDeltaPerBlister * static_cast<float>(Stackables.size());
  resizeTween_ = platform::tween::DOScale(transform(), size, resizeAnimationTime);
  resizeTween_.SetTarget(this);
}

void BodyPart::Explode(const glm::vec3& position, const glm::vec3& normal) {
  if (BlisterSettings && BlisterSettings->Data)
    SpawnBlood(BlisterSettings->Data->bloodDripping, position, platform::LookRotation(normal, glm::vec3(0, 1, 0)),
               GetBloodParent());
  ExplodeBlisters();
  // Direct children only lose their stuck items; they neither bleed here nor pass the call on to
  // their own children.
  for (auto& child : childBodyParts)
    if (auto* part = child.TryGet()) part->ExplodeBlisters();
}

void BodyPart::ExplodeBlisters() {
  // Exploding destroys the blisters, which take themselves off the list.
  auto items = Stackables;
  // Emptying the list here also drops items whose Explode does nothing, such as needles.
  Stackables.clear();
  for (IStackable* item : items)
    if (item) item->Explode();
}

// The offset runs along the part's up axis and follows the model's x scale: 0.05 at scale 1.4 is
// 0.07.
glm::vec3 BodyPart::CalculateSlicePosition() const {
  float scale = model ? model->localScale().x : 1.0f;
  return transform()->position() + transform()->up() * minRandomHeightDelta * scale;
}

float BodyPart::RandomAngle() const { return platform::Random::Range(-normalRandomAngle, normalRandomAngle); }

// Draws new angles on every call, so a caller needing one consistent normal has to keep the
// result.
glm::vec3 BodyPart::CalculateNormal() const {
  glm::vec3 euler(RandomAngle(), RandomAngle(), RandomAngle());
  return platform::Euler(euler) * transform()->up();
}

platform::Transform* BodyPart::GetBloodParent() const { return transform()->parent(); }

platform::Transform* HeadBodyPart::GetBloodParent() const {
  platform::Transform* parent = transform()->parent();
  return parent ? parent->parent() : nullptr;
}

void BodyPart::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Inject(BlisterSettings, {}, true);
  r.Field("maxHp", maxHp);
  r.Field("currentHp", currentHp);
  r.Field("priority", priority);
  r.Field("shouldSlice", shouldSlice);
  r.Ref("sliceableLimb", sliceableLimb);
  r.Ref("childBodyParts", childBodyParts);
  r.Ref("blisterRoot", blisterRoot);
  r.Field("normalRandomAngle", normalRandomAngle);
  r.Field("minRandomHeightDelta", minRandomHeightDelta);
  r.Ref("model", model);
  r.Field("sizeDeltaPerBlister", sizeDeltaPerBlister);
  r.Field("resizeAnimationTime", resizeAnimationTime);
  r.Field("damagePerHit", damagePerHit);
}

VANTRELS_REGISTER(BodyPart, platform::Component);
VANTRELS_REGISTER(HeadBodyPart, platform::Component);
VANTRELS_REGISTER(BlisterTarget, platform::Component);

}  // namespace NorwickGames::Vantrels
