#pragma once
// VantrelsSounds: the game's player of sounds and haptics, one operation per game
// event, each playing its row of the sound settings and then the row's haptic.
// It starts the theme every time the "Game" scene has loaded.
#include <memory>

#include "gameplay/toolkit/sounds/vantrels_sound_settings_data.h"
#include "platform/di/services.h"
#include "platform/di/signal_bus.h"
#include "services/sound/game_sounds.h"

namespace NorwickGames::Vantrels::Sounds {

class VantrelsSounds : public Cadmora::Sound::GameSounds, public platform::di::IDisposable {
 public:
  // Applies the default switches, takes the settings as the game's (failing the
  // start when they are another type) and listens for GameSceneLoaded.
  void Initialize() override;
  void Dispose() override;

  void OnFireAttackUsed() { PlayAndHaptic(data->onFireAttackUsed); }
  void OnFireballExplosion() { PlayAndHaptic(data->onFireballExplosion); }
  void OnThunderAttackUsed() { PlayAndHaptic(data->onThunderAttackUsed); }
  void OnThunderExplosion() { PlayAndHaptic(data->onThunderExplosion); }
  void OnIceAttackUsed() { PlayAndHaptic(data->onIceAttackUsed); }
  void OnEnemyFreezing() { PlayAndHaptic(data->onEnemyFreezing); }
  void OnKatanaAttackUsed() { PlayAndHaptic(data->onKatanaAttackUsed); }
  void OnEnemySlicing() { PlayAndHaptic(data->onEnemySlicing); }
  void OnLevelFailed() { PlayAndHaptic(data->onLevelFailed); }
  void OnLevelCompleted() { PlayAndHaptic(data->onLevelCompleted); }
  void OnMovingToPoint() { PlayAndHaptic(data->onMovingToPoint); }
  void OnRewardHighlighted() { PlayAndHaptic(data->onRewardHighlighted); }
  void OnRewardGiven() { PlayAndHaptic(data->onRewardGiven); }
  void OnCoinAdding() { PlayAndHaptic(data->onCoinAdding); }
  void OnItemPicking() { PlayAndHaptic(data->onItemPicking); }
  void OnHookedObstacleHit() { PlayAndHaptic(data->onHookedObstacleHit); }
  void OnBarrelExplode() { PlayAndHaptic(data->onBarrelExplode); }
  void OnCraftingItemSelected() { PlayAndHaptic(data->onCraftingItemSelected); }
  void OnCraftingItemDeselected() { PlayAndHaptic(data->onCraftingItemDeselected); }
  void OnCrystalsCombine() { PlayAndHaptic(data->onCrystalsCombine); }
  // No caller in code; kept for templates and animation events.
  void OnPlayerBeingAttacked() { PlayAndHaptic(data->onPlayerBeingAttacked); }
  void OnBossTimeStarted() { PlayAndHaptic(data->onBossTimeStarted); }
  void OnActionButtonPressed() { PlayAndHaptic(data->onActionButtonPressed); }
  void OnCoinSpawnerOpened() { PlayAndHaptic(data->onCoinSpawnerOpened); }

  void PlayAndHaptic(const SoundData& row);
  void PlayAndHaptic(const Cadmora::Sound::Audio& audio, platform::haptics::PresetType hapticType);
  // One entry picked uniformly; a row without entries plays only its haptic.
  void PlayAndHaptic(const VaryingSoundData& row);

  const std::shared_ptr<VantrelsSoundSettingsData>& Data() const { return data; }
  void Reflect(platform::reflect::Reflector& r) override;

 private:
  std::shared_ptr<platform::di::SignalBus> signalBus;
  std::shared_ptr<VantrelsSoundSettingsData> data;
  platform::di::SignalSubscriptionToken subscription{};
  bool subscribed = false;
};

}  // namespace NorwickGames::Vantrels::Sounds
