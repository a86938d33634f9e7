#pragma once
// The packer's password (KeyData, 32 bytes) and salt (Sgs, 8 bytes). They are
// settings, never literals in the source: the shipped pair is the settings asset
// "Settings/SaveSecrets" ({"keyData": 64 hex digits, "sgs": 16 hex digits}), and
// a deployment overrides it, first match wins:
//   1. the environment: VANTRELS_SAVE_KEY_DATA and VANTRELS_SAVE_SGS (hex, both);
//   2. "SaveSecrets.json" in the persistent data folder (the asset's shape);
//   3. the shipped asset.
// A missing or malformed setting is a SaveSecretsError naming its source: a save
// written with a guessed key could never be read again, so there is no default.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/crypto/bytes.h"

namespace Cadmora::Saves::Encryption {

class SaveSecretsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SaveSecrets {
  static constexpr std::size_t kKeyDataSize = 32;
  static constexpr std::size_t kSgsSize = 8;
  platform::crypto::Bytes KeyData;
  platform::crypto::Bytes Sgs;
};

inline constexpr const char* kSaveSecretsAsset = "Settings/SaveSecrets";
inline constexpr const char* kSaveSecretsDataFile = "SaveSecrets.json";
inline constexpr const char* kKeyDataVariable = "VANTRELS_SAVE_KEY_DATA";
inline constexpr const char* kSgsVariable = "VANTRELS_SAVE_SGS";

// Parses {"keyData", "sgs"} text; `source` names it in errors.
SaveSecrets ParseSaveSecrets(const std::string& jsonText, const std::string& source);

struct SaveSecretsSources {
  std::function<std::optional<std::string>(const char*)> environment;
  std::filesystem::path dataFolder;
  std::optional<std::string> shippedAsset;  // the asset's text, when it exists
};
SaveSecrets ResolveSaveSecrets(const SaveSecretsSources& sources);

// From the process environment, the persistent data folder and the built-in resources.
SaveSecrets LoadSaveSecrets();

}  // namespace Cadmora::Saves::Encryption
