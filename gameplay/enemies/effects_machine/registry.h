#pragma once
// A named list kept in a settings asset. EffectTypesRegistry lists effect type ids
// ("Vantrels/Effects/EffectTypesRegistry"); nothing reads it yet.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/reflector.h"

namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine {

class IRegistry {
 public:
  virtual ~IRegistry() = default;
  virtual const std::string& RegistryId() const = 0;
};

template <class T>
class IRegistryOf : public IRegistry {
 public:
  // A new list on every read: callers may change it.
  virtual std::vector<T> Registry() const = 0;
};

template <class T>
class SerializedRegistry : public platform::Object, public IRegistryOf<T> {
 public:
  std::string registryId;
  std::vector<T> registry;

  const std::string& RegistryId() const override { return registryId; }
  std::vector<T> Registry() const override { return registry; }

  void Reflect(platform::reflect::Reflector& r) override {
    Object::Reflect(r);
    r.Field("registryId", registryId);
    r.Field("registry", registry);
  }
};

class EffectTypesRegistry : public SerializedRegistry<std::string> {};

}  // namespace NorwickGames::Vantrels::Characters::Enemies::Standard::EffectsMachine
