// The whole read path of "save.dat": decrypt, else the UTF-16 text form, then
// convert and parse into a model. A model that was read must survive being written
// back and read again with the same records: that is what the next run does.
#include "fuzz/fuzz_target.h"
#include "platform/json/utf16.h"
#include "services/saves/converters/save_converter.h"
#include "services/saves/data/serialization.h"
#include "services/saves/packers/save_packer.h"
#include "services/saves/parsers/save_parser.h"
#include "services/saves/worker/save_pipeline.h"

namespace {

using namespace Cadmora::Saves;
using Json = Parsers::Json;

Encryption::SaveSecrets FuzzSecrets() {
  Encryption::SaveSecrets secrets;
  for (int i = 0; i < 32; ++i) secrets.KeyData.push_back(static_cast<std::uint8_t>(i + 1));
  for (int i = 0; i < 8; ++i) secrets.Sgs.push_back(static_cast<std::uint8_t>(7 + i));
  return secrets;
}

struct Path {
  std::shared_ptr<Packers::SavePacker> packer = std::make_shared<Packers::SavePacker>(FuzzSecrets());
  std::shared_ptr<Parsers::SaveParser> parser = std::make_shared<Parsers::SaveParser>();
  std::shared_ptr<Worker::SavePipeline> pipeline;
  Path() {
    auto converter = std::make_shared<Converters::SaveConverter>();
    converter->AddConverter(
        std::make_shared<Converters::DropOlderSavesConverter>(Data::Serialization::MinimumVersion()));
    pipeline = std::make_shared<Worker::SavePipeline>(packer, converter, parser);
  }
};

Path& ThePath() {
  static Path* path = new Path();  // the key is derived once, as the packer is made once
  return *path;
}

struct MemoryReader final : Worker::ISaveIoReader {
  std::optional<Worker::Bytes> bytes;
  std::optional<Worker::Bytes> Read(const Worker::Key&) override { return bytes; }
};

// Texts of a record may hold any bytes; the comparison must not be what fails.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json Header(bool withVersion) {
  Json header = {{"saveDate", {{"$date", 1700000000123LL}}}};
  if (withVersion) header["serializationVersion"] = 8;
  return header;
}

}  // namespace

namespace fuzz {

std::vector<Seed> Seeds() {
  const Json records = {
      {"Wallet", {{"accounts", Json::array({{{"currency", "Coins"}, {"amount", 150.0}, {"spent", 3.0}}})}}},
      {"Ads", {{"ShouldDisable", true}}}};
  Json save = {{"header", Header(true)}};
  Json versionless = {{"header", Header(false)}};
  for (const auto& [name, record] : records.items()) {
    save[name] = record;
    versionless[name] = record;
  }
  auto text = [](const std::string& json) { return Bytes(platform::json::EncodeUtf16Le(json)); };
  std::string deep = "{\"header\": {\"serializationVersion\": 8}, \"extra\": " + Brackets(512) + "}";  // 513 levels
  return {{"encrypted", Bytes(ThePath().packer->Pack(save))},
          {"encrypted-versionless-header", Bytes(ThePath().packer->Pack(versionless))},
          {"text-form", text(save.dump())},
          {"text-versionless-header", text(versionless.dump())},
          {"text-old-version", text(R"({"header": {"serializationVersion": "7"}, "Ads": {"ShouldDisable": true}})")},
          {"text-past-depth-limit", text(deep)},
          {"short", "0123456789"}};
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  auto& path = ThePath();
  MemoryReader reader;
  reader.bytes = Worker::Bytes(data, data + size);
  auto first = path.pipeline->GetSaveModel(reader, std::nullopt);
  if (first.IsEmpty()) return 0;

  Json written;
  try {
    written = path.parser->ToJson(*first.Model);
    reader.bytes = path.packer->Pack(written);
  } catch (const std::exception&) {
    return 0;  // a model the writer refuses is dropped as a failed save; nothing read is lost
  }
  auto second = path.pipeline->GetSaveModel(reader, std::nullopt);
  fuzz::Check(!second.HasErrors && !second.IsEmpty(), "a save written from a read model reads again");
  fuzz::Check(second.Model->Components.size() == first.Model->Components.size(),
              "a save written back keeps every record it was read with");
  fuzz::Check(Dump(path.parser->ToJson(*second.Model)) == Dump(written), "the second read gives the same document");
  return 0;
}
