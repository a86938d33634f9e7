/*
 * Checks key derivation, AES-128 in CBC mode and the random byte source against published vectors,
 * round trips and bad input. Vectors are written as hex: FromHex turns them into bytes for the
 * call, and ToHex turns results back into text for comparison. Rejected input is expected to
 * surface as CryptoError.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/crypto/aes_cbc.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/crypto/random_bytes.h"

namespace platform::crypto {
namespace {

// Reads two digits at a time, so a last odd digit is dropped: "abc" gives the single byte 0xab.
Bytes FromHex(std::string_view hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// Writes the high four bits first and keeps leading zeros, so 0x0c becomes "0c" and the text is
// twice as long as the input.
std::string ToHex(ByteView bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The length counts bytes, so the expected text has twice as many digits: 40 for 20 bytes.
struct Pbkdf2Case {
  std::string password;
  std::string salt;
  int iterations;
  size_t length;
  std::string expected;
};

class Pbkdf2Vectors : public ::testing::TestWithParam<Pbkdf2Case> {};

// RFC 6070 test vectors for PBKDF2-HMAC-SHA1.
TEST_P(Pbkdf2Vectors, MatchesPublishedVector) {
  const auto& c = GetParam();
  EXPECT_EQ(ToHex(Pbkdf2HmacSha1(AsBytes(c.password), AsBytes(c.salt), c.iterations, c.length)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc6070, Pbkdf2Vectors,
    ::testing::Values(Pbkdf2Case{"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
                      Pbkdf2Case{"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
                      Pbkdf2Case{"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
                      // A shorter output is the prefix of the longer one.
                      Pbkdf2Case{"password", "salt", 2, 16, "eaf6063066eac373e8e9208159e7c5bf"}));

TEST(Pbkdf2, RejectsNonPositiveIterations) {
  EXPECT_THROW(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 0, 16), CryptoError);
}

// NIST SP 800-38A, F.2.1 (CBC-AES128.Encrypt), first block.
TEST(Aes128Cbc, FirstBlockMatchesNistVector) {
  auto key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
  auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
  auto plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  auto cipher = Aes128CbcEncrypt(key, iv, plain);
  ASSERT_EQ(cipher.size(), 32u);  // a whole block of plaintext gains a padding block
  EXPECT_EQ(ToHex(ByteView(cipher).first(16)), "7649abac8119b246cee98e9b12e9197d");
  EXPECT_EQ(Aes128CbcDecrypt(key, iv, cipher), plain);
}

TEST(Aes128Cbc, PaddingRoundTripsEveryLengthAroundABlock) {
  Bytes key(16, 7), iv(16, 9);
  for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
    Bytes plain(length);
    // The product wraps at 256, so i = 9 gives 279 - 256 = 23.
    for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 31);
    auto cipher = Aes128CbcEncrypt(key, iv, plain);
    // Padding adds 1 to 16 bytes and is never left out: 15 bytes become 16, 16 become 32, and
    // empty input still gives one block.
    EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
    EXPECT_EQ(Aes128CbcDecrypt(key, iv, cipher), plain) << length;
  }
}

TEST(Aes128Cbc, DecryptRejectsBadInput) {
  Bytes key(16, 1), iv(16, 2);
  auto cipher = Aes128CbcEncrypt(key, iv, AsBytes("some plaintext"));
  // Ciphertext must be a positive number of whole blocks, so both empty input and 15 bytes are
  // refused.
  EXPECT_THROW(Aes128CbcDecrypt(key, iv, Bytes{}), CryptoError);
  EXPECT_THROW(Aes128CbcDecrypt(key, iv, Bytes(15, 0)), CryptoError);
  // The inputs are fixed, so the result repeats on every run; other values could by chance decrypt
  // to well-formed padding.
  EXPECT_THROW(Aes128CbcDecrypt(Bytes(16, 3), iv, cipher), CryptoError);  // wrong key breaks the padding
  EXPECT_THROW(Aes128CbcEncrypt(Bytes(15, 0), iv, cipher), CryptoError);
  EXPECT_THROW(Aes128CbcEncrypt(key, Bytes(8, 0), cipher), CryptoError);
}

TEST(RandomBytes, GivesTheCountAndDiffersBetweenCalls) {
  // Zero is a valid count and gives an empty result, not an error.
  EXPECT_TRUE(RandomBytes(0).empty());
  auto a = RandomBytes(16), b = RandomBytes(16);
  EXPECT_EQ(a.size(), 16u);
  EXPECT_NE(a, b);  // 2^-128 chance of a false failure
}

}  // namespace
}  // namespace platform::crypto
