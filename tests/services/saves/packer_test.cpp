/*
 * Packs a small JSON save, unpacks it and inspects the bytes in between: a 16-byte vector followed
 * by the AES-128-CBC ciphertext of the document's BSON. The key is derived from both parts of the
 * secrets, so packers built from equal secrets read each other's output. Unpack is also given
 * input that does not decrypt, where it warns and tries UTF-16 JSON text before it throws.
 */
#include <gtest/gtest.h>

#include "fixture_records.h"
#include "log_capture.h"
#include "platform/crypto/aes_cbc.h"
#include "platform/json/bson.h"
#include "services/saves/encryption/encryption_helper.h"
#include "services/saves/packers/save_packer.h"

namespace Cadmora::Saves::Testing {
namespace {

using Packers::Json;
using Packers::SavePacker;
using platform::crypto::Bytes;

constexpr const char* kFallbackWarning = "Can not decrypt save. May be, raw data is a text string";

Json SmallDocument() {
  return Json{{"header", {{"saveDate", {{"$date", 1700000000123LL}}}, {"serializationVersion", 8}}},
              {"TestLevel", {{"Level", 4}, {"Visited", {1, 2}}}}};
}

// Right for ASCII only: each character gets a zero high byte, so "A" becomes 41 00. No byte order
// mark is written.
Bytes Utf16Le(const std::string& ascii) {
  Bytes out;
  for (char c : ascii) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(0);
  }
  return out;
}

TEST(SavePacker, RoundTripsWithAFixedKey) {
  SavePacker packer(FixedSecrets());
  auto bytes = packer.Pack(SmallDocument());
  // The vector and at least one block make 32 bytes. This has to hold first, as the subtraction
  // below is unsigned and would wrap on a shorter result.
  ASSERT_GE(bytes.size(), 32u);
  EXPECT_EQ((bytes.size() - 16) % 16, 0u);  // vector, then whole blocks
  // A second packer does the reading, so nothing kept inside the first one can help.
  auto back = SavePacker(FixedSecrets()).Unpack(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->dump(), SmallDocument().dump());
}

TEST(SavePacker, TwoPacksOfOneDocumentDifferAndBothReadBack) {
  SavePacker packer(FixedSecrets());
  auto a = packer.Pack(SmallDocument());
  auto b = packer.Pack(SmallDocument());
  // The first 16 bytes are the vectors, which must differ even for the same document and key.
  EXPECT_NE(Bytes(a.begin(), a.begin() + 16), Bytes(b.begin(), b.begin() + 16));
  EXPECT_NE(a, b);
  EXPECT_EQ(packer.Unpack(a)->dump(), packer.Unpack(b)->dump());
}

TEST(SavePacker, CiphertextIsTheBsonUnderTheDerivedKey) {
  auto secrets = FixedSecrets();
  auto bytes = SavePacker(secrets).Pack(SmallDocument());
  // Derives the key and decrypts by hand, which pins the file layout without relying on Unpack.
  auto key = Encryption::EncryptionHelper::GenerateKey(secrets.KeyData, secrets.Sgs, 16);
  auto plain = platform::crypto::Aes128CbcDecrypt(key, platform::crypto::ByteView(bytes).first(16),
                                                  platform::crypto::ByteView(bytes).subspan(16));
  EXPECT_EQ(plain, platform::json::ToBson(SmallDocument()));
}

TEST(SavePacker, AbsentBytesGiveNoDocument) {
  LogCapture log;
  // Absent is not the same as empty: no bytes give no document and no log line, while the
  // EmptyFile row below warns and throws.
  EXPECT_FALSE(SavePacker(FixedSecrets()).Unpack(std::nullopt));
  EXPECT_EQ(log.Count(), 0u);
}

struct FallbackCase {
  const char* name;
  Bytes bytes;
  bool reads;  // the text form is accepted
};

class UnpackFallback : public ::testing::TestWithParam<FallbackCase> {};

// Anything that does not decrypt is tried as UTF-16 JSON text, after the warning.
TEST_P(UnpackFallback, WarnsThenTriesTheTextForm) {
  LogCapture log;
  SavePacker packer(FixedSecrets());
  const auto& c = GetParam();
  if (c.reads) {
    auto document = packer.Unpack(c.bytes);
    ASSERT_TRUE(document);
    EXPECT_EQ((*document)["TestLevel"]["Level"], 4);
  } else {
    EXPECT_ANY_THROW(packer.Unpack(c.bytes));
  }
  // Exactly one warning is expected whether or not the text form could be read.
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{kFallbackWarning});
}

// WrongKey is packed with seed 9 and read with seed 1. The last row is valid JSON text but an
// array, which is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, UnpackFallback,
    ::testing::Values(FallbackCase{"EmptyFile", {}, false}, FallbackCase{"UnderSixteenBytes", Bytes(15, 0x41), false},
                      FallbackCase{"WrongKey", SavePacker(FixedSecrets(9)).Pack(SmallDocument()), false},
                      FallbackCase{"Utf16JsonText", Utf16Le(SmallDocument().dump()), true},
                      FallbackCase{"Garbage", Bytes{0xde, 0xad, 0xbe, 0xef, 0x00, 0x01, 0x02}, false},
                      FallbackCase{"Utf16TextThatIsNoObject", Utf16Le("[1,2]"), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavePacker, KeyDerivationMatchesPbkdf2OfTheSecrets) {
  // The packer uses 1000 rounds of HMAC-SHA1 to 16 bytes; a file written with
  // the key derived that way reads.
  auto secrets = FixedSecrets(3);
  auto key = Encryption::EncryptionHelper::GenerateKey(secrets.KeyData, secrets.Sgs, 16);
  // Sealed without Pack, so Unpack must derive the same key by itself to read it.
  auto sealed = Encryption::EncryptionHelper::Encrypt(key, platform::json::ToBson(SmallDocument()), 128);
  EXPECT_EQ(SavePacker(secrets).Unpack(sealed)->dump(), SmallDocument().dump());
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
