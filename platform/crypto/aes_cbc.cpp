/*
 * Encrypts and decrypts whole buffers with AES-128 in CBC mode through OpenSSL's EVP interface.
 * Both directions share one routine that checks sizes, sets up a context, feeds the input and
 * finishes the last block. A failing cipher call throws CryptoError, and the owning pointer frees
 * the context on that path too.
 */
#include "platform/crypto/aes_cbc.h"

#include <climits>
#include <memory>

#include <openssl/evp.h>

namespace platform::crypto {
namespace {

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

void CheckKeyAndIv(ByteView key, ByteView iv) {
  if (key.size() != kAes128KeySize) throw CryptoError("AES-128: the key must be 16 bytes");
  if (iv.size() != kAesBlockSize) throw CryptoError("AES-128: the initialisation vector must be 16 bytes");
}

Bytes Run(bool encrypt, ByteView key, ByteView iv, ByteView input) {
  CheckKeyAndIv(key, iv);
  // EVP takes int lengths; the margin leaves room for the padding block within that range.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - kAesBlockSize) throw CryptoError("AES-128: input too large");
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) throw CryptoError("AES-128: cannot create a cipher context");
  if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    throw CryptoError("AES-128: cannot initialise the cipher");
  EVP_CIPHER_CTX_set_padding(context.get(), 1);  // PKCS #7

  // Padding adds 1 to 16 bytes when encrypting: 5 bytes become 16, and 16 become 32, so one extra
  // block is enough.
  Bytes out(input.size() + kAesBlockSize);
  int written = 0;
  // Empty input skips the update, and encrypting it still gives one full block of padding.
  if (!input.empty() &&
      EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw CryptoError("AES-128: cipher update failed");
  int last = 0;
  if (EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1)
    throw CryptoError(encrypt ? "AES-128: cannot finish the last block"
                              : "AES-128: bad padding (wrong key or damaged data)");
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

}  // namespace

Bytes Aes128CbcEncrypt(ByteView key, ByteView iv, ByteView plaintext) { return Run(true, key, iv, plaintext); }

Bytes Aes128CbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext) {
  // Padded ciphertext is at least one block long, so an empty one can't be valid.
  if (ciphertext.empty() || ciphertext.size() % kAesBlockSize != 0)
    throw CryptoError("AES-128: the ciphertext is not a positive whole number of blocks");
  return Run(false, key, iv, ciphertext);
}

}  // namespace platform::crypto
