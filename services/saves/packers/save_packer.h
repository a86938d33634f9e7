#pragma once
// ISavePacker / SavePacker: a save document to the bytes of "save.dat" and back.
// Bytes = 16-byte initialisation vector + AES-128-CBC of one BSON document.
// The key is derived once, when the packer is made (1000 PBKDF2 rounds are far
// too slow to pay per save); packing and unpacking may run on any thread.
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/crypto/bytes.h"
#include "services/saves/encryption/save_secrets.h"

namespace Cadmora::Saves::Packers {

using Json = nlohmann::ordered_json;
using platform::crypto::Bytes;

class ISavePacker {
 public:
  virtual ~ISavePacker() = default;
  virtual Bytes Pack(const Json& document) = 0;
  // Absent bytes give an absent document; throws when neither the encrypted nor
  // the UTF-16 text form can be read.
  virtual std::optional<Json> Unpack(const std::optional<Bytes>& bytes) = 0;
};

class SavePacker : public ISavePacker {
 public:
  static constexpr int encKeySize = 128;

  explicit SavePacker(const Encryption::SaveSecrets& secrets);
  // With the deployment's secrets (LoadSaveSecrets); throws SaveSecretsError.
  SavePacker();

  Bytes Pack(const Json& document) override;
  std::optional<Json> Unpack(const std::optional<Bytes>& bytes) override;

 private:
  Bytes key_;
};

}  // namespace Cadmora::Saves::Packers
