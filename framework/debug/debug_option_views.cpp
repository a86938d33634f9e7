/*
 * Binds debug options to their on-screen controls. When a panel starts, it copies its view
 * template once per option and passes the option to the copy's Init, which shows the value and
 * listens to the slider or toggle. A change then travels from the control through the view's
 * listener to the option's UpdateWith. Resetting sets the control rather than the option, so it
 * relies on that same path.
 */
#include "framework/debug/debug_option_views.h"

#include "platform/anim/animator.h"
#include "platform/core/format.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace Cadmora::Debug::DebugOptions {

VANTRELS_REGISTER(RuntimeOptionView, platform::Component).Library("Cadmora.DebugPanel");
VANTRELS_REGISTER(ToggleOptionView, platform::Component).Library("Cadmora.DebugPanel");
VANTRELS_REGISTER(RuntimeOptionsPanel, platform::Component).Library("Cadmora.DebugPanel");
VANTRELS_REGISTER(ToggleOptionsPanel, platform::Component).Library("Cadmora.DebugPanel");

namespace {
// An unset or vanished text reference is skipped, so a view works without some of its labels.
void SetText(const platform::Ref<platform::ui::Text>& text, const std::string& value) {
  if (auto* t = text.TryGet()) t->SetText(value);
}
}  // namespace

// ---- runtime ----

void RuntimeOptionView::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("optionNameText", optionNameText);
  r.Ref("slider", slider);
  r.Ref("optionValue", optionValue);
  r.Ref("min", min);
  r.Ref("max", max);
}

// A null option leaves the view unbound: the other methods check Option and do nothing.
void RuntimeOptionView::Init(std::shared_ptr<RuntimeOption> option) {
  Option = std::move(option);
  if (!Option) return;
  SetText(optionNameText, Option->Name());
  SetText(min, platform::Format("{0:F}", Option->Min));
  SetText(max, platform::Format("{0:F}", Option->Max));
  auto* control = slider.TryGet();
  if (control) {
    control->SetMinValue(Option->Min);
    control->SetMaxValue(Option->Max);
    // Drops the listener of an earlier Init before adding a new one; otherwise a second Init would
    // make one slider move call OnSliderChanged twice.
    control->onValueChanged().RemoveListener(listener_);
    listener_ = control->onValueChanged().AddListener([this](float v) { OnSliderChanged(v); });
    // Set silently, because the direct call below does the update once, whether or not a slider is
    // present.
    control->SetValueWithoutNotify(Option->Value);
  }
  OnSliderChanged(Option->Value);
}

void RuntimeOptionView::OnSliderChanged(float value) {
  if (!Option) return;
  Option->UpdateWith(value);
  SetText(optionValue, platform::Format("{0:F2}", value));
}

// Uses the notifying setter, unlike Init, so that OnSliderChanged also updates the option and the
// value label.
void RuntimeOptionView::ResetToDefault() {
  if (auto* control = slider.TryGet(); control && Option) control->SetValue(Option->Default);
}

// The listener captures this, so it must be gone before the view is, or the slider would call into
// a destroyed object.
void RuntimeOptionView::OnDestroy() {
  if (auto* control = slider.TryGet()) control->onValueChanged().RemoveListener(listener_);
}

// ---- toggle ----

int ToggleOptionView::ToggleAnimation() {
  static const int hash = platform::anim::Animator::StringToHash("Toggle");
  return hash;
}

void ToggleOptionView::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("optionNameText", optionNameText);
  r.Ref("toggle", toggle);
  r.Ref("animator", animator);
}

// Unlike the slider view, this only displays the option's value and does not call UpdateWith.
void ToggleOptionView::Init(std::shared_ptr<ToggleOption> option) {
  Option = std::move(option);
  if (!Option) return;
  SetText(optionNameText, Option->Name());
  if (auto* control = toggle.TryGet()) {
    control->SetIsOnWithoutNotify(Option->Value);
    control->onValueChanged().RemoveListener(listener_);
    listener_ = control->onValueChanged().AddListener([this](bool v) { OnToggleChanged(v); });
  }
  // Goes straight to the state that matches the value instead of firing the trigger, which is kept
  // for changes made later.
  if (auto* a = animator.TryGet()) a->Play(Option->Value ? "On" : "Off", 0, 1.0f);
}

void ToggleOptionView::OnToggleChanged(bool value) {
  if (!Option) return;
  Option->UpdateWith(value);
  // The same trigger serves both directions and carries no value, so the animator must already be
  // in the state of the old value; Init puts it there.
  if (auto* a = animator.TryGet()) a->SetTrigger(ToggleAnimation());
}

void ToggleOptionView::ResetToDefault() {
  if (auto* control = toggle.TryGet(); control && Option) control->SetIsOn(Option->Default);
}

void ToggleOptionView::OnDestroy() {
  if (auto* control = toggle.TryGet()) control->onValueChanged().RemoveListener(listener_);
}

// ---- panels ----

template <class TOption>
void DebugOptionsPanel<TOption>::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  // The reflector fills a shared pointer, but the panel keeps only a weak one so that it does not
  // prolong the container's life. An injection that yields nothing leaves the earlier Container in
  // place.
  std::shared_ptr<platform::di::DiContainer> container;
  r.Inject(container);
  if (container) Container = container;
  r.Ref("footer", footer);
  r.Ref("panelRect", panelRect);
}

template <class TOption>
void DebugOptionsPanel<TOption>::Start() {
  auto* options = Options();
  auto* viewTemplate = ViewTemplate();
  // The whole object goes, not just this component, so an empty panel leaves no frame or footer
  // behind.
  if (!options || options->Options().empty() || !viewTemplate) {
    platform::Object::Destroy(gameObject());
    return;
  }
  currentOptions.clear();
  auto container = Container.lock();
  for (auto& option : options->Options()) {
    // The container is preferred so that the copy is made through it; without one a plain copy
    // still gives a working list.
    auto copy = container ? container->InstantiatePrefab(*viewTemplate->gameObject(), transform())
                          : platform::Instantiate(*viewTemplate->gameObject(), transform());
    auto* view = copy->template GetComponent<DebugOptionView<TOption>>();
    if (!view) continue;
    view->Init(option);
    currentOptions.push_back(platform::Ref<DebugOptionView<TOption>>::FromThis(view));
  }
  if (auto* rect = panelRect.TryGet()) {
    const auto* templateRect = platform::ui::GetRectTransform(*viewTemplate);
    // The row height is measured on the template, not the copies. With a panel 40 high, a template
    // 30 high and three options, the new height is 40 + 30 * 3 = 130.
    const float each = templateRect ? templateRect->rect().height : 0.0f;
    rect->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical,
                                    rect->rect().height + each * static_cast<float>(options->Options().size()));
  }
  // The rows were added as children after the footer, so it has to be moved to the end again.
  if (auto* f = footer.TryGet()) f->SetAsLastSibling();
}

template <class TOption>
void DebugOptionsPanel<TOption>::Reset() {
  for (auto& view : currentOptions)
    if (auto* v = view.TryGet()) v->ResetToDefault();
}

// The template's members are defined in this source file, so other files can link only against the
// instantiations listed here. A new option type needs its own line.
template class DebugOptionsPanel<RuntimeOption>;
template class DebugOptionsPanel<ToggleOption>;

void RuntimeOptionsPanel::Reflect(platform::reflect::Reflector& r) {
  DebugOptionsPanel::Reflect(r);
  r.Inject(runtimeOptions);
  r.Ref("runtimeOptionViewTemplate", runtimeOptionViewTemplate);
}

void ToggleOptionsPanel::Reflect(platform::reflect::Reflector& r) {
  DebugOptionsPanel::Reflect(r);
  r.Inject(toggleOptions);
  r.Ref("toggleOptionViewTemplate", toggleOptionViewTemplate);
}

}  // namespace Cadmora::Debug::DebugOptions
