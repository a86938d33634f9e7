#pragma once
// The blister settings asset: the blood particles and the stuck-item templates of
// the creature guns, loaded from "Settings/BlisterSettingsData".
#include <memory>
#include <vector>

#include "framework/utils/inspector_settings.h"
#include "platform/core/object.h"
#include "platform/render/particle_system.h"

namespace NorwickGames::Vantrels {
class Blister;
class NeedleHolder;
}  // namespace NorwickGames::Vantrels

namespace NorwickGames::Brisbolt::Settings {

class BlisterSettingsData : public platform::Object {
 public:
  std::vector<std::shared_ptr<platform::render::ParticleSystem>> bloodSplash;
  std::vector<std::shared_ptr<platform::render::ParticleSystem>> bloodDripping;
  std::shared_ptr<Vantrels::Blister> blister;
  std::shared_ptr<Vantrels::NeedleHolder> needleHolder;
  std::shared_ptr<Vantrels::NeedleHolder> fishSwordHolder;

  void Reflect(platform::reflect::Reflector& r) override;
};

class BlisterSettings : public Cadmora::Utils::InspectorSettings<BlisterSettingsData> {};

}  // namespace NorwickGames::Brisbolt::Settings
