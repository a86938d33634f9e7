#pragma once
// VantrelsSoundSettingsData: the game's sound settings, the asset
// "Settings/SoundSettings": the sound service's settings followed by one row per
// game event, grouped as the table groups them.
#include "gameplay/toolkit/sounds/sound_data.h"
#include "services/sound/sound_settings.h"

namespace NorwickGames::Vantrels::Sounds {

class VantrelsSoundSettingsData : public Cadmora::Sound::SoundSettings {
 public:
  // Game events
  SoundData onLevelCompleted;
  SoundData onLevelFailed;
  SoundData onBossTimeStarted;
  // Attacks
  SoundData onFireAttackUsed;
  SoundData onThunderAttackUsed;
  SoundData onIceAttackUsed;
  SoundData onKatanaAttackUsed;
  VaryingSoundData onFireballExplosion;
  VaryingSoundData onThunderExplosion;
  VaryingSoundData onEnemyFreezing;
  SoundData onEnemySlicing;
  VaryingSoundData onPlayerBeingAttacked;
  // Buttons
  SoundData onActionButtonPressed;
  // Steps
  VaryingSoundData onMovingToPoint;
  VaryingSoundData onRewardHighlighted;
  VaryingSoundData onRewardGiven;
  VaryingSoundData onCoinSpawnerOpened;
  VaryingSoundData onCoinSpawnerHit;  // authored; no operation plays it
  VaryingSoundData onCoinAdding;
  VaryingSoundData onItemPicking;
  // Obstacles
  VaryingSoundData onHookedObstacleHit;
  VaryingSoundData onBarrelExplode;
  // Crafting
  SoundData onCraftingItemSelected;
  SoundData onCraftingItemDeselected;
  SoundData onCrystalsCombine;

  void Reflect(platform::reflect::Reflector& r) override;
};

}  // namespace NorwickGames::Vantrels::Sounds
