/*
 * Packing chains JSON to BSON to ciphertext, and unpacking runs the chain backwards with the same
 * key. When that fails, the raw bytes get a second reading as UTF-16 text.
 */
#include "services/saves/packers/save_packer.h"

#include "platform/core/log.h"
#include "platform/json/bson.h"
#include "platform/json/json_text.h"
#include "platform/json/utf16.h"
#include "services/saves/encryption/encryption_helper.h"

namespace Cadmora::Saves::Packers {

using Encryption::EncryptionHelper;

// 128 bits / 8 gives a 16-byte key.
SavePacker::SavePacker(const Encryption::SaveSecrets& secrets)
    : key_(EncryptionHelper::GenerateKey(secrets.KeyData, secrets.Sgs, encKeySize / 8)) {}

SavePacker::SavePacker() : SavePacker(Encryption::LoadSaveSecrets()) {}

Bytes SavePacker::Pack(const Json& document) {
  return EncryptionHelper::Encrypt(key_, platform::json::ToBson(document), encKeySize);
}

std::optional<Json> SavePacker::Unpack(const std::optional<Bytes>& bytes) {
  if (!bytes) return std::nullopt;
  try {
    // A BSON error lands in the same handler as a failed decryption, since decryption can succeed
    // and still yield bytes that are no document.
    return platform::json::FromBson(EncryptionHelper::Decrypt(key_, *bytes, encKeySize));
  } catch (const std::exception&) {
    // The system never writes the text form; it only accepts it, for saves made by hand.
    platform::Debug::LogWarning("Can not decrypt save. May be, raw data is a text string");
  }
  Json document = platform::json::ParseJsonText(platform::json::DecodeUtf16Le(*bytes));
  // An array or a bare number is valid JSON too.
  if (!document.is_object()) throw std::runtime_error("the save text is not a JSON object");
  return document;
}

}  // namespace Cadmora::Saves::Packers
