/*
 * Registers the settings type with SoundSettings as its base and hands the base's settings, then
 * each event row, to a reflector under a fixed name.
 */
#include "gameplay/toolkit/sounds/vantrels_sound_settings_data.h"

#include "platform/reflect/type_registry.h"

namespace NorwickGames::Vantrels::Sounds {

VANTRELS_REGISTER(VantrelsSoundSettingsData, Cadmora::Sound::SoundSettings);

void VantrelsSoundSettingsData::Reflect(platform::reflect::Reflector& r) {
  // This override replaces the base's Reflect, so without this call the inherited settings would
  // not be listed.
  SoundSettings::Reflect(r);
  // The string is the key the row is found by. A member with no line here keeps its defaults: a
  // haptic of None and, for a varying row, an empty list.
  r.Field("onLevelCompleted", onLevelCompleted);
  r.Field("onLevelFailed", onLevelFailed);
  r.Field("onBossTimeStarted", onBossTimeStarted);
  r.Field("onFireAttackUsed", onFireAttackUsed);
  r.Field("onThunderAttackUsed", onThunderAttackUsed);
  r.Field("onIceAttackUsed", onIceAttackUsed);
  r.Field("onKatanaAttackUsed", onKatanaAttackUsed);
  // A varying row lists "audio" as a vector, where a plain row lists one entry under the same key,
  // so changing a member's type also changes the shape of its data.
  r.Field("onFireballExplosion", onFireballExplosion);
  r.Field("onThunderExplosion", onThunderExplosion);
  r.Field("onEnemyFreezing", onEnemyFreezing);
  r.Field("onEnemySlicing", onEnemySlicing);
  r.Field("onPlayerBeingAttacked", onPlayerBeingAttacked);
  r.Field("onActionButtonPressed", onActionButtonPressed);
  r.Field("onMovingToPoint", onMovingToPoint);
  r.Field("onRewardHighlighted", onRewardHighlighted);
  r.Field("onRewardGiven", onRewardGiven);
  r.Field("onCoinSpawnerOpened", onCoinSpawnerOpened);
  r.Field("onCoinSpawnerHit", onCoinSpawnerHit);
  r.Field("onCoinAdding", onCoinAdding);
  r.Field("onItemPicking", onItemPicking);
  r.Field("onHookedObstacleHit", onHookedObstacleHit);
  r.Field("onBarrelExplode", onBarrelExplode);
  r.Field("onCraftingItemSelected", onCraftingItemSelected);
  r.Field("onCraftingItemDeselected", onCraftingItemDeselected);
  r.Field("onCrystalsCombine", onCrystalsCombine);
}

}  // namespace NorwickGames::Vantrels::Sounds
