/*
 * Builds a tree of volume groups from the authored setup and finds groups and parameters by name.
 * Each lookup goes through Build, which does its work once; after that the two lists stay fixed
 * and only the atomic volumes in the groups change. AudioSystem::Mix reads those volumes through
 * EffectiveGain, so a new value is heard from the next mixed buffer on.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/reflect/type_registry.h"

namespace platform::audio {

VANTRELS_REGISTER(AudioMixer, platform::Object);

float DecibelsToGain(float decibels) {
  if (!(decibels > kMinVolumeDb)) return 0.0f;  // NaN is silence too
  // Amplitude ratio: 20 dB gives 10, 0 dB gives 1, -6 dB about 0.5.
  return std::pow(10.0f, std::min(decibels, kMaxVolumeDb) / 20.0f);
}

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, float volumeDb)
    : parent_(std::move(parent)), volumeDb_(std::clamp(volumeDb, kMinVolumeDb, kMaxVolumeDb)) {
  SetName(std::move(name));
}

void AudioMixerGroup::SetVolume(float decibels) {
  if (std::isnan(decibels)) return;
  // Relaxed order is enough, since the volume stands alone and publishes no other data.
  volumeDb_.store(std::clamp(decibels, kMinVolumeDb, kMaxVolumeDb), std::memory_order_relaxed);
}

float AudioMixerGroup::EffectiveGain() const {
  float gain = 1.0f;
  // Two groups at -6 dB in a chain give about 0.25; one silent ancestor makes the product 0.
  for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) gain *= DecibelsToGain(g->volume());
  return gain;
}

// Works on groups_ directly, because FindGroup would enter call_once again from inside it and
// hang. Later edits of setup have no effect.
void AudioMixer::Build() const {
  std::call_once(built_, [this] {
    // Parents are looked up among the groups authored before: a group tree is
    // written root first, and this also rules out cycles.
    for (const auto& g : setup) {
      std::shared_ptr<AudioMixerGroup> parent;
      if (!groups_.empty()) {
        parent = groups_.front();
        if (!g.parent.empty()) {
          auto it = std::find_if(groups_.begin(), groups_.end(), [&](auto& x) { return x->name() == g.parent; });
          if (it != groups_.end())
            parent = *it;
          else
            Debug::LogError("Audio mixer '" + name() + "': the parent '" + g.parent + "' of group '" + g.name +
                            "' is not a group before it; the group hangs under the master");
        }
      }
      auto group = std::make_shared<AudioMixerGroup>(g.name, std::move(parent), g.volume);
      groups_.push_back(group);
      // The volume is read back from the group, so ClearFloat restores the clamped value.
      if (!g.volumeParameter.empty()) parameters_.push_back({g.volumeParameter, group, group->volume()});
    }
    // masterGroup takes front(), so an empty setup still needs one group.
    if (groups_.empty()) groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr, 0.0f));
  });
}

const AudioMixer::Parameter* AudioMixer::FindParameter(const std::string& name) const {
  Build();
  // The first of two equal names wins. The pointer stays valid because parameters_ never grows
  // after Build.
  for (auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  const Parameter* p = FindParameter(name);
  if (!p) return false;
  p->group->SetVolume(value);
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  const Parameter* p = FindParameter(name);
  if (!p) return false;
  value = p->group->volume();
  return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
  const Parameter* p = FindParameter(name);
  if (!p) return false;
  p->group->SetVolume(p->authored);
  return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
  Build();
  for (auto& g : groups_)
    if (g->name() == name) return g;
  return nullptr;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::masterGroup() const {
  Build();
  return groups_.front();
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::groups() const {
  Build();
  return groups_;
}

}  // namespace platform::audio
