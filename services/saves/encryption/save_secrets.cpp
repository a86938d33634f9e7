/*
 * Takes the key data and salt from the first source that has them and decodes both from hex into
 * buffers of fixed size. ResolveSaveSecrets picks the source, the two JSON sources go through
 * ParseSaveSecrets, and the values of either form end in ParseHex. A source that is found but
 * malformed throws instead of falling through to the next, so a broken override cannot silently
 * select another key.
 */
#include "services/saves/encryption/save_secrets.h"
#include "platform/json/json_text.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Cadmora::Saves::Encryption {
namespace {

platform::crypto::Bytes ParseHex(const std::string& text, std::size_t size, const std::string& what,
                                 const std::string& source) {
  // The message gives the setting, its source and the expected length, but not the rejected text,
  // which may be most of a real secret.
  auto fail = [&] {
    return SaveSecretsError("save secrets from " + source + ": \"" + what + "\" must be " + std::to_string(size * 2) +
                            " hexadecimal digits (" + std::to_string(size) + " bytes)");
  };
  // Checked before decoding, so that the loop can take digits in pairs without running past the
  // end: 32 bytes need exactly 64 characters.
  if (text.size() != size * 2) throw fail();
  platform::crypto::Bytes out;
  out.reserve(size);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    auto digit = [&](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      throw fail();
    };
    // The first digit is the high half of the byte: "a7" gives 10 * 16 + 7 = 167.
    out.push_back(static_cast<std::uint8_t>(digit(text[i]) * 16 + digit(text[i + 1])));
  }
  return out;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened counts as absent and lets the search go on. An empty file still
  // counts as found.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

SaveSecrets ParseSaveSecrets(const std::string& jsonText, const std::string& source) {
  platform::json::Json json;
  try {
    json = platform::json::ParseJsonText(jsonText);
  } catch (const std::exception&) {
    json = nullptr;  // reported below as not an object, naming the source
  }
  if (!json.is_object()) throw SaveSecretsError("save secrets from " + source + ": not a JSON object");
  auto text = [&](const char* member) {
    auto it = json.find(member);
    if (it == json.end() || !it->is_string())
      throw SaveSecretsError("save secrets from " + source + ": the text member \"" + member + "\" is missing");
    return it->get<std::string>();
  };
  return SaveSecrets{ParseHex(text("keyData"), SaveSecrets::kKeyDataSize, "keyData", source),
                     ParseHex(text("sgs"), SaveSecrets::kSgsSize, "sgs", source)};
}

SaveSecrets ResolveSaveSecrets(const SaveSecretsSources& sources) {
  auto keyData = sources.environment ? sources.environment(kKeyDataVariable) : std::nullopt;
  auto sgs = sources.environment ? sources.environment(kSgsVariable) : std::nullopt;
  // One variable alone is an error, since filling the other half from a different source would mix
  // two pairs into a key that belongs to neither.
  if (keyData || sgs) {
    if (!keyData || !sgs)
      throw SaveSecretsError(std::string("save secrets from the environment: set both ") + kKeyDataVariable + " and " +
                             kSgsVariable);
    const std::string source = "the environment";
    return SaveSecrets{ParseHex(*keyData, SaveSecrets::kKeyDataSize, kKeyDataVariable, source),
                       ParseHex(*sgs, SaveSecrets::kSgsSize, kSgsVariable, source)};
  }
  // An empty folder skips this source. Joining it with the file name would give a relative path,
  // looked up in the working directory.
  if (!sources.dataFolder.empty()) {
    auto path = sources.dataFolder / kSaveSecretsDataFile;
    if (auto text = ReadFile(path)) return ParseSaveSecrets(*text, path.string());
  }
  if (sources.shippedAsset)
    return ParseSaveSecrets(*sources.shippedAsset, std::string("the asset ") + kSaveSecretsAsset);
  throw SaveSecretsError(std::string("save secrets are missing: no environment override, no ") + kSaveSecretsDataFile +
                         " in the data folder and no asset " + kSaveSecretsAsset);
}

}  // namespace Cadmora::Saves::Encryption
