#pragma once
// Body parts of an enemy: ragdoll bones that take stuck items (blisters, needles)
// and hits, and die, bleeding and losing their limb. Their controller keeps the
// enemy's health on the smaller of two budgets (see body_parts_controller.h).
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/body/blister_settings.h"
#include "gameplay/toolkit/slicing/limb_slicer.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/tween/tween.h"

namespace NorwickGames::Vantrels {

// An item stuck in a body part.
class IStackable {
 public:
  virtual ~IStackable() = default;
  virtual void Explode() = 0;
};

// The mark the trigger tool puts on every ragdoll trigger, so stings find the bone.
class BlisterTarget : public platform::Component {
 public:
  bool WantsFrameCalls() const override { return false; }
};

class BodyPart : public platform::Component {
 public:
  std::shared_ptr<Brisbolt::Settings::BlisterSettings> BlisterSettings;
  int maxHp = 3;
  int currentHp = 0;
  int priority = 1;
  bool shouldSlice = true;
  platform::Ref<Drummel::SliceableLimb> sliceableLimb;
  std::vector<platform::Ref<BodyPart>> childBodyParts;
  platform::Ref<platform::Transform> blisterRoot;
  float normalRandomAngle = 20.0f;
  float minRandomHeightDelta = 0.05f;
  platform::Ref<platform::Transform> model;
  float sizeDeltaPerBlister = 0.2f;
  float resizeAnimationTime = 0.4f;
  std::vector<IStackable*> Stackables;  // filled by the weapons; items live under blisterRoot
  int damagePerHit = 0;

  platform::Event<BodyPart*> OnTouch;
  platform::Event<BodyPart*, int> OnHit;
  platform::Event<BodyPart*> OnDeath;

  void TakeHit();
  // Kills the part at once. A part already dead is not killed again: the second
  // call would bleed and spend the enemy's priority budget for a death that
  // happened already (and cut a limb that is gone).
  void DieIfSliceable();
  void Resize();
  void Explode(const glm::vec3& position, const glm::vec3& normal);
  void ExplodeBlisters();
  void Touch() { OnTouch.Invoke(this); }
  glm::vec3 CalculateSlicePosition() const;
  glm::vec3 CalculateNormal() const;
  float RandomAngle() const;
  bool dead() const { return dead_; }

  virtual platform::Transform* GetBloodParent() const;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void Start() override;
  void OnDestroy() override { resizeTween_.Kill(); }

 private:
  void SpawnBlood(const std::vector<std::shared_ptr<platform::render::ParticleSystem>>& list, const glm::vec3& position,
                  const glm::quat& rotation, platform::Transform* parent) const;
  platform::tween::Tween resizeTween_;
  bool dead_ = false;
};

class HeadBodyPart final : public BodyPart {
 public:
  platform::Transform* GetBloodParent() const override;
};

// Picks one of the list at random (the engine's generator); null for an empty list.
template <class T>
std::shared_ptr<T> RandomElement(const std::vector<std::shared_ptr<T>>& list);

}  // namespace NorwickGames::Vantrels
