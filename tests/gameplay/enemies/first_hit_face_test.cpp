/*
 * Checks that the face turns angry at the first damage and is left alone by later hits, and that
 * hits do no harm once the changer is destroyed or the emotion view is missing. Damage goes
 * straight into the health component, and the result is read from the enemy's face material.
 */
#include "gameplay/enemies/first_hit_face_changer.h"

#include <gtest/gtest.h>

#include "effects_rig.h"
#include "enemy_template_fixture.h"
#include "platform/render/material.h"

namespace enemy_test {
namespace {

using NorwickGames::Brisbolt::Settings::FirstHitFaceChanger;

class FirstHitFace : public EnemyTemplate {
 protected:
  std::shared_ptr<platform::render::Material> Face(const char* name) const {
    return platform::Resources::Load<platform::render::Material>(std::string("Materials/") + name);
  }
};

TEST_F(FirstHitFace, TheShippedEnemyTurnsAngryAtItsFirstDamageOnly) {
  auto* changer = enemy->GetComponent<FirstHitFaceChanger>();
  ASSERT_NE(changer, nullptr) << "the template carries the changer";
  EXPECT_EQ(FaceMaterial()->color(), Face("EnemyFaceRegular")->color());

  health->HandleDamage(1);
  EXPECT_EQ(FaceMaterial()->color(), Face("EnemyFaceAngry")->color());

  // Put back by hand, because a face that is still angry could not show whether the second hit
  // changed it again.
  Effects().EmotionView->SetRegular();
  health->HandleDamage(1);
  EXPECT_EQ(FaceMaterial()->color(), Face("EnemyFaceRegular")->color()) << "a later hit changes nothing";
}

TEST_F(FirstHitFace, WithoutAnEmotionViewOrAfterItIsDestroyedNothingHappens) {
  auto* changer = enemy->GetComponent<FirstHitFaceChanger>();
  ASSERT_NE(changer, nullptr);
  auto face = FaceMaterial();
  platform::Object::DestroyImmediate(changer);
  health->HandleDamage(1);
  EXPECT_EQ(FaceMaterial(), face) << "a destroyed changer no longer listens";

  auto* fresh = enemy->AddComponent<FirstHitFaceChanger>();
  // A component added in code gets its references here, before the step below gives it its first
  // frame.
  fresh->handler = platform::Ref<DamageHandler>::FromThis(health);
  fresh->enemyEffectsView = platform::Ref<EnemyView::EnemyEffectsView>::FromThis(view->EffectsView());
  Effects().EmotionView = nullptr;
  harness.Step();
  health->HandleDamage(1);
  // Compares the material object itself, not just its colour.
  EXPECT_EQ(FaceMaterial(), face);
  EXPECT_TRUE(harness.LogTexts(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace enemy_test
