#pragma once
// Configuration objects and their configurable properties. A configuration object
// derives from AutoConfigurable, registers itself with the type registry (that is
// how the configuration module finds it) and lists its configurable properties in
// declaration order:
//
//   void DeclareConfigProperties(ConfigProperties& p) override {
//     p.Json("Defaults", Defaults, {.Key = "wallet_defaults"});
//     p.Json("LevelConfigs", LevelConfigs, {.Key = "level_", .IsMultiConfig = true});
//   }
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/reflect/reflectable.h"
#include "services/configs/fill/config_parser.h"

namespace Cadmora::Configs {

class AutoConfigurable;
struct ConfigPropertyInfo;

// Runs once per property after an object's properties were filled. Post-processor
// types are registered with the type registry under this base, so that the
// factory can create them by type.
class IConfigPostProcessor : public platform::reflect::Reflectable {
 public:
  virtual void Process(AutoConfigurable& container, const ConfigPropertyInfo& property) = 0;
};

class EmptyPostProcessor : public IConfigPostProcessor {
 public:
  void Process(AutoConfigurable&, const ConfigPropertyInfo&) override {}
};

// The marker of a configurable property and its options.
struct ConfigPropertyAttribute {
  static constexpr int DefaultPriority = 1;
  int Priority = DefaultPriority;
  std::type_index PostProcessor = typeid(EmptyPostProcessor);
  std::string Key = {};  // empty: the property's own name
  bool IsMultiConfig = false;
};

// The kind of marker a property carries; only JSON properties have a filler.
enum class ConfigPropertyKind { Plain, Json };

struct ConfigPropertyInfo {
  std::string Name;
  std::type_index Type = typeid(void);
  std::optional<ConfigPropertyAttribute> Attribute;  // none: not configurable
  ConfigPropertyKind Kind = ConfigPropertyKind::Json;
  // Parses a text into the property's type and assigns it.
  std::function<void(const IConfigParser&, const std::string&)> ParseAndAssign;

  std::string KeyOrName() const { return Attribute && !Attribute->Key.empty() ? Attribute->Key : Name; }
};

// The property list an object declares; declaration order is kept.
class ConfigProperties {
 public:
  template <class T>
  void Json(std::string name, T& member, ConfigPropertyAttribute attribute = {}) {
    Add(std::move(name), member, std::move(attribute), ConfigPropertyKind::Json);
  }
  // A property marked configurable but not as JSON; no filler exists for it.
  template <class T>
  void Plain(std::string name, T& member, ConfigPropertyAttribute attribute = {}) {
    Add(std::move(name), member, std::move(attribute), ConfigPropertyKind::Plain);
  }

  const std::vector<ConfigPropertyInfo>& items() const { return items_; }

 private:
  template <class T>
  void Add(std::string name, T& member, ConfigPropertyAttribute attribute, ConfigPropertyKind kind) {
    T* target = &member;
    items_.push_back(ConfigPropertyInfo{
        std::move(name), typeid(T), std::move(attribute), kind,
        [target](const IConfigParser& parser, const std::string& text) { *target = parser.ParseJson<T>(text); }});
  }
  std::vector<ConfigPropertyInfo> items_;
};

// The base of configuration objects: filled once at start-up from the texts under
// their properties' keys. Needs a default constructor (the module creates one).
class AutoConfigurable : public platform::reflect::Reflectable {
 public:
  virtual void DeclareConfigProperties(ConfigProperties& properties) = 0;
};

// An object that finishes itself once all its properties were filled.
class IPostProcessable {
 public:
  virtual ~IPostProcessable() = default;
  virtual void PostProcess() = 0;
};

}  // namespace Cadmora::Configs
