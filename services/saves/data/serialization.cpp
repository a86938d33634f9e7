#include "services/saves/data/serialization.h"

#include "platform/core/log.h"

namespace Cadmora::Saves::Data {
namespace {

struct Versions {
  int current;
  int minimum;
};

const Versions& Loaded() {
  // A missing asset keeps the defaults of the settings class, so a save can still
  // be read and written; the error says why the file's versions may be off.
  static const Versions versions = [] {
    if (auto asset = LoadSerializationVersion()) return Versions{asset->currentVersion, asset->minimumVersion};
    platform::Debug::LogError(std::string("Error while loading settings from path ") + kSerializationVersionPath);
    SerializationVersion defaults;
    return Versions{defaults.currentVersion, defaults.minimumVersion};
  }();
  return versions;
}

}  // namespace

int Serialization::CurrentVersion() { return Loaded().current; }
int Serialization::MinimumVersion() { return Loaded().minimum; }

std::vector<SerializationTypeMapping>& Serialization::saveGameTypeMapping() {
  static std::vector<SerializationTypeMapping> mapping;
  return mapping;
}

}  // namespace Cadmora::Saves::Data
