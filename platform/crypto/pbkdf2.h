#pragma once
// PBKDF2 (RFC 2898) over HMAC-SHA1: the key derivation of the save file.
#include <cstddef>

#include "platform/crypto/bytes.h"

namespace platform::crypto {

// The first `length` bytes of the derived key. Throws CryptoError for a
// non-positive iteration count.
Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);

}  // namespace platform::crypto
