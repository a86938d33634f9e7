#pragma once
// Camera noise: a profile says how far and how fast a camera shakes on each axis;
// a channel on a virtual camera plays a profile scaled by its amplitude and
// frequency gains. The shake is smooth random: per axis, value noise (random
// values at whole steps, eased between), so it wanders rather than jitters, and
// a gain of 0 gives exactly no motion.
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/object.h"

namespace platform::cameras {

class NoiseSettings : public Object {
 public:
  static std::shared_ptr<NoiseSettings> Create(std::string name = "Noise");
  glm::vec3 positionAmplitude{0.0f};  // world units at amplitude gain 1
  glm::vec3 rotationAmplitude{1.0f};  // degrees (pitch, yaw, roll) at gain 1
  float frequency = 1.0f;             // noise steps a second at frequency gain 1

  void Reflect(reflect::Reflector& r) override;
};

// The offsets a channel adds to its camera this frame.
struct NoiseOffset {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // degrees
};

class NoiseChannel {
 public:
  std::shared_ptr<NoiseSettings> m_NoiseProfile;
  float m_AmplitudeGain = 1.0f;
  float m_FrequencyGain = 1.0f;

  // Moves the noise's own clock by `seconds` times the frequency gain.
  void Advance(float seconds);
  NoiseOffset Offset() const;
  void Reset() { time_ = 0.0f; }

 private:
  float time_ = 0.0f;
};

// Smooth value noise in [-1, 1] of one channel (axis) at time t.
float SmoothNoise(int channel, float t);

}  // namespace platform::cameras
