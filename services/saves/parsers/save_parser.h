#pragma once
// ISaveParser / SaveParser: a SaveModel to the save document and back.
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "services/saves/data/save_model.h"

namespace Cadmora::Saves::Parsers {

using Json = nlohmann::ordered_json;

class ISaveParser {
 public:
  virtual ~ISaveParser() = default;
  virtual Json ToJson(const Data::SaveModel& model) = 0;
  // An absent document gives an absent model; a record that cannot be read throws.
  virtual std::shared_ptr<Data::SaveModel> FromJson(const std::optional<Json>& document) = 0;
};

class SaveParser : public ISaveParser {
 public:
  Json ToJson(const Data::SaveModel& model) override;
  std::shared_ptr<Data::SaveModel> FromJson(const std::optional<Json>& document) override;
};

}  // namespace Cadmora::Saves::Parsers
