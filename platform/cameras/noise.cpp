/*
 * Turns a running clock into repeatable smooth shake. Advance moves the clock, and Offset samples
 * SmoothNoise at that time for three position and three rotation channels, which blends hashed
 * values at neighbouring whole steps. There is no random state, so equal clocks and settings give
 * equal offsets.
 */
#include "platform/cameras/noise.h"

#include <cmath>
#include <cstdint>

#include "platform/reflect/codec_math.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::cameras {
namespace {

float Lattice(int channel, std::int64_t i) {
  // A hash of (channel, step) into [-1, 1]: the same run shakes the same way.
  std::uint64_t h = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull +
                    static_cast<std::uint64_t>(channel) * 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 29;
  // The top 24 bits divided by 2^23 span 0 to just under 2, so the result runs from -1 to just
  // below 1.
  return static_cast<float>(h >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

}  // namespace

std::shared_ptr<NoiseSettings> NoiseSettings::Create(std::string name) {
  auto n = std::make_shared<NoiseSettings>();
  n->SetName(std::move(name));
  return n;
}

void NoiseSettings::Reflect(reflect::Reflector& r) {
  Object::Reflect(r);
  r.Field("positionAmplitude", positionAmplitude);
  r.Field("rotationAmplitude", rotationAmplitude);
  r.Field("frequency", frequency);
}

float SmoothNoise(int channel, float t) {
  // Floor, not truncation, keeps u in range for negative times: -0.25 gives step -1 and u 0.75.
  const float f = std::floor(t);
  const auto i = static_cast<std::int64_t>(f);
  float u = t - f;
  // Flattens the slope at whole steps so segments join without a kink; 0.25 becomes 0.15625.
  u = u * u * (3.0f - 2.0f * u);
  return Lattice(channel, i) + (Lattice(channel, i + 1) - Lattice(channel, i)) * u;
}

void NoiseChannel::Advance(float seconds) {
  // Accumulating means a changed gain alters the speed from now on without making the shake jump.
  if (m_NoiseProfile) time_ += seconds * m_FrequencyGain * m_NoiseProfile->frequency;
}

NoiseOffset NoiseChannel::Offset() const {
  NoiseOffset out;
  if (!m_NoiseProfile || m_AmplitudeGain == 0.0f) return out;
  const NoiseSettings& p = *m_NoiseProfile;
  for (int axis = 0; axis < 3; ++axis) {
    out.position[axis] = p.positionAmplitude[axis] * m_AmplitudeGain * SmoothNoise(axis, time_);
    // Channels 3 to 5 keep rotation independent of position, which uses 0 to 2.
    out.rotation[axis] = p.rotationAmplitude[axis] * m_AmplitudeGain * SmoothNoise(axis + 3, time_);
  }
  return out;
}

VANTRELS_REGISTER(NoiseSettings, platform::Object);

}  // namespace platform::cameras
