#pragma once
// SaveModel: one save in memory, a header and the records in file order.
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "services/saves/data/save_component.h"
#include "services/saves/data/save_meta.h"
#include "services/saves/data/serialization_header.h"

namespace Cadmora::Saves::Data {

struct SaveModel {
  SerializationHeader Header;
  std::vector<std::shared_ptr<ISaveComponent>> Components;
  std::shared_ptr<SaveMeta> Meta;  // optional; nothing in the system fills it

  explicit SaveModel(SerializationHeader header) : Header(header) {}

  // The first record of type T; throws when there is none.
  template <class T>
  std::shared_ptr<T> Get() const {
    for (const auto& component : Components)
      if (auto typed = std::dynamic_pointer_cast<T>(component)) return typed;
    throw std::runtime_error("Sequence contains no matching element");
  }

  platform::json::UtcDateTime TimeStamp() const { return Header.SaveTimestamp; }
  // True for a save written by a build with a newer serialization version.
  bool CameFromNewBuild() const;
};

// The outcome of reading a save: a model, nothing (no save yet) or a failure.
struct SaveParsingResult {
  std::shared_ptr<SaveModel> Model;
  bool HasErrors = false;

  bool IsEmpty() const { return Model == nullptr; }
  static SaveParsingResult Empty() { return {nullptr, false}; }
  static SaveParsingResult Corrupted() { return {nullptr, true}; }
};

}  // namespace Cadmora::Saves::Data
