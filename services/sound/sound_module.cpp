#include "services/sound/sound_module.h"

#include "framework/commands/from_resource_settings.h"
#include "platform/di/signal_bus.h"
#include "services/sound/settings_changed.h"
#include "services/sound/sound_settings.h"
#include "services/sound/sounds.h"
#include "services/sound/sounds_view.h"
#include "services/sound/vibrations.h"

namespace Cadmora::Sound {

VANTRELS_MODULE(SoundModule, "Cadmora.Sound", Core::Modules::ModuleOrder::Sound);

void SoundModule::InstallBindings() {
  auto& container = Container();
  container.Bind<IVibrations>().To<Vibrations>().AsSingle();
  container.BindInterfacesTo<Sounds>().AsSingle();
  container.Bind<SoundsView>().FromComponentInNewPrefabResource("Sounds").AsSingle();
  Commands::FromResourceSettings(container.Bind<SoundSettings>());
  container.Resolve<platform::di::SignalBus>()->DeclareSignal<SettingsChanged>();
}

}  // namespace Cadmora::Sound
