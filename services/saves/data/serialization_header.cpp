/*
 * Stamps a new header with the given time and the current serialization version, which loads the
 * settings on first use.
 */
#include "services/saves/data/serialization_header.h"

#include "services/saves/data/serialization.h"

namespace Cadmora::Saves::Data {

SerializationHeader::SerializationHeader(platform::json::UtcDateTime timestamp)
    : SaveTimestamp(timestamp), Version(Serialization::CurrentVersion()) {}

}  // namespace Cadmora::Saves::Data
