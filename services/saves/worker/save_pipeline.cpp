/*
 * Runs stored bytes through the injected packer, converter and parser in turn, and folds the
 * outcome into one result: a model, empty or corrupted.
 */
#include "services/saves/worker/save_pipeline.h"

#include "platform/core/log.h"
#include "services/saves/type_names.h"

namespace Cadmora::Saves::Worker {

Data::SaveParsingResult SavePipeline::GetSaveModel(ISaveIoReader& reader, const Key& key) {
  // The read is inside the try too, so a reader that throws, as on text that is not Base64, gives
  // Corrupted and not Empty.
  try {
    auto bytes = reader.Read(key);
    if (!bytes) return Data::SaveParsingResult::Empty();
    auto document = converter_->ConvertToLatest(packer_->Unpack(bytes));
    return Data::SaveParsingResult{parser_->FromJson(document), false};
  } catch (const std::exception& e) {
    platform::Debug::LogError("Error while processing save by " + FullTypeNameOf(reader) + ": " + e.what());
    return Data::SaveParsingResult::Corrupted();
  }
}

platform::async::Task<Data::SaveParsingResult> SavePipeline::GetSaveModelAsync(ISaveIoReader& reader, const Key& key) {
  return platform::async::Task<Data::SaveParsingResult>::FromResult(GetSaveModel(reader, key));
}

std::string SavePipeline::ToJson(const Data::SaveModel& model) { return parser_->ToJson(model).dump(2); }

}  // namespace Cadmora::Saves::Worker
