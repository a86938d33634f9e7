#pragma once
// AdDisabler: the saved switch that turns adverts off (the "no ads" state). It
// only follows the save: the flag is false until a save is applied, and nothing
// at run time changes it.
#include <memory>

#include "services/advertising/disabling/ad_disable_save_data.h"
#include "services/saves/general/saveable_component.h"

namespace Cadmora::Advertising {

class IAdDisabler {
 public:
  virtual ~IAdDisabler() = default;
  virtual bool ShouldDisableAds() const = 0;
};

class AdDisabler : public Saves::SaveableComponent<AdDisableSaveData>, public IAdDisabler {
 public:
  bool ShouldDisableAds() const override { return shouldDisableAds_; }

  std::shared_ptr<AdDisableSaveData> Serialize() override;
  void Deserialize(std::shared_ptr<AdDisableSaveData> save, Saves::UtcDateTime lastSaveTime) override;

 private:
  bool shouldDisableAds_ = false;
};

}  // namespace Cadmora::Advertising
