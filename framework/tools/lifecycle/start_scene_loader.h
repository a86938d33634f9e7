#pragma once
// StartSceneLoader: the start of a scene that has a dependency-injection context.
// When it is created it runs that context, so the scene's services are installed
// and its components injected before any of them starts. Its scene becomes the
// active scene first, so that what the context creates lands in that scene.
#include <string>

#include "framework/modules/scene_context.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace NorwickGames::Tools {

class StartSceneLoader : public platform::Component {
 public:
  std::string defaultSceneToLoad = "Splash";  // authored, never read
  platform::Ref<Cadmora::Core::SceneContext> sceneContext;

  void Awake() override;
  void Reflect(platform::reflect::Reflector& r) override;
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace NorwickGames::Tools
