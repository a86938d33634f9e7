/*
 * Fixes the stored form of a save and how it reads back. ToJson builds the document, which becomes
 * BSON and is then encrypted by the packer. One test compares the decrypted bytes with a BSON
 * document built by hand, so a change in member order, number width or date encoding breaks it.
 * Others give documents straight to FromJson, to cover missing, unknown, reordered and wrongly
 * typed members.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "bson_builder.h"
#include "fixture_records.h"
#include "log_capture.h"
#include "platform/crypto/aes_cbc.h"
#include "platform/json/bson.h"
#include "services/saves/encryption/encryption_helper.h"
#include "services/saves/packers/save_packer.h"
#include "services/saves/parsers/save_parser.h"

namespace Cadmora::Saves::Testing {
namespace {

using Data::SaveModel;
using Data::SerializationHeader;
using Parsers::Json;
using platform::json::FromUnixMilliseconds;

// The same instant as 2023-11-14T22:13:20.123Z, the text form read in a later test; the 123 ms at
// the end show that milliseconds survive.
constexpr int64_t kSavedAt = 1700000000123LL;

SaveModel FixtureModel() {
  // 0.456789 ms past kSavedAt: the file keeps whole milliseconds.
  SaveModel model(SerializationHeader(FromUnixMilliseconds(kSavedAt) + std::chrono::microseconds(456), 8));
  auto level = std::make_shared<LevelSave>();
  level->Level = 4;
  level->Visited = {2, 3};
  model.Components.push_back(level);
  model.Components.push_back(std::make_shared<NamelessSave>());  // no name: skipped
  model.Components.push_back(std::make_shared<PurseSave>());     // note is null: left out
  return model;
}

TEST(SaveDocument, PlaintextIsExactlyThisBson) {
  auto secrets = FixedSecrets();
  Parsers::SaveParser parser;
  auto bytes = Packers::SavePacker(secrets).Pack(parser.ToJson(FixtureModel()));

  auto key = Encryption::EncryptionHelper::GenerateKey(secrets.KeyData, secrets.Sgs, 16);
  // The packed bytes are a 16-byte initialization vector followed by the ciphertext, so they are
  // split at 16. Decrypting here without Unpack keeps a mistake made alike in Pack and Unpack from
  // cancelling itself out.
  auto plain = platform::crypto::Aes128CbcDecrypt(key, platform::crypto::ByteView(bytes).first(16),
                                                  platform::crypto::ByteView(bytes).subspan(16));

  // BSON keeps members in sequence, so order counts: the header first, then the components in the
  // order they were added. An array is stored as a document whose keys are "0", "1" and so on.
  auto expected =
      BsonBuilder()
          .Document("header", BsonBuilder().Date("saveDate", kSavedAt).Int32("serializationVersion", 8))
          .Document("TestLevel",
                    BsonBuilder().Int32("Level", 4).Array("Visited", BsonBuilder().Int32("0", 2).Int32("1", 3)))
          .Document("TestPurse", BsonBuilder()
                                     .String("currency", "Coins")
                                     .Double("amount", 100.0)
                                     .Int32("count", 3)
                                     .String("kind", "Gold"))
          .Build();
  EXPECT_EQ(plain, expected);
}

TEST(SaveDocument, ReadsBackWithTheTimeTruncatedToMilliseconds) {
  Parsers::SaveParser parser;
  auto document = platform::json::FromBson(platform::json::ToBson(parser.ToJson(FixtureModel())));
  auto model = parser.FromJson(document);
  ASSERT_TRUE(model);
  // The extra microseconds are cut off, because a BSON date counts whole milliseconds.
  EXPECT_EQ(model->TimeStamp(), FromUnixMilliseconds(kSavedAt));
  EXPECT_EQ(model->Header.Version, 8);
  // Three components went in, but the nameless one never reached the document.
  ASSERT_EQ(model->Components.size(), 2u);
  EXPECT_EQ(model->Get<LevelSave>()->Visited, (std::vector<int>{2, 3}));
  EXPECT_EQ(model->Get<PurseSave>()->kind, Metal::Gold);
  EXPECT_FALSE(model->Get<PurseSave>()->note);
}

TEST(SaveDocument, ReadingIgnoresOrderAndUnknownMembersAndKeepsDefaults) {
  // The header stands last, its date is ISO text and its version is the text "8"; a reader must
  // accept these as well as the form that ToJson writes.
  Json document = {{"Unknown", {{"x", 1}}},
                   {"TestPurse", {{"amount", 2.5}, {"extra", true}, {"note", nullptr}}},
                   {"header", {{"saveDate", "2023-11-14T22:13:20.123Z"}, {"serializationVersion", "8"}}}};
  auto model = Parsers::SaveParser().FromJson(document);
  ASSERT_EQ(model->Components.size(), 1u);
  auto purse = model->Get<PurseSave>();
  EXPECT_EQ(purse->amount, 2.5);
  EXPECT_EQ(purse->currency, "Coins");  // missing: the constructor's value
  EXPECT_EQ(model->TimeStamp(), FromUnixMilliseconds(kSavedAt));
  EXPECT_EQ(model->Header.Version, 8);  // version as text
  // Asking for a record that the save lacks throws instead of giving null, so callers of Get must
  // be ready for it.
  EXPECT_THROW(model->Get<LevelSave>(), std::runtime_error);
}

TEST(SaveDocument, NoHeaderStampsTheModelNowWithTheCurrentVersion) {
  auto before = std::chrono::system_clock::now();
  auto model = Parsers::SaveParser().FromJson(Json{{"TestLevel", {{"Level", 2}}}});
  // The stamp is taken during the call, so it has to lie between the two clock readings.
  EXPECT_GE(model->TimeStamp(), before);
  EXPECT_LE(model->TimeStamp(), std::chrono::system_clock::now());
  EXPECT_EQ(model->Header.Version, 8);
}

// Three kinds of mismatch: text in an integer field, a record that is not an object, and an enum
// text that is not accepted. Each one throws, so no half-read model comes out.
TEST(SaveDocument, AValueOfTheWrongTypeFailsTheWholeRead) {
  EXPECT_ANY_THROW(Parsers::SaveParser().FromJson(Json{{"TestLevel", {{"Level", "four"}}}}));
  EXPECT_ANY_THROW(Parsers::SaveParser().FromJson(Json{{"TestLevel", 5}}));
  EXPECT_ANY_THROW(Parsers::SaveParser().FromJson(Json{{"TestPurse", {{"kind", "Silver"}}}}));
}

TEST(SaveDocument, ANamedClassThatIsNoRecordFailsWithItsText) {
  try {
    // This name is registered, so it is not skipped the way an unknown member is; the class behind
    // it is what gets refused.
    Parsers::SaveParser().FromJson(Json{{"TestNotARecord", Json::object()}});
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Type Cadmora.Saves.Testing.NotARecord is not ISaveComponent!");
  }
}

TEST(SaveDocument, AbsentDocumentGivesNoModel) { EXPECT_FALSE(Parsers::SaveParser().FromJson(std::nullopt)); }

TEST(SaveDocument, ADateTimeFieldUsesTheBsonDateTime) {
  SaveModel model(SerializationHeader(FromUnixMilliseconds(0), 8));
  auto stamp = std::make_shared<StampSave>();
  stamp->When = FromUnixMilliseconds(42);
  model.Components.push_back(stamp);
  // In JSON a date is an object such as {"$date": 42}, and ToBson turns it into the BSON date
  // type, so the check is made on the bytes.
  auto bson = platform::json::ToBson(Parsers::SaveParser().ToJson(model));
  auto expected = BsonBuilder()
                      .Document("header", BsonBuilder().Date("saveDate", 0).Int32("serializationVersion", 8))
                      .Document("TestStamp", BsonBuilder().Date("When", 42))
                      .Build();
  EXPECT_EQ(bson, expected);
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
