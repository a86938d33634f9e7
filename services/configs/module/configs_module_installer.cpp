/*
 * Builds the configuration object graph and binds it in the container. Registered services are
 * discovered and ranked into a main and a backup one, each gets a fetcher, and the applier reads
 * from a primary source (main fetcher or cache) with the backup fetcher as secondary. The filler
 * works through that applier, and the configuration objects are bound and listed last. The static
 * helpers hold the choices, and InstallBindings does the wiring by hand, setting the fields of the
 * shared objects itself.
 */
#include "services/configs/module/configs_module_installer.h"

#include <stdexcept>

#include "framework/modules/app_context.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/di/services.h"
#include "platform/reflect/type_registry.h"
#include "services/configs/analytics/config_analytics_router.h"
#include "services/configs/cache/cache_io_worker.h"
#include "services/configs/cache/cache_saver.h"
#include "services/configs/cache/config_cache.h"
#include "services/configs/cache/meta_extractor.h"
#include "services/configs/cache/version_provider.h"
#include "services/configs/cache_settings.h"
#include "services/configs/fetch/config_fetcher.h"
#include "services/configs/fill/backed_up_config_applier.h"
#include "services/configs/fill/config_type_filler.h"
#include "services/configs/fill/configurable_provider.h"
#include "services/configs/fill/configurable_registration.h"

namespace Cadmora::Configs {

VANTRELS_MODULE(ConfigsModuleInstaller, "Cadmora.Configs", Core::Modules::ModuleOrder::Configs);
VANTRELS_REGISTER(AutoConfigurable, void).Library("Cadmora.Configs");
VANTRELS_REGISTER(CacheSettings, platform::Object).Library("Cadmora.Configs");

using platform::reflect::TypeRegistry;

// Instantiates the registered classes derived from IConfigServiceProvider. The order of the result
// matters, since ChooseProviders settles equal priorities by position.
std::vector<std::shared_ptr<IConfigServiceProvider>> ConfigsModuleInstaller::FindServiceProviders() {
  std::vector<std::shared_ptr<IConfigServiceProvider>> providers;
  for (const auto* info : TypeRegistry::Instance().DerivedFrom(typeid(IConfigServiceProvider))) {
    if (!info->factory) continue;  // an abstract base
    auto provider = std::dynamic_pointer_cast<IConfigServiceProvider>(info->factory());
    if (provider) providers.push_back(std::move(provider));
  }
  return providers;
}

ConfigsModuleInstaller::ProviderChoice ConfigsModuleInstaller::ChooseProviders(
    const std::vector<std::shared_ptr<IConfigServiceProvider>>& providers) {
  if (providers.empty())
    throw std::runtime_error(
        "No service providers for Cadmora.Configs. There should be at lease Resource service provider.");
  // Both roles start at the first provider and move only on a strict comparison, so ties keep the
  // earlier one. Priorities 1, 5, 5, 1 give the second provider as main and the first as backup; a
  // single provider takes both roles.
  ProviderChoice choice{providers.front(), providers.front()};
  for (const auto& provider : providers) {
    if (provider->Priority() > choice.main->Priority()) choice.main = provider;
    if (provider->Priority() < choice.backup->Priority()) choice.backup = provider;
  }
  return choice;
}

std::shared_ptr<IConfigProvider> ConfigsModuleInstaller::ChoosePrimary(const ProviderChoice& choice,
                                                                       const CacheSettings* settings,
                                                                       std::shared_ptr<IConfigProvider> mainFetcher,
                                                                       std::shared_ptr<IConfigProvider> cache) {
  // Names are compared, not instances. With the same service in both roles the cache is bypassed,
  // even when the settings enable it.
  if (choice.main->Name() == choice.backup->Name()) return mainFetcher;
  // Two services and no settings asset: fresh texts rather than a cache nobody asked for.
  if (settings && settings->IsCacheEnabled()) return cache;
  return mainFetcher;
}

std::vector<std::shared_ptr<AutoConfigurable>> ConfigsModuleInstaller::CreateConfigurables() {
  std::vector<std::shared_ptr<AutoConfigurable>> objects;
  for (const auto* info : TypeRegistry::Instance().DerivedFrom(typeid(AutoConfigurable))) {
    // Tested before the factory runs, so objects of other libraries are not even constructed.
    if (!Core::AppContext::IsGameLibrary(info->library)) continue;
    if (!info->factory) continue;  // an abstract base of configuration objects
    auto object = std::dynamic_pointer_cast<AutoConfigurable>(info->factory());
    // A factory whose result is not an AutoConfigurable stops the installation here, unlike in
    // FindServiceProviders, which skips such a result.
    if (!object) throw std::runtime_error("Configuration object " + info->name + " is not an AutoConfigurable");
    objects.push_back(std::move(object));
  }
  return objects;
}

std::vector<Core::Modules::ModuleVerificationResult> ConfigsModuleInstaller::FindModuleErrors() {
  // Only reports the missing asset. InstallBindings copes without it: ChoosePrimary takes null
  // settings and returns the main fetcher.
  if (!platform::Resources::Load<CacheSettings>(CacheSettings::Path))
    return {Core::Modules::ModuleVerificationResult::HasError(MissingCacheSettings)};
  return {};
}

void ConfigsModuleInstaller::InstallBindings() {
  auto& container = Container();

  // 1. The services.
  const auto choice = ChooseProviders(FindServiceProviders());
  platform::Debug::Log("RC: Using " + choice.main->Name() + " as main configs provider, " + choice.backup->Name() +
                       " as backup.");

  // 2. Cache plumbing.
  container.Bind<CacheIoWorker>().AsSingle();
  container.Bind<IMetaExtractor>().To<MetaExtractor>().AsSingle();
  container.Bind<IVersionProvider, platform::di::IInitializable>().To<VersionProvider>().AsSingle();
  container.Bind<ICacheSaver>().To<CacheSaver>().AsSingle();

  // 3. The fetchers, each over its own connection.
  auto backupFetcher = std::make_shared<ConfigFetcher>();
  // CreateWrapper is called once per fetcher, also when one provider has both roles.
  backupFetcher->SetServiceWrapper(choice.backup->CreateWrapper());
  auto mainFetcher = std::make_shared<ConfigFetcher>();
  mainFetcher->SetServiceWrapper(choice.main->CreateWrapper());

  // 4. The cache over the main fetcher.
  auto cache = std::make_shared<ConfigCache>();
  // The cache reads through the same main fetcher that is bound under RemoteFetcherId, so what the
  // start-up commands fetch there is what it sees.
  cache->Provider = mainFetcher;
  container.Bind<IConfigCache, platform::di::IInitializable>().FromInstance(cache);
  // The instance was made outside the container, so it has to be queued to get its injected
  // members.
  container.QueueForInject(cache);

  // 5. A/B-test reporting.
  auto router = std::make_shared<ConfigAnalyticsRouter>();
  container.Bind<IConfigAnalyticsRouter>().FromInstance(router);
  container.Bind<IAnalyticsWrapper>().To<AnalyticsWrapper>().AsSingle();
  container.QueueForInject(router);

  // 6. The applier.
  auto settings = platform::Resources::Load<CacheSettings>(CacheSettings::Path);
  // The applier is not bound; it is reached through the filler factory below, so its three fields
  // must be set here.
  auto applier = std::make_shared<BackedUpConfigApplier>();
  applier->Primary = ChoosePrimary(choice, settings.get(), mainFetcher, cache);
  applier->Secondary = backupFetcher;
  applier->AnalyticsRouter = router;

  // 7. Fetchers by identity; the plain provider is the backup.
  container.Bind<IConfigProvider>().FromInstance(std::static_pointer_cast<IConfigProvider>(backupFetcher));
  container.Bind<IConfigFetcher>()
      .WithId(RemoteFetcherId)
      .FromInstance(std::static_pointer_cast<IConfigFetcher>(mainFetcher));
  container.Bind<IConfigFetcher>()
      .WithId(LocalFetcherId)
      .FromInstance(std::static_pointer_cast<IConfigFetcher>(backupFetcher));

  // 8. Filling.
  auto fillerFactory = std::make_shared<ConfigPropertyFillerFactory>();
  fillerFactory->ConfigApplier = applier;
  fillerFactory->Parser = std::make_shared<Parser>();
  // Both factories are assigned by hand, as the filler is bound as a finished instance and is not
  // queued for injection.
  auto filler = std::make_shared<ConfigTypeFiller>();
  filler->FillerFactory = fillerFactory;
  filler->PostProcessorsFactory = std::make_shared<PostProcessorsFactory>();
  container.Bind<ConfigTypeFiller>().FromInstance(filler);

  // 9. The list of objects to fill.
  auto configurables = std::make_shared<ConfigurableProvider>();
  container.Bind<IConfigurableProvider>().FromInstance(std::static_pointer_cast<IConfigurableProvider>(configurables));

  // 10. The configuration objects, bound under their own type and interfaces.
  for (auto& object : CreateConfigurables()) {
    // Looked up by the object's dynamic type, because the list holds base handles and the binder
    // table is keyed by the exact class.
    const auto* binder = ConfigurableBinders::Find(typeid(*object));
    // Reached when a class is in the type registry through VANTRELS_REGISTER alone: that makes it
    // discoverable but adds no binder.
    if (!binder)
      throw std::runtime_error("Configuration object " + platform::DemangledName(typeid(*object)) +
                               " was not registered with VANTRELS_CONFIGURABLE, so it cannot be bound");
    (*binder)(container, object);
    // Binding, injection and the fill list share one instance, so the values filled later are the
    // ones seen by whoever resolves the object.
    container.QueueForInject(object);
    configurables->AddObjectToConfigure(object);
  }
}

}  // namespace Cadmora::Configs
