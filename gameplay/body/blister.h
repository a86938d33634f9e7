/*
 * Declares the two components that hold an item stuck in a body part, both reached through
 * IStackable::Explode. A Blister animates by itself from Start and reports through
 * OnGrowingComplete; a NeedleHolder stays as it was placed. Neither class calls its own HookUp or
 * SetRotation, so that is up to the code that places the item.
 */
#pragma once
// Stuck items: the blister a bee sting raises on a body part (it grows, changes
// colour and then counts as a hit) and the holder of a stuck needle or sword.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/body/blister_settings.h"
#include "gameplay/body/body_part.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"

namespace NorwickGames::Vantrels {

class Blister : public platform::Component, public IStackable {
 public:
  // May be null, and so may its Data; Explode checks both.
  std::shared_ptr<Brisbolt::Settings::BlisterSettings> BlisterSettings;
  platform::Ref<platform::render::Renderer> renderer;
  float changeColorAnimation = 0.3f;
  // Counted from Start, not from the end of the growth, so waiting and growing overlap.
  float colorChangeDelay = 0.3f;
  float scaleAnimationTime = 0.3f;
  platform::tween::Ease scaleEase = platform::tween::Ease::OutSine;
  // Bounds of a single random draw in Start. The result is an absolute local scale, so a scale
  // authored on the model is lost.
  float minSize = 0.4f;
  float maxSize = 1.3f;
  // Optional: without it the component's own transform is scaled and takes the bullet.
  platform::Ref<platform::Transform> model;
  float distanceForBullet = 0.15f;
  // Each name is read from both end materials and written to the renderer's material, so it has to
  // fit all three. Alpha is blended too.
  std::vector<std::string> shaderColorParameters{"_ColorScin",
                                                 "_ColorA",
                                                 "Color_ce7fab0681b048d8ab98e341cd6588aa",
                                                 "Color_87dcc3967ebd48e89b547744da965bd3",
                                                 "Color_8a58d1d849d94b9695692e5464912b6f",
                                                 "Color_a4feabd3cf474583a9531086a6f72a55"};
  std::vector<std::string> shaderFloatParameters{"_Color_Noise",
                                                 "_Smooth_Border",
                                                 "Vector1_79d0f45890164214a0d4f29fb91ab55d",
                                                 "Vector1_6002ab2c62e4484b8342a9c00cdae422",
                                                 "Vector1_c35d1f4be8db48f5af3c1e7ac8bb9376",
                                                 "Vector1_70ec2357244d45798a7fc55cb5f585d8",
                                                 "Vector1_7e37da9c101e483299f27f7fdfe95c35",
                                                 "Vector1_4588f3b01c624bbd8eb56352146b7a24",
                                                 "Vector1_190a16fbda1c4c83bac360fecbc71c20",
                                                 "Vector1_85297b2a62874f6092ae39955298ccce"};
  std::shared_ptr<platform::render::Material> targetMaterial;
  std::shared_ptr<platform::render::Material> startMaterial;
  // Stays zero until SetRotation is called.
  glm::vec3 normalToBody{0.0f};
  platform::Event<> OnGrowingComplete;

  void HookUp(platform::Transform* bullet);
  void SetRotation(const glm::vec3& normal);
  void Explode() override;

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void Start() override;
  // The tween callbacks hold a raw this, so they must not run once the blister is gone.
  void OnDestroy() override { growth_.Kill(); }

 private:
  void BlendColours(float t);
  // Holds scaling and colour together, so one Kill stops both.
  platform::tween::Sequence growth_;
};

// Unlike Blister it stores no normal, because its Explode spawns no blood.
class NeedleHolder : public platform::Component, public IStackable {
 public:
  float distanceForBullet = 0.1f;
  void HookUp(platform::Transform* bullet);
  void SetRotation(const glm::vec3& normal);
  void Explode() override {}  // needles stay in

  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Vantrels
