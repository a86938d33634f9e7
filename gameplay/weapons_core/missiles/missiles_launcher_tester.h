#pragma once
// Editor aid: shoots a launcher at a point, once when it starts or again and again,
// and logs what the shots hit. Not used by the game; it lets a launcher or missile
// template be watched flying in a scene of its own.
#include <glm/glm.hpp>

#include "gameplay/weapons_core/missiles/missiles_launcher.h"
#include "platform/async/task.h"

namespace NorwickGames::Vantrels::Weapons::Impl {

class MissilesLauncherTester : public platform::Component {
 public:
  platform::Ref<MissilesLauncher> launcher;  // "Structure"
  glm::vec3 targetPoint{0.0f, 0.0f, 5.0f};   // "Settings"; world position
  bool shootOnStart = true;
  float repeatInterval = 0.0f;  // seconds between shots; 0: one shot

  platform::async::Task<void> Shoot();

  void Start() override;
  void Update() override;
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  float sinceShot_ = 0.0f;
  bool shooting_ = false;
};

}  // namespace NorwickGames::Vantrels::Weapons::Impl
