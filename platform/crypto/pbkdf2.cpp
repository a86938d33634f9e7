/*
 * Derives a key with OpenSSL's PKCS5_PBKDF2_HMAC, checking the sizes first and turning any failure
 * into a CryptoError.
 */
#include "platform/crypto/pbkdf2.h"

#include <climits>

#include <openssl/evp.h>

namespace platform::crypto {

Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
  if (iterations <= 0) throw CryptoError("PBKDF2: the iteration count must be positive");
  // OpenSSL takes these lengths as int, so a larger size would be mangled by the casts below.
  if (password.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX)
    throw CryptoError("PBKDF2: input too large");
  Bytes key(length);
  // A zero-length key is answered here, after the checks, so a bad iteration count still throws.
  if (length == 0) return key;
  // OpenSSL reads the password as chars; an empty span may have a null data pointer.
  static const std::uint8_t kEmpty = 0;
  const auto* pass = password.empty() ? &kEmpty : password.data();
  const auto* saltData = salt.empty() ? &kEmpty : salt.data();
  if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(pass), static_cast<int>(password.size()), saltData,
                        static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                        key.data()) != 1)
    throw CryptoError("PBKDF2: derivation failed");
  return key;
}

}  // namespace platform::crypto
