#pragma once
// The module "Cadmora.Configs": discovers the configuration services and the
// configuration objects, makes the main and backup fetchers, the cache, the
// applier and the filler, and binds them for the two start-up commands.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/module_installer.h"
#include "services/configs/cache_settings.h"
#include "services/configs/fetch/config_provider.h"
#include "services/configs/fill/config_property.h"

namespace Cadmora::Configs {

// The container identities of the two fetchers.
inline constexpr const char* RemoteFetcherId = "Remote";
inline constexpr const char* LocalFetcherId = "Local";
constexpr const char* FetcherId(FetcherOrigin origin) {
  return origin == FetcherOrigin::Remote ? RemoteFetcherId : LocalFetcherId;
}

class ConfigsModuleInstaller : public Core::Modules::ModuleInstaller {
 public:
  static constexpr const char* ModuleName = "Cadmora.Configs";
  static constexpr const char* MissingCacheSettings =
      "Please, add CacheSettings asset to Resources/Settings via Create menu (Cadmora/Configs/Cache/Settings)";

  class Initializer : public Core::Modules::IModuleInitializer {
   public:
    void Prepare() override {}
  };

  std::string Name() const override { return ModuleName; }
  Core::Priority priority() const override { return Core::Priority::High; }
  std::shared_ptr<Core::Modules::IModuleInitializer> ModuleInitializer() override {
    return std::make_shared<Initializer>();
  }
  void InstallBindings() override;

  struct ProviderChoice {
    std::shared_ptr<IConfigServiceProvider> main;    // the first of the highest priority
    std::shared_ptr<IConfigServiceProvider> backup;  // the first of the lowest priority
  };
  // Throws when there is no service at all.
  static ProviderChoice ChooseProviders(const std::vector<std::shared_ptr<IConfigServiceProvider>>& providers);
  // The primary source of applied values: the main fetcher, unless two differently
  // named services exist and the settings enable the cache.
  static std::shared_ptr<IConfigProvider> ChoosePrimary(const ProviderChoice& choice, const CacheSettings* settings,
                                                        std::shared_ptr<IConfigProvider> mainFetcher,
                                                        std::shared_ptr<IConfigProvider> cache);

  // Every registered configuration service, one instance each, in discovery order.
  static std::vector<std::shared_ptr<IConfigServiceProvider>> FindServiceProviders();
  // One instance of every configuration object of the game's libraries.
  static std::vector<std::shared_ptr<AutoConfigurable>> CreateConfigurables();

 protected:
  std::vector<Core::Modules::ModuleVerificationResult> FindModuleErrors() override;
};

}  // namespace Cadmora::Configs
