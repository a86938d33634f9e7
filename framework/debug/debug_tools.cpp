/*
 * Drives small debug controls by polling or by UI events. FrameCounter and RotateY work every
 * frame from the frame's delta time, while the other components act only when called or when a
 * button or drop-down fires. Both hide tools change the alpha of a canvas group and leave the
 * object active. Listeners hold a raw `this`, so the components that add them in Start or Awake
 * take them off again in OnDestroy.
 */
#include "framework/debug/debug_tools.h"

#include "framework/debug/debug_panel.h"
#include "platform/core/find_objects.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/quality_settings.h"
#include "platform/ui/text.h"

namespace NorwickGames::Quenby::Ui::Debug {

VANTRELS_REGISTER(FrameCounter, platform::Component).Library("NorwickGames.Quenby");

void FrameCounter::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("displayFps", displayFps);
  r.Ref("fpsPlaceholder", fpsPlaceholder);
  r.Field("displayFrameTime", displayFrameTime);
  r.Ref("frameTimePlaceholder", frameTimePlaceholder);
}

void FrameCounter::Update() {
  const float frameTime = platform::Time::deltaTime();
  if (displayFps)
    if (auto* text = fpsPlaceholder.TryGet())
      // A frame of no time (a paused game) has no rate to show.
      text->SetText(frameTime > 0.0f ? platform::Format("{0:N1} FPS", 1.0f / frameTime) : std::string("- FPS"));
  if (displayFrameTime)
    if (auto* text = frameTimePlaceholder.TryGet()) text->SetText(platform::Format("{0:N3} sec", frameTime));
}

}  // namespace NorwickGames::Quenby::Ui::Debug

namespace NorwickGames::Quenby::Debug {

VANTRELS_REGISTER(HideDebugComponent, platform::Component).Library("NorwickGames.Quenby");

// Looks the button up on each call, so it follows a button that was created or replaced later.
// With no button or no canvas group the call does nothing.
void HideDebugComponent::SetAlpha(float alpha) {
  auto* button = platform::FindObjectOfType<Cadmora::DebugPanel::DebugButton>();
  if (!button) return;
  if (auto* group = button->canvasGroup.TryGet()) group->SetAlpha(alpha);
}

}  // namespace NorwickGames::Quenby::Debug

namespace NorwickGames::Shared::Debug {

VANTRELS_REGISTER(HideUIComponent, platform::Component).Library("NorwickGames.Shared.Debug");
VANTRELS_REGISTER(QualitySettingsDropdownSelector, platform::Component).Library("NorwickGames.Shared.Debug");

void HideUIComponent::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("targetUiRootType", targetUiRootType);
  r.Ref("hideButton", hideButton);
  r.Ref("showButton", showButton);
}

// Either button may be absent. The tokens are kept so that OnDestroy removes just these two
// listeners and leaves others on the same buttons alone.
void HideUIComponent::Start() {
  if (auto* button = hideButton.TryGet()) hideToken_ = button->onClick().AddListener([this] { Hide(); });
  if (auto* button = showButton.TryGet()) showToken_ = button->onClick().AddListener([this] { Show(); });
}

void HideUIComponent::OnDestroy() {
  if (auto* button = hideButton.TryGet()) button->onClick().RemoveListener(hideToken_);
  if (auto* button = showButton.TryGet()) button->onClick().RemoveListener(showToken_);
}

// Changes the first root of the target type and stops there; further roots of that type keep their
// alpha. With no match nothing happens.
void HideUIComponent::SetAlpha(float alpha) const {
  for (auto* root : platform::FindObjectsOfType<Cadmora::Ui::UiRoot>()) {
    if (root->Type() != targetUiRootType) continue;
    auto* group = root->GetComponent<platform::ui::CanvasGroup>();
    // A root without a canvas group gets one on first use, and later calls find and reuse it.
    if (!group) group = root->gameObject()->AddComponent<platform::ui::CanvasGroup>();
    group->SetAlpha(alpha);
    return;
  }
}

void QualitySettingsDropdownSelector::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("dropdownList", dropdownList);
}

// Fills the list from the engine's quality names, so an option's index is also the quality level.
// The listener is added last, after the current level has been selected, so setting up the list
// does not count as a user's choice.
void QualitySettingsDropdownSelector::Awake() {
  currentQualityIndex = platform::ui::QualitySettings::GetQualityLevel();
  auto* dropdown = dropdownList.TryGet();
  if (!dropdown) return;
  dropdown->ClearOptions();
  dropdown->AddOptions(platform::ui::QualitySettings::names());
  dropdown->SetValueWithoutNotify(currentQualityIndex);
  dropdown->RefreshShownValue();
  dropdown->onValueChanged().AddListener([this](int index) { OnDropdownItemSelected(index); });
}

void QualitySettingsDropdownSelector::OnDropdownItemSelected(int newIndex) {
  const auto& names = platform::ui::QualitySettings::names();
  // Keeps the log line from reading outside the list: with three names, index 3 or -1 is shown as
  // "?".
  auto nameOf = [&](int i) {
    return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : std::string("?");
  };
  // Logged before the switch, while currentQualityIndex still holds the old level.
  platform::Debug::Log("<color=green>Changing quality settings: </color>" +
                       platform::Format("from: \"{0}\"({1}) ", nameOf(currentQualityIndex), currentQualityIndex) +
                       platform::Format("to: \"{0}\"({1})", nameOf(newIndex), newIndex));
  platform::ui::QualitySettings::SetQualityLevel(newIndex, true);
  // Reads the level back instead of copying newIndex, so the field holds what the engine reports.
  currentQualityIndex = platform::ui::QualitySettings::GetQualityLevel();
}

void QualitySettingsDropdownSelector::OnDestroy() {
  // Awake keeps no token, so the whole event is cleared.
  if (auto* dropdown = dropdownList.TryGet()) dropdown->onValueChanged().Clear();
}

}  // namespace NorwickGames::Shared::Debug

VANTRELS_REGISTER(RotateY, platform::Component).Library("Vantrels.Debug");

void RotateY::Update() {
  glm::vec3 e = transform()->eulerAngles();
  e.y += platform::Time::deltaTime();
  transform()->SetEulerAngles(e);
}
