#pragma once
// EncryptionHelper: the save file's cipher. A sealed buffer is the 16-byte
// initialisation vector, fresh for every call and stored in plain, followed by
// the AES-CBC ciphertext of the plaintext with PKCS #7 padding.
//
// The engine this replaces worked on streams; whole buffers are what the packer
// has (one BSON document in memory), so the stream layer is left out.
#include <cstddef>

#include "platform/crypto/bytes.h"

namespace Cadmora::Saves::Encryption {

using platform::crypto::Bytes;
using platform::crypto::ByteView;

class EncryptionHelper {
 public:
  static constexpr int kIterations = 1000;

  // PBKDF2 over HMAC-SHA1, 1000 iterations, the first sizeBytes bytes.
  static Bytes GenerateKey(ByteView password, ByteView salt, std::size_t sizeBytes);
  // keySize in bits; only 128 is supported.
  static Bytes Encrypt(ByteView key, ByteView plaintext, int keySize);
  // Throws platform::crypto::CryptoError when the data is shorter than a vector
  // and one block, not whole blocks, or was sealed with another key.
  static Bytes Decrypt(ByteView key, ByteView sealed, int keySize);
};

}  // namespace Cadmora::Saves::Encryption
