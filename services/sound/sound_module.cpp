#include "services/sound/sound_module.h"

#include "platform/core/resources.h"
#include "platform/di/injection_error.h"
#include "platform/di/signal_bus.h"
#include "platform/reflect/type_registry.h"
#include "services/sound/settings_changed.h"
#include "services/sound/sound_settings.h"
#include "services/sound/sounds.h"
#include "services/sound/sounds_view.h"
#include "services/sound/vibrations.h"

namespace Cadmora::Sound {

VANTRELS_MODULE(SoundModule, "Cadmora.Sound", Core::Modules::ModuleOrder::Sound);

namespace {

constexpr const char* kSettingsPath = "Settings/SoundSettings";

// The game derives its sound table's settings from SoundSettings and keeps them
// in this same asset. The asset is read as the first settings type the program
// derives from SoundSettings (in discovery order), else as SoundSettings: so the
// one file, which names no type, serves the whole game and the services alone.
// A "$type" in the file was rejected for this: a program without the game's
// table could not read the file at all.
std::shared_ptr<SoundSettings> LoadSoundSettings() {
  std::type_index type = typeid(SoundSettings);
  for (const auto* info : platform::reflect::TypeRegistry::Instance().DerivedFrom(typeid(SoundSettings)))
    if (info->factory) {
      type = info->type;
      break;
    }
  auto settings = std::dynamic_pointer_cast<SoundSettings>(platform::Resources::LoadAsset(kSettingsPath, type));
  if (!settings)
    throw platform::di::InjectionError(std::string("Could not load the resource '") + kSettingsPath + "' for '" +
                                       platform::reflect::TypeDisplayName(type) + "'.");
  return settings;
}

}  // namespace

void SoundModule::InstallBindings() {
  auto& container = Container();
  container.Bind<IVibrations>().To<Vibrations>().AsSingle();
  container.BindInterfacesTo<Sounds>().AsSingle();
  container.Bind<SoundsView>().FromComponentInNewPrefabResource("Sounds").AsSingle();
  container.Bind<SoundSettings>()
      .FromMethod([](platform::di::DiContainer&) { return LoadSoundSettings(); })
      .AsSingle()
      .NonLazy();
  container.Resolve<platform::di::SignalBus>()->DeclareSignal<SettingsChanged>();
}

}  // namespace Cadmora::Sound
