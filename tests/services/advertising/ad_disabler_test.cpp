// The "no ads" switch and its save record "Ads".
#include <gtest/gtest.h>

#include "services/advertising/disabling/ad_disabler.h"
#include "services/saves/data/save_types.h"
#include "services/saves/parsers/record_json.h"

namespace Cadmora::Advertising::Testing {
namespace {

using Json = nlohmann::ordered_json;

TEST(AdDisabler, TheRecordIsNamedAdsAndANewOneKeepsAdvertsOn) {
  // The record is looked up by name in the shared registry, so this also checks that the type has
  // been registered there.
  const auto* info = Saves::SaveTypes::Instance().FindByName("Ads");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Type, std::type_index(typeid(AdDisableSaveData)));

  AdDisabler disabler;
  // Adverts are already on before PrepareInitial, and it keeps them on.
  EXPECT_FALSE(disabler.ShouldDisableAds());
  disabler.PrepareInitial();
  EXPECT_FALSE(disabler.ShouldDisableAds());
  EXPECT_EQ(Saves::Parsers::WriteRecord(*disabler.Serialize()).dump(), R"({"ShouldDisable":false})");
}

TEST(AdDisabler, FollowsTheAppliedSaveBothWays) {
  AdDisabler disabler;
  AdDisableSaveData read;
  // Goes through the JSON reader so that the stored key name is checked too.
  Saves::Parsers::ReadRecord(Json::parse(R"({"ShouldDisable": true})"), read);
  disabler.Deserialize(std::make_shared<AdDisableSaveData>(read), {});
  EXPECT_TRUE(disabler.ShouldDisableAds());
  EXPECT_EQ(Saves::Parsers::WriteRecord(*disabler.Serialize()).dump(), R"({"ShouldDisable":true})");

  // A default record switches adverts back on: the last applied save decides, and an earlier true
  // does not stick.
  disabler.Deserialize(std::make_shared<AdDisableSaveData>(), {});
  EXPECT_FALSE(disabler.ShouldDisableAds());
}

// A null record is refused with an exception and not read as a default save.
TEST(AdDisabler, NoSaveIsAnError) {
  AdDisabler disabler;
  EXPECT_THROW(disabler.Deserialize(nullptr, {}), std::invalid_argument);
}

}  // namespace
}  // namespace Cadmora::Advertising::Testing
