#pragma once
// ParticleSystem: an emitter simulated by time alone, so that effects begin, end and
// report their end the same way in tests and headless runs as on screen. It tracks
// each particle's age (drawing is the renderer's business): a cycle of `duration`
// seconds emits `rateOverTime` particles a second plus its bursts, each living
// `startLifetime` seconds; a looping system starts the next cycle, another stops
// emitting at the cycle's end and stops once its last particle has died.
//
// When a system stops, its stop action runs: Disable deactivates the object,
// Destroy destroys it, Callback calls OnParticleSystemStopped of every
// ParticleSystemStoppedReceiver component on the object (and raises `stopped`).
//
// Systems advance once per frame after LateUpdate (scaled game time, or unscaled with
// main.useUnscaledTime) times main.simulationSpeed.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/reflect/codec_color.h"
#include "platform/reflect/reflector.h"

namespace platform::render {

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystemStoppedReceiver {
 public:
  virtual ~ParticleSystemStoppedReceiver() = default;
  virtual void OnParticleSystemStopped() = 0;
};

struct ParticleSystemMainModule : reflect::Reflectable {
  float duration = 5.0f;
  bool loop = true;
  float startDelay = 0.0f;
  float startLifetime = 5.0f;
  float simulationSpeed = 1.0f;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  float startSpeed = 5.0f;  // units a second, along the emission direction
  float startSize = 1.0f;   // world units across a billboard
  Color startColor = Color::white();

  void Reflect(reflect::Reflector& r) override {
    r.Field("duration", duration);
    r.Field("loop", loop);
    r.Field("startDelay", startDelay);
    r.Field("startLifetime", startLifetime);
    r.Field("simulationSpeed", simulationSpeed);
    r.Field("playOnAwake", playOnAwake);
    r.Field("useUnscaledTime", useUnscaledTime);
    r.Field("maxParticles", maxParticles);
    r.Field("stopAction", stopAction);
    r.Field("startSpeed", startSpeed);
    r.Field("startSize", startSize);
    r.Field("startColor", startColor);
  }
};

// Particles leave the object's position in a cone about its forward axis.
struct ParticleSystemShapeModule : reflect::Reflectable {
  float angle = 25.0f;  // degrees from forward; 0 is a straight jet, 90 a hemisphere

  void Reflect(reflect::Reflector& r) override { r.Field("angle", angle); }
};

// Colour and size over a particle's life: a straight blend from start to end,
// multiplied with the particle's start colour and size.
struct ParticleSystemColorOverLifetimeModule : reflect::Reflectable {
  bool enabled = false;
  Color start = Color::white();
  Color end = Color::white();

  void Reflect(reflect::Reflector& r) override {
    r.Field("enabled", enabled);
    r.Field("start", start);
    r.Field("end", end);
  }
};

struct ParticleSystemSizeOverLifetimeModule : reflect::Reflectable {
  bool enabled = false;
  float start = 1.0f;
  float end = 1.0f;

  void Reflect(reflect::Reflector& r) override {
    r.Field("enabled", enabled);
    r.Field("start", start);
    r.Field("end", end);
  }
};

// One live particle, in world space.
struct ParticleState {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  Color color = Color::white();
};

struct ParticleBurst : reflect::Reflectable {
  float time = 0.0f;  // seconds into the cycle
  int count = 1;

  void Reflect(reflect::Reflector& r) override {
    r.Field("time", time);
    r.Field("count", count);
  }
};

struct ParticleSystemEmissionModule : reflect::Reflectable {
  bool enabled = true;
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;

  void Reflect(reflect::Reflector& r) override {
    r.Field("enabled", enabled);
    r.Field("rateOverTime", rateOverTime);
    r.Field("bursts", bursts);
  }
};

class ParticleSystem : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // The modules are plain settings: change them at any time.
  ParticleSystemMainModule main;
  ParticleSystemEmissionModule emission;
  ParticleSystemShapeModule shape;
  ParticleSystemColorOverLifetimeModule colorOverLifetime;
  ParticleSystemSizeOverLifetimeModule sizeOverLifetime;
  Event<> stopped;  // raised with the Callback stop action, after the receivers

  // With children, the particle systems of descendants do the same.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);

  // From Play until Stop, or for a one-shot system until its last particle has died;
  // a paused system is still playing.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Playing or with particles alive, here or (with children) in a descendant.
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return cycleTime_; }  // seconds into the current cycle

  const std::vector<ParticleState>& particles() const { return particles_; }
  // A particle's colour and size at `life` (0 born, 1 dying) after the modules.
  Color ColorAt(const ParticleState& particle, float life) const;
  float SizeAt(const ParticleState& particle, float life) const;
  // The systems that are enabled, in enable order.
  static std::vector<ParticleSystem*> liveSystems();

  // Advances this system alone by `seconds` of its own time (simulation speed applied).
  void Simulate(float seconds);

  void Reflect(reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  template <class F>
  void ForEach(bool withChildren, F action);
  // `count` particles born evenly over the last `spread` seconds and aged `extra`
  // more: a long step (a Simulate call, a slow frame) spreads them along their path.
  void Emit(int count, float spread = 0.0f, float extra = 0.0f);
  void Advance(float seconds);
  void RunStopAction();
  static void UpdateAll();

  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  bool stopReported_ = true;  // a stop is reported once per play
  float delayLeft_ = 0.0f;
  float cycleTime_ = 0.0f;
  float emitCarry_ = 0.0f;
  std::vector<ParticleState> particles_;
  std::uint32_t random_ = 0x9E3779B9u;  // the emission directions' own sequence, so runs repeat
};

}  // namespace platform::render
