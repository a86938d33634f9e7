/*
 * Grows a sting blister on a body part and seats the stuck projectile in it. Start builds one
 * sequence that scales the model up while the renderer's material blends from startMaterial to
 * targetMaterial, then raises OnGrowingComplete. SetRotation turns the item and stores the normal
 * that Explode later aims the blood with, so it has to run before Explode. NeedleHolder shares the
 * Hook helper but has no growth.
 */
#include "gameplay/body/blister.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/pool/object_pool.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/virtual.h"

namespace NorwickGames::Vantrels {

namespace {
// The local pose is set after parenting because it is relative to the new parent. The half turn
// about Y makes the bullet's own +Z point back at the parent's origin.
void Hook(platform::Transform* bullet, platform::Transform* into, float distance) {
  if (!bullet || !into) return;
  bullet->SetParent(into, false);
  bullet->SetLocalPosition(glm::vec3(0, 0, 1) * distance);
  bullet->SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
}
}  // namespace

void Blister::Start() {
  platform::Transform* m = model ? model.get() : transform();
  // DOScale gets only an end value, so the zero set here is where the growth starts.
  m->SetLocalScale(glm::vec3(0.0f));
  float size = platform::Random::Range(minSize, maxSize);
  auto grow = platform::tween::DOScale(m, size, scaleAnimationTime);
  grow.SetEase(scaleEase);
  auto colour =
      platform::tween::DOVirtual::Float(0.0f, 1.0f, changeColorAnimation, [this](float t) { BlendColours(t); });
  auto colourWithDelay = platform::tween::Sequence::Create();
  colourWithDelay.AppendInterval(colorChangeDelay).Append(colour);
  // Both run from the start; the sequence ends with the longer of the two.
  growth_ = platform::tween::Sequence::Create();
  // With the defaults the growth ends at 0.3 and the colour at 0.3 + 0.3 = 0.6, so
  // OnGrowingComplete fires at 0.6.
  growth_.Join(grow).Join(colourWithDelay);
  growth_.SetTarget(this);
  growth_.OnComplete([this] { OnGrowingComplete.Invoke(); });
}

// Linear blend written to the renderer's material; the two end materials are only read. At t =
// 0.25 a channel going from 0.2 to 1.0 gets 0.4. A missing renderer or end material skips the
// step, but the sequence still runs to its end.
void Blister::BlendColours(float t) {
  auto* r = renderer.TryGet();
  if (!r || !startMaterial || !targetMaterial) return;
  auto own = r->material();
  if (!own) return;
  for (const auto& name : shaderColorParameters) {
    platform::Color a = startMaterial->GetColor(name), b = targetMaterial->GetColor(name);
    own->SetColor(name, platform::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                                        a.a + (b.a - a.a) * t));
  }
  for (const auto& name : shaderFloatParameters) {
    float a = startMaterial->GetFloat(name), b = targetMaterial->GetFloat(name);
    own->SetFloat(name, a + (b - a) * t);
  }
}

void Blister::HookUp(platform::Transform* bullet) {
  // The bullet hangs under the scaled model, so its offset grows along: 0.15 at model scale 1.3 is
  // 0.195, times any outer scale.
  Hook(bullet, model ? model.get() : transform(), distanceForBullet);
}

void Blister::SetRotation(const glm::vec3& normal) {
  normalToBody = normal;
  transform()->SetRotation(platform::LookRotation(normal));
}

void Blister::Explode() {
  // Without settings or with an empty splash list the blister still goes away, only without blood.
  if (BlisterSettings && BlisterSettings->Data) {
    auto splash = RandomElement(BlisterSettings->Data->bloodSplash);
    if (splash)
      platform::pool::ObjectPool::Spawn(splash, transform()->position(), platform::LookRotation(normalToBody));
  }
  platform::Object::Destroy(gameObject());
}

void Blister::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Inject(BlisterSettings, {}, true);
  r.Ref("renderer", renderer);
  r.Field("changeColorAnimation", changeColorAnimation);
  r.Field("colorChangeDelay", colorChangeDelay);
  r.Field("scaleAnimationTime", scaleAnimationTime);
  r.Field("scaleEase", scaleEase);
  r.Field("minSize", minSize);
  r.Field("maxSize", maxSize);
  r.Ref("model", model);
  r.Field("distanceForBullet", distanceForBullet);
  r.Field("shaderColorParameters", shaderColorParameters);
  r.Field("shaderFloatParameters", shaderFloatParameters);
  r.Ref("targetMaterial", targetMaterial);
  r.Ref("startMaterial", startMaterial);
  r.Field("normalToBody", normalToBody);
}

void NeedleHolder::HookUp(platform::Transform* bullet) { Hook(bullet, transform(), distanceForBullet); }

void NeedleHolder::SetRotation(const glm::vec3& normal) { transform()->SetRotation(platform::LookRotation(normal)); }

void NeedleHolder::Reflect(platform::reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("distanceForBullet", distanceForBullet);
}

VANTRELS_REGISTER(Blister, platform::Component);
VANTRELS_REGISTER(NeedleHolder, platform::Component);

}  // namespace NorwickGames::Vantrels

namespace NorwickGames::Brisbolt::Settings {

void BlisterSettingsData::Reflect(platform::reflect::Reflector& r) {
  Object::Reflect(r);
  r.Ref("bloodSplash", bloodSplash);
  r.Ref("bloodDripping", bloodDripping);
  r.Ref("blister", blister);
  r.Ref("needleHolder", needleHolder);
  r.Ref("fishSwordHolder", fishSwordHolder);
}

VANTRELS_REGISTER(BlisterSettingsData, platform::Object);

}  // namespace NorwickGames::Brisbolt::Settings
