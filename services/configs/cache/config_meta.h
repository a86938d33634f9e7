#pragma once
// The meta of one configuration text: what kind of replacement it asks for, its
// priority, the version it belongs to and the A/B test it reports. Texts carry it
// in a "_meta" object; the cache keeps it beside the text.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/reflector.h"

namespace Cadmora::Configs {

// The kind names a meta's "type" may hold. Compared exactly (case-sensitive).
struct ConfigMetaType {
  static constexpr std::string_view Forever = "forever";
  static constexpr std::string_view Version = "single_version";
  static constexpr std::string_view ConcreteVersion = "concrete_version";
  static constexpr std::string_view Every = "every_time";

  // forever 1, single_version 2, concrete_version 3, every_time 4; anything else 0.
  static int Rank(const std::optional<std::string>& type);
};

struct ConfigMeta : platform::reflect::Reflectable {
  std::optional<std::string> type = std::string(ConfigMetaType::Forever);
  int priority = 0;
  std::optional<std::string> appVersion;
  std::optional<std::string> abTestName;
  std::optional<std::string> abVariant;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("type", type);
    r.Field("priority", priority);
    r.Field("appVersion", appVersion);
    r.Field("abTestName", abTestName);
    r.Field("abVariant", abVariant);
  }
};

// One cached configuration: its meta and the text with the meta removed.
struct Config : platform::reflect::Reflectable {
  ConfigMeta meta;
  std::string value;

  Config() = default;
  Config(ConfigMeta m, std::string v) : meta(std::move(m)), value(std::move(v)) {}

  void Reflect(platform::reflect::Reflector& r) override {
    r.Field("meta", meta);
    r.Field("value", value);
  }
};

}  // namespace Cadmora::Configs
