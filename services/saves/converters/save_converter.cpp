/*
 * Passes one document through the registered steps in ascending goal version, so that a step can
 * take up the result of an earlier one.
 */
#include "services/saves/converters/save_converter.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "services/saves/type_names.h"

namespace Cadmora::Saves::Converters {

void SaveConverter::AddConverter(std::shared_ptr<IncrementalSaveConverter> converter) {
  if (converter) converters_.push_back(std::move(converter));
}

std::optional<Json> SaveConverter::ConvertToLatest(std::optional<Json> document) {
  if (!document) return document;
  // A copy is sorted, so the registration order survives; the stable sort uses it between steps
  // with the same goal.
  auto ordered = converters_;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a->GoalVersion() < b->GoalVersion(); });
  for (const auto& converter : ordered) {
    // Later steps see the version the earlier ones wrote.
    if (!converter->CanConvert(*document)) continue;
    platform::Debug::Log("Using <color=yellow>" + FullTypeNameOf(*converter) +
                         "</color> to convert save into <color=green>" + std::to_string(converter->GoalVersion()) +
                         "</color> version");
    // A step may remove the header, as DropOlderSavesConverter does; the steps after it then find
    // no version and are skipped.
    converter->Convert(*document);
  }
  return document;
}

}  // namespace Cadmora::Saves::Converters
