#include "services/configs/cache/version_provider.h"

#include "platform/core/application.h"
#include "platform/core/player_prefs.h"

namespace Cadmora::Configs {

void VersionProvider::Initialize() {
  const std::string running = appVersion_.value_or(platform::Application::version());
  currentVersion_ = Parse(running);
  isNewVersion_ = !platform::PlayerPrefs::HasKey(Key) ||
                  currentVersion_.CompareTo(Parse(platform::PlayerPrefs::GetString(Key))) > 0;
  // A plain key: the version is the engine's preference, not a "local:" value.
  platform::PlayerPrefs::SetString(Key, running);
}

}  // namespace Cadmora::Configs
