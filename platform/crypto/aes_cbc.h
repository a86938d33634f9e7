#pragma once
// AES-128 in CBC mode with PKCS #7 padding, on OpenSSL's EVP interface. The
// initialisation vector is the caller's: the save file stores it in plain in
// front of the ciphertext, so the primitive neither makes nor prepends one.
#include "platform/crypto/bytes.h"

namespace platform::crypto {

inline constexpr std::size_t kAesBlockSize = 16;
inline constexpr std::size_t kAes128KeySize = 16;

// Always at least one block: a whole-block plaintext gains a full padding block.
Bytes Aes128CbcEncrypt(ByteView key, ByteView iv, ByteView plaintext);

// Throws CryptoError when the ciphertext is empty or not whole blocks, or when
// the padding is wrong (almost always: a wrong key).
Bytes Aes128CbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext);

}  // namespace platform::crypto
