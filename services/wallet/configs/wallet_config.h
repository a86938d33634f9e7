#pragma once
// WalletConfig: filled at start-up from the configuration text "wallet_defaults",
// e.g. {"currencies": {"Coin": 100, "Skunk": 1}}. The starting amounts keep the
// order of the text, which is the order of a new player's accounts.
#include <string>

#include "platform/core/ordered_map.h"
#include "platform/reflect/reflector.h"
#include "services/configs/fill/config_property.h"

namespace Cadmora::Wallet::Configs {

struct WalletDefaults : platform::reflect::Reflectable {
  // Currency name -> starting amount; empty when nothing fills it.
  platform::OrderedMap<std::string, int> Currencies;

  void Reflect(platform::reflect::Reflector& r) override { r.Field("currencies", Currencies); }
};

class WalletConfig : public Cadmora::Configs::AutoConfigurable {
 public:
  static constexpr const char* DefaultsKey = "wallet_defaults";

  WalletDefaults Defaults;

  void DeclareConfigProperties(Cadmora::Configs::ConfigProperties& properties) override {
    properties.Json("Defaults", Defaults, {.Key = DefaultsKey});
  }
};

}  // namespace Cadmora::Wallet::Configs
