#include "services/configs/cache/meta_extractor.h"

#include <stdexcept>

#include "platform/json/json_text.h"
#include "platform/reflect/codec.h"

namespace Cadmora::Configs {

Config MetaExtractor::SplitConfig(const std::string& config) const {
  const size_t occurrence = config.find(MetaProperty);
  if (occurrence == std::string::npos) return Config(ConfigMeta(), config);

  // The meta object is the first balanced {...} after the word. A stray "}" only
  // drives the depth negative; it never closes anything.
  int depth = 0;
  size_t start = occurrence;
  size_t end = occurrence;
  for (size_t i = occurrence; i < config.size(); ++i) {
    const char c = config[i];
    if (c == '{') {
      if (depth == 0) start = i;
      ++depth;
    } else if (c == '}') {
      --depth;
      if (depth == 0) {
        end = i;
        break;
      }
    }
  }
  if (end == start || depth != 0) throw std::runtime_error("Could not extract meta. \n" + config);

  ConfigMeta meta;
  // A malformed object throws nlohmann's parse_error, which fails the split.
  platform::reflect::ReadReflected(
      platform::json::ParseJsonText(std::string_view(config).substr(start, end - start + 1)), meta);

  std::string rest = config;
  rest.erase(start, end - start + 1);
  rest.erase(occurrence, MetaProperty.size());
  if (occurrence < rest.size() && rest[occurrence] == ':') rest.erase(occurrence, 1);
  return Config(std::move(meta), std::move(rest));
}

}  // namespace Cadmora::Configs
