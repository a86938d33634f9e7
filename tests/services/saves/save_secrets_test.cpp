/*
 * Checks where the key and salt for saves come from and how unusable sources are refused. The
 * environment variables and a file in the data folder each win over the shipped asset, and
 * hexadecimal text becomes 32 key bytes and 8 salt bytes. Sources puts a map in place of the real
 * environment, so the tests built on it do not depend on the machine. Bad input must end in a
 * SaveSecretsError that names the problem.
 */
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"
#include "services/saves/encryption/save_secrets.h"

namespace Cadmora::Saves::Testing {
namespace {

using namespace Encryption;

// Two hexadecimal digits make one byte, so 64 digits give 32 bytes of 0xaa.
const std::string kKey(64, 'a');
const std::string kSalt = "0011223344556677";
// Its digits differ from those of the other sources, so the resulting bytes tell which source was
// used.
const std::string kShipped = R"({"keyData": ")" + std::string(64, '1') + R"(", "sgs": "2222222222222222"})";

SaveSecretsSources Sources(std::map<std::string, std::string> env, std::optional<std::string> shipped = kShipped) {
  SaveSecretsSources sources;
  // Captures env by value, because the function is called after Sources has returned and its
  // parameter is gone.
  sources.environment = [env](const char* name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  };
  sources.shippedAsset = std::move(shipped);
  return sources;
}

TEST(SaveSecrets, TheShippedAssetIsUsedWithoutOverrides) {
  auto secrets = ResolveSaveSecrets(Sources({}));
  EXPECT_EQ(secrets.KeyData, platform::crypto::Bytes(32, 0x11));
  EXPECT_EQ(secrets.Sgs, platform::crypto::Bytes(8, 0x22));
}

TEST(SaveSecrets, TheEnvironmentOverridesEverything) {
  auto secrets = ResolveSaveSecrets(Sources({{kKeyDataVariable, kKey}, {kSgsVariable, kSalt}}));
  EXPECT_EQ(secrets.KeyData, platform::crypto::Bytes(32, 0xaa));
  EXPECT_EQ(secrets.Sgs, (platform::crypto::Bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));
}

TEST(SaveSecrets, AFileInTheDataFolderOverridesTheShippedAsset) {
  auto folder = platform::testing::UniqueTempFolder("save_secrets_test");
  std::filesystem::create_directories(folder);
  // The stream is a temporary, so the file is closed at the end of this statement, before it is
  // read back.
  std::ofstream(folder / kSaveSecretsDataFile)
      << R"({"keyData": ")" << std::string(64, '3') << R"(", "sgs": ")" << kSalt << "\"}";
  auto sources = Sources({});
  sources.dataFolder = folder;
  EXPECT_EQ(ResolveSaveSecrets(sources).KeyData, platform::crypto::Bytes(32, 0x33));
  std::filesystem::remove_all(folder);
}

struct BadSecrets {
  // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  SaveSecretsSources sources;
  // A piece of text that the error message has to contain.
  const char* mentions;
};

class SaveSecretsErrors : public ::testing::TestWithParam<BadSecrets> {};

// Only SaveSecretsError is caught, so an exception of another type fails the case as well.
TEST_P(SaveSecretsErrors, AreClearErrorsNeverDefaults) {
  try {
    ResolveSaveSecrets(GetParam().sources);
    FAIL() << "no error";
  } catch (const SaveSecretsError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
  }
}

// OnlyOneVariable has a good shipped asset behind it and still fails: a half-set environment is
// not filled up from another source. ShortKey has 4 digits where 64 are needed, while NotHex has
// the right length of 16 but starts with two characters that are not hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveSecretsErrors,
    ::testing::Values(
        BadSecrets{"Missing", Sources({}, std::nullopt), "missing"},
        BadSecrets{"OnlyOneVariable", Sources({{kKeyDataVariable, kKey}}), "set both"},
        BadSecrets{"ShortKey", Sources({{kKeyDataVariable, "abcd"}, {kSgsVariable, kSalt}}), "64 hexadecimal"},
        BadSecrets{"NotHex", Sources({{kKeyDataVariable, kKey}, {kSgsVariable, "zz11223344556677"}}), "16 hexadecimal"},
        BadSecrets{"NotJson", Sources({}, "not json"), "not a JSON object"},
        BadSecrets{"NoSalt", Sources({}, R"({"keyData": ")" + std::string(64, '1') + "\"}"), "\"sgs\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveSecrets, TheShippedFileIsWellFormed) {
  // When the variable is set, the file in that resource folder is checked; otherwise the built-in
  // path is used.
  const char* root = std::getenv("VANTRELS_RESOURCES");
  std::filesystem::path path =
      std::filesystem::path(root ? root : VANTRELS_SOURCE_RESOURCES) / "Settings/SaveSecrets.json";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto secrets = ParseSaveSecrets(text, path.string());
  EXPECT_EQ(secrets.KeyData.size(), 32u);
  EXPECT_EQ(secrets.Sgs.size(), 8u);
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
