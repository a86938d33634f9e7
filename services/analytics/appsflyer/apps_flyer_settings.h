#pragma once
// AppsFlyerSettings: the attribution service's settings asset. The developer key
// comes with the asset (a deployment puts its own there), never with the code,
// and is never written to the log.
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/reflect/reflector.h"

namespace Cadmora::Analytics {

class AppsFlyerSettings : public platform::Object {
 public:
  // At the top of the built-in resources, not under "Settings/".
  static constexpr const char* Path = "AppsFlyerSettings";

  bool IsDebugLog = false;            // turns on the client's own debug logging
  std::string AppsFlyerDeveloperKey;  // the service account's developer key
  std::string IosAppId;               // iOS ID is equal to AppStore app ID

  void Reflect(platform::reflect::Reflector& r) override;

  // The asset, or null when it is missing (or unreadable, which is logged).
  static std::shared_ptr<AppsFlyerSettings> Load();
  static std::string GetLocationPath() { return Path; }
  // Whether the developer key is set.
  bool Validate() const { return !AppsFlyerDeveloperKey.empty(); }
};

}  // namespace Cadmora::Analytics
