// Where the save module's settings come from: the built-in resources, the
// persistent data folder and the process environment.
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/resources.h"
#include "services/saves/data/serialization.h"
#include "services/saves/encryption/save_secrets.h"

namespace Cadmora::Saves {

namespace Data {

std::shared_ptr<SerializationVersion> LoadSerializationVersion() {
  return platform::Resources::Load<SerializationVersion>(kSerializationVersionPath);
}

}  // namespace Data

namespace Encryption {

SaveSecrets LoadSaveSecrets() {
  SaveSecretsSources sources;
  sources.environment = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  };
  sources.dataFolder = platform::PersistentDataPath();
  if (auto asset = platform::Resources::LoadText(kSaveSecretsAsset)) sources.shippedAsset = asset->text();
  try {
    return ResolveSaveSecrets(sources);
  } catch (const SaveSecretsError& e) {
    platform::Debug::LogError(e.what());
    throw;
  }
}

}  // namespace Encryption
}  // namespace Cadmora::Saves
