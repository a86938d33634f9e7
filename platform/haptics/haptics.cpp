/*
 * Turns haptic requests into records with bounded numbers, appends them to a process-wide queue
 * and logs a line for each. The Play methods fill in what their kind uses and leave other fields
 * at their defaults, then hand over to one shared function that stores and logs. A single mutex
 * guards the queue against concurrent requests, reads and clears, and engine shutdown empties it.
 */
#include "platform/haptics/haptics.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/runtime_hooks.h"

namespace platform::haptics {
namespace {

constexpr size_t kKept = 256;

struct Recorder {
  std::mutex mutex;
  std::deque<HapticRecord> records;
};

// Built on first use, so it does not depend on the order of static initialization.
Recorder& R() {
  static Recorder recorder;
  return recorder;
}

// NaN is tested first because clamp would return it unchanged; 1.7 becomes 1 and -0.2 becomes 0.
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void Record(HapticRecord record, const std::string& line) {
  {
    std::lock_guard lock(R().mutex);
    R().records.push_back(std::move(record));
    while (R().records.size() > kKept) R().records.pop_front();
  }
  // Logged after the lock is released, so slow logging does not hold up other requests.
  Debug::Log(line);
}

std::string Name(PresetType type) { return reflect::EnumToString(type); }

}  // namespace

void Haptics::PlayPreset(PresetType type, bool allowFallbackVibration, bool allowRumble) {
  if (type == PresetType::None) return;
  HapticRecord r;
  r.kind = HapticKind::Preset;
  r.preset = type;
  r.allowFallbackVibration = allowFallbackVibration;
  r.allowRumble = allowRumble;
  Record(std::move(r), "Haptic preset " + Name(type));
}

void Haptics::PlayTransient(float intensity, float sharpness, bool allowRumble) {
  HapticRecord r;
  r.kind = HapticKind::Transient;
  r.intensity = Unit(intensity);
  r.sharpness = Unit(sharpness);
  r.allowRumble = allowRumble;
  // Built before r is moved from, and from the clamped values rather than the arguments.
  const std::string line = "Haptic transient intensity " + ToText(r.intensity) + " sharpness " + ToText(r.sharpness);
  Record(std::move(r), line);
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration, PresetType fallback, bool allowRumble,
                             bool fullIntensity) {
  HapticRecord r;
  r.kind = HapticKind::Continuous;
  r.intensity = Unit(intensity);
  r.sharpness = Unit(sharpness);
  r.duration = std::isnan(duration) ? 0.0f : std::max(0.0f, duration);
  r.fallback = fallback;
  r.allowRumble = allowRumble;
  r.fullIntensity = fullIntensity;
  const std::string line = "Haptic continuous intensity " + ToText(r.intensity) + " sharpness " + ToText(r.sharpness) +
                           " duration " + ToText(r.duration);
  Record(std::move(r), line);
}

void Haptics::PlayPattern(const HapticPattern& pattern, PresetType fallback) {
  HapticRecord r;
  r.kind = HapticKind::Pattern;
  r.pattern = pattern;
  r.fallback = fallback;
  // The pattern has no rumble flag of its own; having rumble segments is what sets it.
  r.allowRumble = !pattern.rumbleTimings.empty();
  const std::string line =
      "Haptic pattern of " + std::to_string(pattern.timings.size()) + " segments, fallback " + Name(fallback);
  Record(std::move(r), line);
}

std::vector<HapticRecord> Haptics::Recorded() {
  std::lock_guard lock(R().mutex);
  // Copied under the lock, oldest first, so later requests do not change the caller's list.
  return {R().records.begin(), R().records.end()};
}

void Haptics::ClearRecorded() {
  std::lock_guard lock(R().mutex);
  R().records.clear();
}

namespace {
VANTRELS_RUNTIME_HOOK(EngineShutdown, [] { Haptics::ClearRecorded(); });
}  // namespace

}  // namespace platform::haptics
