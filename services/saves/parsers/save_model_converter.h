#pragma once
// SaveModelConverter: the save document <-> SaveModel.
//   {"header": {"saveDate": <date-time>, "serializationVersion": <int32>},
//    "<record name>": {...}, ...}
// Written: header first, then the records in the model's order (a record whose
// class has no name is skipped). Read: member order does not matter; unknown
// members are ignored; without a header the model is stamped now.
#include <nlohmann/json.hpp>

#include "services/saves/data/save_model.h"
#include "services/saves/data/save_types.h"

namespace Cadmora::Saves::Parsers {

using Json = nlohmann::ordered_json;

class SaveModelConverter {
 public:
  explicit SaveModelConverter(const SaveTypes& types = SaveTypes::Instance()) : types_(types) {}

  Json Write(const Data::SaveModel& model) const;
  // Throws on a header or record that cannot be read.
  Data::SaveModel Read(const Json& document) const;

 private:
  const SaveTypes& types_;
};

}  // namespace Cadmora::Saves::Parsers
