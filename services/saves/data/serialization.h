#pragma once
// Serialization: the two serialization versions, copied from the settings asset
// at first use and kept for the run.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "services/saves/data/serialization_version.h"

namespace Cadmora::Saves::Data {

struct SerializationTypeMapping {
  std::string assemblyName;
  std::string typeName;
  std::optional<std::type_index> type;
};

class Serialization {
 public:
  static int CurrentVersion();
  static int MinimumVersion();
  // Kept for stored files that name types; nothing fills or reads it.
  static std::vector<SerializationTypeMapping>& saveGameTypeMapping();
};

// The settings asset from the built-in resources; null when it is missing or
// unreadable (the module's verification reports that).
std::shared_ptr<SerializationVersion> LoadSerializationVersion();

}  // namespace Cadmora::Saves::Data
