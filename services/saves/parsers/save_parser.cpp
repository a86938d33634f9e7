/*
 * Each call makes its own converter over the shared type table, and an absent document passes
 * through as a null model.
 */
#include "services/saves/parsers/save_parser.h"

#include "services/saves/parsers/save_model_converter.h"

namespace Cadmora::Saves::Parsers {

Json SaveParser::ToJson(const Data::SaveModel& model) { return SaveModelConverter().Write(model); }

std::shared_ptr<Data::SaveModel> SaveParser::FromJson(const std::optional<Json>& document) {
  if (!document) return nullptr;
  return std::make_shared<Data::SaveModel>(SaveModelConverter().Read(*document));
}

}  // namespace Cadmora::Saves::Parsers
