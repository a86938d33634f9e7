/*
 * Emits, ages and removes particles, driven by elapsed time alone. Enabled systems sit in one
 * list, which a late frame hook walks, passing each system its scaled delta through Advance.
 * Advance ages the old particles, runs down the start delay, emits through the cycle in chunks and
 * finally detects the end and runs the stop action. Play, Stop and Pause only set the state that
 * the next Advance acts on.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/runtime_hooks.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/type_registry.h"

namespace platform::render {
namespace {

// A zero-length cycle would never advance; the shortest cycle is one millisecond.
constexpr float kMinDuration = 1e-3f;

struct Systems {
  std::vector<Ref<ParticleSystem>> live;
  bool hookAdded = false;
};

Systems& S() {
  static Systems systems;
  return systems;
}

bool Listed(const ParticleSystem* system) {
  auto& live = S().live;
  return std::any_of(live.begin(), live.end(), [&](auto& r) { return r.raw() == system; });
}

}  // namespace

VANTRELS_ENUM_NAMES(ParticleSystemStopAction, {{ParticleSystemStopAction::None, "None"},
                                               {ParticleSystemStopAction::Disable, "Disable"},
                                               {ParticleSystemStopAction::Destroy, "Destroy"},
                                               {ParticleSystemStopAction::Callback, "Callback"}});

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() {
  // Compares raw addresses, so no entry for this system outlives it, whichever way it goes.
  std::erase_if(S().live, [this](auto& r) { return r.raw() == this; });
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F action) {
  // Without a game object there is no hierarchy to search, so the action falls back to this system
  // alone.
  if (!withChildren || !gameObject()) {
    action(*this);
    return;
  }
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    // Playing a paused system only resumes it: delay, cycle time and carry stay as they were.
    // Playing one that already runs changes nothing.
    if (s.paused_) {
      s.paused_ = false;
      return;
    }
    if (s.playing_) return;
    s.playing_ = true;
    s.emitting_ = true;
    s.stopReported_ = false;
    s.delayLeft_ = std::max(0.0f, s.main.startDelay);
    s.cycleTime_ = 0.0f;
    s.emitCarry_ = 0.0f;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& s) {
    s.playing_ = false;
    s.emitting_ = false;
    // Dropping the pause lets the remaining particles age out. The stop action does not run here
    // but in the first Advance that finds no particles left.
    s.paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    // An idle system is not marked paused; otherwise the next Play would merely lift the pause and
    // never start it.
    if (s.playing_ || !s.particles_.empty()) s.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

bool ParticleSystem::isEmitting() const { return playing_ && emitting_ && !paused_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren || !gameObject()) return false;
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>())
    if (system != this && (system->playing_ || !system->particles_.empty())) return true;
  return false;
}

void ParticleSystem::Emit(int count, float spread, float extra) {
  // The room is zero, not negative, when maxParticles has been lowered below the current count. A
  // count of zero or less skips the loop, and so the division by count.
  const int room = std::max(0, main.maxParticles - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  const Transform* t = transform();
  const glm::vec3 origin = t ? t->position() : glm::vec3(0.0f);
  const glm::quat rotation = t ? t->rotation() : Quaternion::identity;
  auto next = [this] {
    // The unsigned product wraps, and the upper 24 bits fit a float exactly, so the result lies in
    // 0 to just below 1.
    random_ = random_ * 1664525u + 1013904223u;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
  };
  const float maxAngle = Clamp(shape.angle, 0.0f, 180.0f) * Mathf::Deg2Rad;
  for (int i = 0; i < count; ++i) {
    // Uniform over the cone's cap: cos(theta) uniform between cos(maxAngle) and 1.
    const float cosTheta = 1.0f - next() * (1.0f - std::cos(maxAngle));
    // Rounding could take the difference slightly below zero, which would make the root NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = next() * 2.0f * Mathf::PI;
    const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    ParticleState p;
    p.position = origin;
    p.velocity = rotation * local * main.startSpeed;
    p.lifetime = main.startLifetime;
    p.size = main.startSize;
    p.color = main.startColor;
    // Births fall at the middle of equal slices: two particles over a spread of 0.1 s with no
    // extra get ages 0.025 and 0.075, and are moved along their path by that much.
    p.age = extra + spread * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    p.position += p.velocity * p.age;
    // Born and dead within one long step: never seen, never counted.
    if (p.age < p.lifetime) particles_.push_back(p);
  }
}

Color ParticleSystem::ColorAt(const ParticleState& particle, float life) const {
  if (!colorOverLifetime.enabled) return particle.color;
  return particle.color * Lerp(colorOverLifetime.start, colorOverLifetime.end, life);
}

float ParticleSystem::SizeAt(const ParticleState& particle, float life) const {
  if (!sizeOverLifetime.enabled) return particle.size;
  // Clamps the life, not the sizes. With size 2 and a blend from 1 to 0, a life of 0.25 gives 1.5.
  return particle.size * LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, Clamp01(life));
}

std::vector<ParticleSystem*> ParticleSystem::liveSystems() {
  std::vector<ParticleSystem*> out;
  out.reserve(S().live.size());
  for (auto& ref : S().live)
    if (ref.alive()) out.push_back(ref.raw());
  return out;
}

void ParticleSystem::Simulate(float seconds) { Advance(seconds); }

void ParticleSystem::Advance(float seconds) {
  if (paused_ || seconds <= 0.0f) return;
  // Existing particles age before any are emitted, because Emit already gives new ones their age
  // within this step.
  for (ParticleState& p : particles_) {
    p.age += seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const ParticleState& p) { return p.age >= p.lifetime; });

  float left = seconds;
  // Only the rest of the step after the delay emits: a delay of 0.2 s in a 0.5 s step leaves 0.3
  // s.
  if (emitting_ && delayLeft_ > 0.0f) {
    const float wait = std::min(delayLeft_, left);
    delayLeft_ -= wait;
    left -= wait;
  }
  const float duration = std::max(main.duration, kMinDuration);
  while (emitting_ && delayLeft_ <= 0.0f && left > 0.0f) {
    // A chunk ends at the cycle's end at the latest. At 0.9 s of a 1 s loop, a 0.3 s step runs 0.1
    // s, then 0.2 s of the next cycle; a burst at 0.95 is born with age 0.25.
    const float step = std::min(left, duration - cycleTime_);
    const float start = cycleTime_, end = cycleTime_ + step;
    const float after = left - step;  // what this call still runs once the chunk ends
    if (emission.enabled) {
      for (auto& burst : emission.bursts)
        if (burst.time >= start && burst.time < end) Emit(burst.count, 0.0f, (end - burst.time) + after);
      // Fractions carry over between steps: 10 a second at 0.016 s adds 0.16, so the seventh step
      // reaches 1.12, emits one and keeps 0.12.
      emitCarry_ += emission.rateOverTime * step;
      const float whole = std::floor(emitCarry_);
      emitCarry_ -= whole;
      Emit(static_cast<int>(whole), step, after);
    }
    cycleTime_ = end;
    left -= step;
    if (cycleTime_ >= duration) {
      if (main.loop) {
        cycleTime_ = 0.0f;
      } else {
        cycleTime_ = duration;
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty() && !stopReported_) {
    // Both flags are set before the action runs, so a receiver that calls Play starts a new run
    // with its own report.
    playing_ = false;
    stopReported_ = true;
    RunStopAction();
  }
}

void ParticleSystem::RunStopAction() {
  GameObject* object = gameObject();
  switch (main.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable:
      if (object) object->SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      if (object) Object::Destroy(object);
      break;
    case ParticleSystemStopAction::Callback:
      if (object)
        for (auto* receiver : object->GetComponents<ParticleSystemStoppedReceiver>())
          RunLoggingErrors([receiver] { receiver->OnParticleSystemStopped(); });
      stopped.Invoke();
      break;
  }
}

void ParticleSystem::UpdateAll() {
  // Works on a copy, since stop actions can enable or disable systems and so change the list. The
  // Listed test skips those removed earlier in this pass.
  auto snapshot = S().live;
  for (auto& ref : snapshot) {
    auto system = ref.lock();
    if (!system || !Listed(system.get()) || !system->isActiveAndEnabled()) continue;
    const float delta = system->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    RunLoggingErrors([&] { system->Advance(delta * system->main.simulationSpeed); });
  }
  std::erase_if(S().live, [](auto& r) { return !r.alive(); });
}

void ParticleSystem::OnEnable() {
  auto& s = S();
  if (!s.hookAdded) {
    s.hookAdded = true;
    // After LateUpdate, so effects started by late code still emit this frame.
    FrameLoop::AddHook(
        FramePhase::LateTick, [] { UpdateAll(); }, 100);
  }
  // A second entry would advance the system twice a frame.
  if (!Listed(this)) s.live.push_back(Ref<ParticleSystem>::FromThis(this));
  if (main.playOnAwake) {
    // Cleared so that Play takes its starting branch instead of resuming or returning early; this
    // happens at every enable.
    playing_ = false;
    paused_ = false;
    Play(false);
  }
}

void ParticleSystem::OnDisable() {
  std::erase_if(S().live, [this](auto& r) { return r.raw() == this; });
  // An inactive effect shows nothing and reports nothing: a pooled effect put away
  // after its stop call-back must not call back again.
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  // Has to follow Stop, and holds until the next Play starts a run.
  stopReported_ = true;
}

void ParticleSystem::OnDestroy() {
  std::erase_if(S().live, [this](auto& r) { return r.raw() == this; });
}

void ParticleSystem::Reflect(reflect::Reflector& r) {
  Component::Reflect(r);
  r.Field("main", main);
  r.Field("emission", emission);
  r.Field("shape", shape);
  r.Field("colorOverLifetime", colorOverLifetime);
  r.Field("sizeOverLifetime", sizeOverLifetime);
}

VANTRELS_REGISTER(ParticleSystem, platform::Component);
VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { S().live.clear(); });

}  // namespace platform::render
