#pragma once
// ISaveConverter / SaveConverter: runs every registered step that applies, lowest
// goal version first, on a document read from the file.
#include <memory>
#include <optional>
#include <vector>

#include "services/saves/converters/incremental_save_converter.h"

namespace Cadmora::Saves::Converters {

class ISaveConverter {
 public:
  virtual ~ISaveConverter() = default;
  virtual void AddConverter(std::shared_ptr<IncrementalSaveConverter> converter) = 0;
  // The same document, converted; an absent document stays absent.
  virtual std::optional<Json> ConvertToLatest(std::optional<Json> document) = 0;
};

class SaveConverter : public ISaveConverter {
 public:
  void AddConverter(std::shared_ptr<IncrementalSaveConverter> converter) override;
  std::optional<Json> ConvertToLatest(std::optional<Json> document) override;

 private:
  std::vector<std::shared_ptr<IncrementalSaveConverter>> converters_;
};

}  // namespace Cadmora::Saves::Converters
