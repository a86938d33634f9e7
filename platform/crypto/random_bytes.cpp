/*
 * Fills a new buffer from OpenSSL's RAND_bytes, throwing CryptoError when the source fails.
 */
#include "platform/crypto/random_bytes.h"

#include <climits>

#include <openssl/rand.h>

namespace platform::crypto {

Bytes RandomBytes(std::size_t count) {
  Bytes out(count);
  if (count == 0) return out;
  // RAND_bytes takes an int, so the range is checked before the cast.
  if (count > static_cast<std::size_t>(INT_MAX)) throw CryptoError("RandomBytes: count too large");
  if (RAND_bytes(out.data(), static_cast<int>(count)) != 1) throw CryptoError("RandomBytes: the random source failed");
  return out;
}

}  // namespace platform::crypto
