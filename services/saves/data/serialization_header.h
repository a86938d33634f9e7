#pragma once
// The header of every save: when it was made and with which serialization version.
#include "platform/json/date_time.h"

namespace Cadmora::Saves::Data {

struct SerializationHeader {
  // JSON "saveDate": UTC.
  platform::json::UtcDateTime SaveTimestamp{};
  // JSON "serializationVersion".
  int Version = 0;

  // Stamped with the given time and the current serialization version.
  explicit SerializationHeader(platform::json::UtcDateTime timestamp);
  SerializationHeader(platform::json::UtcDateTime timestamp, int version)
      : SaveTimestamp(timestamp), Version(version) {}
};

}  // namespace Cadmora::Saves::Data
