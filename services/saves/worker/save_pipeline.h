#pragma once
// SavePipeline: stored bytes -> unpack -> convert to the latest version -> model.
#include <memory>
#include <string>

#include "platform/async/task.h"
#include "platform/reflect/reflector.h"
#include "services/saves/converters/save_converter.h"
#include "services/saves/data/save_model.h"
#include "services/saves/packers/save_packer.h"
#include "services/saves/parsers/save_parser.h"
#include "services/saves/worker/save_io.h"

namespace Cadmora::Saves::Worker {

class SavePipeline : public platform::reflect::Reflectable {
 public:
  SavePipeline() = default;
  SavePipeline(std::shared_ptr<Packers::ISavePacker> packer, std::shared_ptr<Converters::ISaveConverter> converter,
               std::shared_ptr<Parsers::ISaveParser> parser)
      : packer_(std::move(packer)), converter_(std::move(converter)), parser_(std::move(parser)) {}

  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(packer_);
    r.Inject(converter_);
    r.Inject(parser_);
  }

  // No bytes: Empty. Bytes that cannot be turned into a model: the error
  // "Error while processing save by {reader}: {failure}" and Corrupted.
  Data::SaveParsingResult GetSaveModel(ISaveIoReader& reader, const Key& key);
  // The same; the storages complete at once, so the task is complete on return.
  platform::async::Task<Data::SaveParsingResult> GetSaveModelAsync(ISaveIoReader& reader, const Key& key);

  // The document of a model as indented JSON text (debug dumps).
  std::string ToJson(const Data::SaveModel& model);

 private:
  std::shared_ptr<Packers::ISavePacker> packer_;
  std::shared_ptr<Converters::ISaveConverter> converter_;
  std::shared_ptr<Parsers::ISaveParser> parser_;
};

}  // namespace Cadmora::Saves::Worker
