/*
 * Runs a window's life from showing to destruction. Show, Hide and Close each do their immediate
 * part, then hand the rest to the fader as a callback, or run it on the spot when there is no
 * fader. The callbacks find the window again through a Ref, since it can be destroyed during the
 * fade. Once closing_ is set, a second Close does nothing and the OnDestroy that follows does not
 * raise Discarded.
 */
#include "framework/ui/window.h"

#include "framework/ui/faders/default_fader.h"
#include "framework/ui/screen_projection.h"
#include "platform/core/game_object.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Cadmora::Ui {

VANTRELS_REGISTER(UiElement, platform::Component).Library("Cadmora.Ui");
VANTRELS_REGISTER(Window, UiElement).Library("Cadmora.Ui");

void Window::Reflect(platform::reflect::Reflector& r) {
  UiElement::Reflect(r);
  r.Field("showBackground", showBackground);
}

// Called for its side effect: it finds the object's fader or adds the default one before the first
// fade.
void Window::Awake() { Fader(); }

UiFader* Window::Fader() {
  if (auto* fader = fader_.TryGet()) return fader;
  if (destroyed() || !gameObject()) return nullptr;
  auto* own = GetComponent<UiFader>();
  // Only the first lookup may add one: a fader destroyed later is not replaced,
  // the window then finishes its fades at once.
  if (!own && !fader_.assigned()) own = gameObject()->AddComponent<DefaultFader>();
  if (own) fader_ = platform::Ref<UiFader>::FromThis(own);
  return own;
}

std::string Window::ToString() const {
  // typeid on a reference to a polymorphic object names the derived class, where the type of the
  // pointer would give Window.
  const Window& self = *this;
  return (gameObject() ? gameObject()->name() : std::string()) + " (" + platform::di::FullTypeName(typeid(self)) + ")";
}

void Window::Show() {
  if (destroyed()) return;
  // Hide leaves the object inactive, so showing the window again has to wake it before the fade.
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  Opening.Invoke();
  auto self = platform::Ref<Window>::FromThis(this);
  auto done = [self] {
    auto* window = self.TryGet();
    if (!window) return;
    window->IsHidden = false;
    window->Opened.Invoke();
    window->OnWindowOpened();
  };
  if (auto* fader = Fader())
    fader->FadeIn(done);
  else
    done();
}

void Window::Hide() {
  if (destroyed()) return;
  // Set before the fade, whereas Show clears it only after its own fade, so a window in transition
  // counts as hidden.
  IsHidden = true;
  auto self = platform::Ref<Window>::FromThis(this);
  auto done = [self] {
    if (auto* window = self.TryGet()) window->gameObject()->SetActive(false);
  };
  if (auto* fader = Fader())
    fader->FadeOut(done);
  else
    done();
}

void Window::Close() {
  if (IsStatic() || destroyed() || !gameObject() || closing_) return;
  BeforeClosing();
  // BeforeClosing still sees IsClosing() as false, while listeners of Closing see it as true and
  // cannot start a second close.
  closing_ = true;
  Closing.Invoke();
  auto self = platform::Ref<Window>::FromThis(this);
  auto done = [self] {
    auto* window = self.TryGet();
    if (!window) return;
    window->Closed.Invoke();
    // A listener of Closed may have destroyed the object already.
    if (auto* go = window->gameObject(); go && !go->destroyed()) platform::Object::Destroy(go);
  };
  if (auto* fader = Fader())
    fader->FadeOut(done);
  else
    done();
}

bool Window::ShowWithOptions(std::shared_ptr<IWindowOptions>) {
  platform::Debug::LogError("Window " + ToString() + " can not parse any options, use Window<T> instead");
  return false;
}

void Window::AnchorToPoint(const glm::vec3& point) {
  auto screen = ScreenProjection::WorldToScreenPoint(point);
  auto* canvas = platform::ui::FindCanvasAbove(*gameObject());
  auto* rect = platform::ui::GetRectTransform(*this);
  // If the projection or either rect is missing, the window stays where it was.
  if (!screen || !canvas || !rect) return;
  auto* canvasRect = platform::ui::GetRectTransform(*canvas);
  if (!canvasRect) return;
  rect->SetAnchoredPosition(canvasRect->ScreenPointToLocal(*screen));
}

void Window::Discard() {
  if (destroyed()) return;
  // Raised before Destroy, so listeners still find a live window; OnDestroy later finds the flag
  // set and stays silent.
  RaiseDiscarded();
  platform::Object::Destroy(gameObject());
}

void Window::RaiseDiscarded() {
  if (discarded_ || closing_) return;
  // Set before the event, so a listener that calls Discard does not raise it again.
  discarded_ = true;
  Discarded.Invoke();
}

void Window::OnDestroy() { RaiseDiscarded(); }

}  // namespace Cadmora::Ui
