#pragma once
// InterstitialConfig: filled at start-up from the configuration text
// "interstitial", for example
//   {"InterstitialsEnabled": true, "LevelToShowAd": 3, "GlobalTimeCapping": 30,
//    "SpecificCappings": [{"PlacementsGroup": ["Level_Complete", "Level_Fail"], "TimeCapping": 60}]}
// Until it is filled, General holds nothing; readers treat that as "no interstitials".
#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/reflector.h"
#include "services/configs/fill/config_property.h"

namespace Cadmora::Advertising {

// Capped for every placement of the group while any of them was shown less than
// TimeCapping seconds ago.
struct PlacementsCappingSetup : platform::reflect::Reflectable {
  std::vector<std::string> PlacementsGroup;
  float TimeCapping = 0;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("PlacementsGroup", PlacementsGroup);
    r.Field("TimeCapping", TimeCapping);
  }
};

struct GeneralInterstitialConfig : platform::reflect::Reflectable {
  bool InterstitialsEnabled = true;
  int LevelToShowAd = 0;        // read by the game's interstitial commands only
  float GlobalTimeCapping = 0;  // seconds since the newest show of any kind
  std::vector<PlacementsCappingSetup> SpecificCappings;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("InterstitialsEnabled", InterstitialsEnabled);
    r.Field("LevelToShowAd", LevelToShowAd);
    r.Field("GlobalTimeCapping", GlobalTimeCapping);
    r.Field("SpecificCappings", SpecificCappings);
  }
};

class InterstitialConfig : public Cadmora::Configs::AutoConfigurable {
 public:
  static constexpr const char* Key = "interstitial";

  std::optional<GeneralInterstitialConfig> General;

  void DeclareConfigProperties(Cadmora::Configs::ConfigProperties& properties) override {
    properties.Json("General", General, {.Key = Key});
  }
};

}  // namespace Cadmora::Advertising
