/*
 * Binds the advertising services as single instances, then declares on the signal bus the signals
 * that Advertiser fires during shows and banner calls.
 */
#include "services/advertising/advertising_installer.h"

#include "platform/di/signal_bus.h"
#include "services/advertising/advertiser.h"
#include "services/advertising/signals/ad_signals.h"

namespace Cadmora::Advertising {

VANTRELS_MODULE(AdvertisingInstaller, "Cadmora.Advertising", Core::Modules::ModuleOrder::Advertising);

void AdvertisingInstaller::InstallBindings() {
  auto& container = Container();
  container.BindInterfacesTo<Advertiser>().AsSingle();
  container.Bind<ITimeProvider>().To<TimeProvider>().AsSingle();
  container.BindInterfacesTo<AdDisabler>().AsSingle();
  container.Bind<IAdsInfoProvider>().To<AdsInfoProvider>().AsSingle();
  container.Bind<IAdCapping>().To<AdCapping>().AsSingle();

  // The bus is not bound here, so it must already be resolvable when this installer runs.
  auto bus = container.Resolve<platform::di::SignalBus>();
  // These are the types Advertiser fires, so a signal added there belongs in this list too.
  bus->DeclareSignal<RewardedAdWatched>();
  bus->DeclareSignal<RewardedAdRequested>();
  bus->DeclareSignal<RewardedAdStarted>();
  bus->DeclareSignal<InterstitialAdWatched>();
  bus->DeclareSignal<InterstitialAdStarted>();
  bus->DeclareSignal<InterstitialAdRequested>();
  bus->DeclareSignal<BannerRequested>();
  bus->DeclareSignal<BannerStarted>();
  bus->DeclareSignal<BannerWatched>();
}

}  // namespace Cadmora::Advertising
