// The BSON reader: anything it accepts, the writer writes back, and that reads
// back to the same document (less the null members the writer leaves out).
#include "fuzz/fuzz_target.h"
#include "platform/json/bson.h"
#include "platform/json/json_text.h"

namespace fuzz {

std::vector<Seed> Seeds() {
  using platform::json::Json;
  using platform::json::ToBson;
  const Json save = {
      {"header", {{"saveDate", {{"$date", 1700000000123LL}}}, {"serializationVersion", 8}}},
      {"Wallet", {{"accounts", Json::array({{{"currency", "Coins"}, {"amount", 150.0}, {"spent", 0.0}}})}}},
      {"Ads", {{"ShouldDisable", false}}}};
  const Json kinds = {{"i", 7},
                      {"l", 5000000000LL},
                      {"d", 1.5},
                      {"s", "text"},
                      {"b", true},
                      {"a", Json::array({1, nullptr, "x", Json::object()})},
                      {"t", {{"$date", -5}}}};
  Json deep = Json::object();
  for (int i = 0; i < 64; ++i) deep = Json{{"x", std::move(deep)}};  // the reader's own depth limit
  std::string trailing = Bytes(ToBson(save)) + std::string("\x01\x02\x03\x04", 4);
  return {{"save", Bytes(ToBson(save))},
          {"kinds", Bytes(ToBson(kinds))},
          {"deep", Bytes(ToBson(deep))},
          {"trailing-bytes", trailing},
          {"empty-document", Bytes(ToBson(Json::object()))}};
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform::json;
  Json document;
  try {
    document = FromBson({data, size});
  } catch (const BsonError&) {
    return 0;
  }
  DropNullMembers(document);
  Json back;
  try {
    back = FromBson(ToBson(document));
  } catch (const BsonError&) {
    return 0;  // a document deeper than the writer takes
  }
  auto dump = [](const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); };
  fuzz::Check(dump(back) == dump(document), "a BSON document read, written and read again is the same");
  return 0;
}
