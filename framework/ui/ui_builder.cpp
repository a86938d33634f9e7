/*
 * Opens windows from cached templates and tracks the open ones in a shared list. Open looks up the
 * root, the template, its component and the container first and throws when one is missing, so
 * those failures leave no instance behind. It then creates the window and its background,
 * subscribes the clean-up, and only after that shows the window, because showing can already end
 * it. Closing and Discarded both run that clean-up.
 */
#include "framework/ui/ui_builder.h"

#include <algorithm>
#include <unordered_map>

#include "framework/ui/ui_background.h"
#include "framework/ui/windows/info_pop_up.h"
#include "framework/utils/inspector_settings.h"
#include "platform/core/find_objects.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace Cadmora::Ui {

VANTRELS_REGISTER(UiBuilder, void).Library("Cadmora.Ui").Interfaces<IWindowsChecker>();

namespace {
std::unordered_map<std::string, std::shared_ptr<platform::GameObject>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<platform::GameObject>> cache;
  return cache;
}

UiRoot* FindRoot(UiRootType type) {
  for (UiRoot* root : platform::FindObjectsOfType<UiRoot>())
    if (root->isActiveAndEnabled() && root->Type() == type) return root;
  return nullptr;
}
}  // namespace

void UiBuilder::Reflect(platform::reflect::Reflector& r) {
  std::shared_ptr<platform::di::DiContainer> container;
  r.Inject(container);
  // When nothing was injected, a Container set earlier is kept.
  if (container) Container = container;
}

std::string UiBuilder::ClassName(const std::type_info& type) { return Utils::inspector_detail::ShortTypeName(type); }

std::shared_ptr<platform::GameObject> UiBuilder::Template(const std::string& className) {
  auto& slot = Cache()[className];
  // Only a loaded template ends the lookups: a null slot is tried again on the next call for the
  // same class.
  if (!slot) {
    const std::string path = "UI/" + className;
    slot = platform::Resources::Load<platform::GameObject>(path);
    platform::Debug::Log("loading " + path);
  }
  return slot;
}

Window* UiBuilder::Open(const std::string& className, UiRootType rootType, std::shared_ptr<IWindowOptions> options,
                        bool withBackground, Pick pick) {
  UiRoot* root = FindRoot(rootType);
  if (!root) throw std::runtime_error("Can not find UiRoot of type " + platform::reflect::EnumToString(rootType));
  auto prototype = Template(className);
  if (!prototype) throw WindowNotFoundException("Can't find window template for: " + className);
  // Asked of the template, because IsPopup has to choose the parent before the instance exists.
  Window* templateWindow = pick(*prototype);
  if (!templateWindow)
    throw WindowNotFoundException("The template UI/" + className + " has no " + className + " component");

  platform::Transform* parent = templateWindow->IsPopup() ? root->PopUpsParent() : root->WindowsParent();
  auto container = Container.lock();
  if (!container) throw std::logic_error("UiBuilder has no container to create windows with");
  auto instance = container->InstantiatePrefab(*prototype, parent);
  Window* window = pick(*instance);
  auto ref = platform::Ref<Window>::FromThis(window);

  platform::Ref<platform::GameObject> background;
  if (withBackground || window->ShowBack()) {
    if (UiBackground* back = root->SpawnBackground(parent)) {
      // As the newest child the background would lie over the window; taking the window's place
      // among the siblings puts it behind.
      back->transform()->SetSiblingIndex(window->transform()->GetSiblingIndex());
      if (window->CloseOnBackgroundClick())
        back->ClickAction = [ref] {
          // The click may come after the window has been destroyed, so it is looked up again and
          // not held by pointer.
          if (auto* w = ref.TryGet()) w->Close();
        };
      if (window->TransparentBack()) back->MakeTransparent();
      background = platform::Ref<platform::GameObject>::FromThis(back->gameObject());
    }
  }
  // Closing, and leaving without closing, both end the window's time on screen:
  // it leaves the list and its background goes.
  auto leave = [list = std::weak_ptr<List>(windows_), raw = window, background] {
    // The list is held weakly because a window can outlive the builder, and `raw` serves only for
    // comparing addresses, so it is never dereferenced here.
    if (auto* go = background.TryGet()) platform::Object::Destroy(go);
    if (auto open = list.lock()) Forget(*open, raw);
  };
  window->Closing.AddListener(leave);
  window->Discarded.AddListener(leave);

  bool shown = true;
  if (options)
    shown = window->ShowWithOptions(std::move(options));
  else
    window->Show();

  if (!shown) {
    // Refused options: the window would stay open unseen for ever.
    window->Discard();
    return nullptr;
  }
  // A listener of Opening, for example, can close the window before Show returns. Its clean-up has
  // then already run, and an entry added now would not be removed by it.
  if (window->IsClosing() || window->IsDiscarded() || window->destroyed()) return window;
  windows_->push_back(ref);
  return window;
}

void UiBuilder::Forget(List& list, const Window* window) {
  // Matches by address, so it also works for a window that is being destroyed, and finding no
  // entry is harmless.
  std::erase_if(list, [window](const platform::Ref<Window>& w) { return w.raw() == window; });
}

Window* UiBuilder::ShowInfoPopUp(const std::string& text) {
  auto options = std::make_shared<Windows::InfoPopUpOptions>();
  options->Text = text;
  return CreateWindow<Windows::InfoPopUp>(UiRootType::Local, options, false);
}

std::vector<Window*> UiBuilder::CurrentWindows() const {
  std::vector<Window*> out;
  // Entries whose window is gone are skipped but not erased, so the list can be longer than the
  // result.
  for (auto& w : *windows_)
    if (auto* window = w.TryGet()) out.push_back(window);
  return out;
}

bool UiBuilder::IsAnyWindowsOpened() const { return !CurrentWindows().empty(); }

}  // namespace Cadmora::Ui
