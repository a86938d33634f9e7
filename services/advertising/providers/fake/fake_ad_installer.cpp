/*
 * Binds the debug provider as the single IAdProvider, leaving the container untouched if that
 * interface already has a binding.
 */
#include "services/advertising/providers/fake/fake_ad_installer.h"

#include "services/advertising/providers/fake/fake_ad_provider.h"

namespace Cadmora::Advertising::FakeAds {

VANTRELS_MODULE(FakeAdInstaller, "Cadmora.Advertising.FakeAds", Core::Modules::ModuleOrder::FakeAds);

void FakeAdInstaller::InstallBindings() {
  if (Container().HasBinding(typeid(IAdProvider))) return;
  Container().Bind<IAdProvider>().To<FakeAdProvider>().AsSingle();
}

}  // namespace Cadmora::Advertising::FakeAds
