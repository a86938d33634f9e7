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
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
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
  }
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
  Event<> stopped;  // raised with the Callback stop action, after the receivers

  // With children, the particle systems of descendants do the same.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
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
  void Emit(int count);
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
  std::vector<float> particles_;  // ages in seconds
};

}  // namespace platform::render
