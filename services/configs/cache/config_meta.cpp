/*
 * Ranks the replacement kinds for TypeRule; a missing or unknown type ranks lowest, so even
 * "forever" beats it.
 */
#include "services/configs/cache/config_meta.h"

namespace Cadmora::Configs {

int ConfigMetaType::Rank(const std::optional<std::string>& type) {
  if (!type) return 0;
  if (*type == Forever) return 1;
  if (*type == Version) return 2;
  if (*type == ConcreteVersion) return 3;
  if (*type == Every) return 4;
  return 0;
}

}  // namespace Cadmora::Configs
