/*
 * Derives a key from a password and salt, and seals or opens whole buffers with AES-128 in CBC
 * mode. Encrypt puts the random vector in front of the ciphertext and Decrypt splits the buffer at
 * the same offset, so the two must change together.
 */
#include "services/saves/encryption/encryption_helper.h"

#include "platform/crypto/aes_cbc.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/crypto/random_bytes.h"

namespace Cadmora::Saves::Encryption {
namespace {

using platform::crypto::CryptoError;
using platform::crypto::kAesBlockSize;

// Both the declared size and the real length must agree: a 16-byte key gives 16 * 8 = 128.
void CheckKeySize(ByteView key, int keySize) {
  if (keySize != 128 || key.size() * 8 != 128u) throw CryptoError("EncryptionHelper: only 128-bit keys are supported");
}

}  // namespace

Bytes EncryptionHelper::GenerateKey(ByteView password, ByteView salt, std::size_t sizeBytes) {
  return platform::crypto::Pbkdf2HmacSha1(password, salt, kIterations, sizeBytes);
}

Bytes EncryptionHelper::Encrypt(ByteView key, ByteView plaintext, int keySize) {
  CheckKeySize(key, keySize);
  Bytes sealed = platform::crypto::RandomBytes(kAesBlockSize);
  Bytes cipher = platform::crypto::Aes128CbcEncrypt(key, sealed, plaintext);
  sealed.insert(sealed.end(), cipher.begin(), cipher.end());
  return sealed;
}

Bytes EncryptionHelper::Decrypt(ByteView key, ByteView sealed, int keySize) {
  CheckKeySize(key, keySize);
  // The shortest sealed buffer is 32 bytes, because padding gives even an empty plaintext one full
  // block after the vector.
  if (sealed.size() < 2 * kAesBlockSize) throw CryptoError("EncryptionHelper: the data is too short to be a save");
  return platform::crypto::Aes128CbcDecrypt(key, sealed.first(kAesBlockSize), sealed.subspan(kAesBlockSize));
}

}  // namespace Cadmora::Saves::Encryption
