#pragma once
// AudioMixer: an asset of named groups in a tree, each with a volume in dB, some
// of whose volumes are exposed under parameter names ("music", "sound") for the
// game to set. A source routes its output to one group; what reaches the speaker
// is the source's volume times the linear gains of its group and every ancestor.
//
// The asset file ("Sounds/SoundsMixer.json"):
//   {"groups": [{"name": "Master"},
//               {"name": "Music", "parent": "Master", "volumeParameter": "music"},
//               {"name": "Sound", "parent": "Master", "volume": -6, "volumeParameter": "sound"}]}
// A group without a parent hangs under the first group; the first group is the master.
//
// Volumes are kept within [-80, 20] dB and -80 dB is silence, not 1e-4: a switch
// that sets -80 dB means "off" and must not leave a whisper. Volumes are atomics,
// read by the audio thread while the game sets them.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/reflector.h"

namespace platform::audio {

class AudioMixer;

inline constexpr float kMinVolumeDb = -80.0f;
inline constexpr float kMaxVolumeDb = 20.0f;
// Linear gain of a volume in dB; 0 at -80 dB and below.
float DecibelsToGain(float decibels);

class AudioMixerGroup : public Object {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, float volumeDb);

  const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
  float volume() const { return volumeDb_.load(std::memory_order_relaxed); }
  void SetVolume(float decibels);
  // The product of this group's gain and its ancestors'; safe on any thread.
  float EffectiveGain() const;

 private:
  std::shared_ptr<AudioMixerGroup> parent_;
  std::atomic<float> volumeDb_;
};

// One authored group of the asset.
struct AudioMixerGroupSetup : reflect::Reflectable {
  std::string name;
  std::string parent;
  float volume = 0.0f;
  std::string volumeParameter;

  void Reflect(reflect::Reflector& r) override {
    r.Field("name", name);
    r.Field("parent", parent);
    r.Field("volume", volume);
    r.Field("volumeParameter", volumeParameter);
  }
};

class AudioMixer : public Object {
 public:
  // Sets an exposed parameter, in dB (clamped to [-80, 20]); false when the
  // mixer exposes no parameter of that name.
  bool SetFloat(const std::string& name, float value);
  // The exposed parameter's current value; false (value untouched) when unknown.
  bool GetFloat(const std::string& name, float& value) const;
  // Back to the authored value.
  bool ClearFloat(const std::string& name);

  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
  std::shared_ptr<AudioMixerGroup> masterGroup() const;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups() const;

  // The authored layout; groups are built from it on first use.
  std::vector<AudioMixerGroupSetup> setup;

  void Reflect(reflect::Reflector& r) override { r.Field("groups", setup); }

 private:
  struct Parameter {
    std::string name;
    std::shared_ptr<AudioMixerGroup> group;
    float authored;
  };
  void Build() const;
  const Parameter* FindParameter(const std::string& name) const;

  mutable std::once_flag built_;
  mutable std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  mutable std::vector<Parameter> parameters_;
};

}  // namespace platform::audio
