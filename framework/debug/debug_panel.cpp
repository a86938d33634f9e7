/*
 * Runs the debug overlay from button to page. A click on the button asks the factory for a panel,
 * and the proxy factory finds the template and root before a normal factory makes the copy. On
 * start the panel sorts the loaded debug components onto its tabs and activates the last used one.
 * Activating a tab sends its component list to the page, which rebuilds its content from copies.
 * Closing destroys the panel, so each opening starts afresh and only the stored tab index carries
 * over.
 */
#include "framework/debug/debug_panel.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/find_objects.h"
#include "platform/core/game_object.h"
#include "platform/core/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Cadmora::DebugPanel {

VANTRELS_REGISTER(DebugComponent, platform::Component).Library("Cadmora.DebugPanel");
VANTRELS_REGISTER(DebugComponentHeader, platform::Component).Library("Cadmora.DebugPanel");
VANTRELS_REGISTER(DebugTabSettings, platform::Object).Library("Cadmora.DebugPanel");
VANTRELS_REGISTER(DebugPanelRoot, platform::Component).Library("Cadmora.DebugPanel");
VANTRELS_REGISTER(DebugTab, platform::Component).Library("Cadmora.DebugPanel");
VANTRELS_REGISTER(DebugPage, platform::Component).Library("Cadmora.DebugPanel");
VANTRELS_REGISTER(DebugButton, platform::Component).Library("Cadmora.DebugPanel");
VANTRELS_REGISTER(DebugPanel, platform::Component).Library("Cadmora.DebugPanel");
VANTRELS_REGISTER(DebugPanelFactoryProxy, void).Library("Cadmora.DebugPanel").Interfaces<IDebugPanelFactory>();

// ---- parts ----

void DebugComponent::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Field("tabId", tabId);
  r.Field("priority", priority);
  r.Field("needToShow", needToShow);
}

void DebugComponentHeader::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("header", header);
}

std::string DebugComponentHeader::HeaderText(const std::string& objectName) {
  static const std::string word = "DebugComponent";
  std::string text = objectName;
  // The search resumes at the same index because the erase has moved the rest of the text there.
  // "AudioDebugComponent" becomes "Audio", and a name without the word is returned unchanged.
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
  return text;
}

void DebugTabSettings::Reflect(platform::reflect::Reflector& r) { r.Field("ids", ids); }

void DebugTab::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  r.Ref("TabButton", TabButton);
  r.Ref("TabLabel", TabLabel);
  r.Ref("background", background);
  r.Field("activeColor", activeColor);
  r.Field("disabledColor", disabledColor);
}

// Must run before the tab is activated, since ActivateTab passes this component list to the page.
void DebugTab::SetUp(const std::string& id, std::vector<std::shared_ptr<DebugComponent>> shown,
                     std::function<void()> onClick) {
  if (auto* label = TabLabel.TryGet()) label->SetText(id);
  components = std::move(shown);
  if (auto* button = TabButton.TryGet()) {
    // Keeps a repeated SetUp from leaving two click handlers on the button.
    button->onClick().RemoveListener(listener_);
    listener_ = button->onClick().AddListener(std::move(onClick));
  }
}

// The two colours trade places. With the defaults, an active tab has a white background and a dark
// grey label.
void DebugTab::ShowActive(bool active) {
  if (auto* image = background.TryGet()) image->SetColor(active ? activeColor : disabledColor);
  if (auto* label = TabLabel.TryGet()) label->SetColor(active ? disabledColor : activeColor);
}

void DebugTab::OnDestroy() {
  if (auto* button = TabButton.TryGet()) button->onClick().RemoveListener(listener_);
}

void DebugPage::Reflect(platform::reflect::Reflector& r) {
  platform::Component::Reflect(r);
  std::shared_ptr<platform::di::DiContainer> container;
  r.Inject(container);
  if (container) Container = container;
  r.Ref("headerTemplate", headerTemplate);
  r.Ref("separationLine", separationLine);
  r.Ref("content", content);
}

void DebugPage::Show(const std::vector<std::shared_ptr<DebugComponent>>& shown) {
  auto* parent = content.TryGet();
  if (!parent) return;
  // Runs from the last child to the first, so the indices still to be visited stay valid even if a
  // child leaves the parent at once.
  for (int i = parent->childCount() - 1; i >= 0; --i) platform::Object::Destroy(parent->GetChild(i)->gameObject());
  auto container = Container.lock();
  for (auto& component : shown) {
    if (!component) continue;
    if (headerTemplate) {
      auto* header = platform::Instantiate(*headerTemplate, parent);
      // The title comes from the name of the template's object, not of the copy made below.
      if (auto* text = header->header.TryGet())
        text->SetText(DebugComponentHeader::HeaderText(component->gameObject()->name()));
    }
    // Copies go through the container when it is still alive, so that it can take part in making
    // them; otherwise a plain copy is shown.
    if (container)
      container->InstantiatePrefab(*component->gameObject(), parent);
    else
      platform::Instantiate(*component->gameObject(), parent);
    // A line follows each component, including the last.
    if (separationLine) platform::Instantiate(*separationLine, parent);
  }
}

// ---- button ----

void DebugButton::Reflect(platform::reflect::Reflector& r) {
  DebugViewParameter::Reflect(r);
  r.Inject(DebugPanelFactory);
  r.Inject(VisibilityController);
  r.Ref("canvasGroup", canvasGroup);
}

bool DebugButton::OverlayActive() { return platform::Application::buildKind() == platform::BuildKind::Debug; }

void DebugButton::Awake() {
  if (!OverlayActive()) platform::Object::Destroy(gameObject());
}

void DebugButton::Start() {
  // Checked again so that a button whose removal Awake has requested never registers itself or
  // listens for clicks.
  if (!OverlayActive()) return;
  if (VisibilityController) VisibilityController->SetInstance(platform::Ref<DebugViewParameter<bool>>::FromThis(this));
  if (auto* button = GetComponent<platform::ui::Button>())
    listener_ = button->onClick().AddListener([this] { ShowDebugPanel(); });
}

void DebugButton::OnDestroy() {
  if (auto* button = GetComponent<platform::ui::Button>()) button->onClick().RemoveListener(listener_);
}

void DebugButton::ShowDebugPanel() {
  // One panel at a time: clicks do nothing while the reference still resolves to an open panel.
  if (panel || !DebugPanelFactory) return;
  // When the factory returns null, panel stays empty and the next click tries again.
  if (auto* made = DebugPanelFactory->Create()) panel = platform::Ref<DebugPanel>::FromThis(made);
}

void DebugButton::ApplyValue(bool visible) {
  // Only the transparency changes; the object and its click listener stay in place.
  if (auto* group = canvasGroup.TryGet()) group->SetAlpha(visible ? 1.0f : 0.0f);
}

// ---- panel ----

void DebugPanel::Reflect(platform::reflect::Reflector& r) {
  DebugViewParameter::Reflect(r);
  r.Inject(AlphaController);
  r.Inject(TabSettings);
  r.Inject(LastTabIndex);
  r.Ref("tabs", tabs);
  r.Ref("debugPage", debugPage);
  r.Ref("canvasGroup", canvasGroup);
  r.Ref("closeButton", closeButton);
}

// The order matters: tabs are filled first, then the unmatched components are added, and only then
// is a tab activated.
void DebugPanel::Start() {
  for (auto& loaded : platform::Resources::LoadAll<DebugComponent>("DebugPanel")) components.push_back(loaded);
  ids = TabSettings ? TabSettings->ids : std::vector<std::string>{};
  // More ids than tabs: the ids without a tab are left out (their components
  // land on the last tab with the unmatched ones).
  const size_t shownTabs = std::min(ids.size(), tabs.size());
  auto byPriority = [](const std::shared_ptr<DebugComponent>& a, const std::shared_ptr<DebugComponent>& b) {
    return a->priority < b->priority;
  };
  for (size_t i = 0; i < shownTabs; ++i) {
    auto* tab = tabs[i].TryGet();
    if (!tab) continue;
    std::vector<std::shared_ptr<DebugComponent>> mine;
    for (auto& c : components)
      if (c->tabId == ids[i] && c->needToShow) mine.push_back(c);
    // A stable sort keeps the load order among equal priorities: 5, 1, 5 becomes 1, then the first
    // 5, then the second 5.
    std::stable_sort(mine.begin(), mine.end(), byPriority);
    // Copied per pass and captured by value, because the click handler runs long after the loop
    // variable is gone.
    const int index = static_cast<int>(i);
    tab->SetUp(ids[i], std::move(mine), [this, index] { ActivateTab(index); });
    // All tabs start inactive; the ActivateTab call below lights up one of them.
    tab->ShowActive(false);
  }
  if (shownTabs > 0) {
    std::vector<std::shared_ptr<DebugComponent>> unmatched;
    for (auto& c : components)
      if (std::find(ids.begin(), ids.begin() + static_cast<long>(shownTabs), c->tabId) ==
          ids.begin() + static_cast<long>(shownTabs))
        unmatched.push_back(c);
    std::stable_sort(unmatched.begin(), unmatched.end(), byPriority);
    // Appended after the tab's own components without a joint sort, so an unmatched component of
    // priority 0 still follows an own one of priority 10.
    if (auto* last = tabs[shownTabs - 1].TryGet())
      last->components.insert(last->components.end(), unmatched.begin(), unmatched.end());
    // With two tabs, a stored 1 opens the second tab, while a stored 2 falls back to 0.
    int stored = platform::PlayerPrefs::GetInt(LastTabIndexProvider::Key, 0);
    // A stored index from a panel with more tabs (or a hand-edited one) opens the first tab.
    if (stored < 0 || stored >= static_cast<int>(shownTabs)) stored = 0;
    // Comes after the insertion above because the page copies the list as it is at this moment;
    // later additions would not show until the next activation.
    ActivateTab(stored);
  } else {
    platform::Debug::LogError("The debug panel has no tab to show: " + std::to_string(ids.size()) + " ids, " +
                              std::to_string(tabs.size()) + " tabs");
  }
  if (AlphaController) AlphaController->SetInstance(platform::Ref<DebugViewParameter<float>>::FromThis(this));
  if (auto* button = closeButton.TryGet()) closeListener_ = button->onClick().AddListener([this] { Close(); });
}

// The listener captures this, so it is removed before the panel disappears.
void DebugPanel::OnDestroy() {
  if (auto* button = closeButton.TryGet()) button->onClick().RemoveListener(closeListener_);
}

// Indices outside the tab list are ignored. Activating the current tab again is allowed and
// rebuilds the page.
void DebugPanel::ActivateTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  // The old tab is dimmed before the new one is lit. In the reverse order, a click on the current
  // tab would leave it dimmed. At first currentTab is -1 and there is nothing to dim.
  if (currentTab >= 0 && currentTab < static_cast<int>(tabs.size()))
    if (auto* previous = tabs[static_cast<size_t>(currentTab)].TryGet()) previous->ShowActive(false);
  auto* tab = tabs[static_cast<size_t>(index)].TryGet();
  if (!tab) return;
  tab->ShowActive(true);
  currentTab = index;
  if (auto* page = debugPage.TryGet()) page->Show(tab->components);
  // Stored on each switch rather than on closing, so the choice is recorded however the panel goes
  // away.
  platform::PlayerPrefs::SetInt(LastTabIndexProvider::Key, index);
}

void DebugPanel::ApplyValue(float alpha) {
  if (auto* group = canvasGroup.TryGet()) group->SetAlpha(alpha);
}

// There is no hidden state: the object is destroyed and the next opening makes a new one.
void DebugPanel::Close() { platform::Object::Destroy(gameObject()); }

// ---- factories ----

DebugPanelFactoryNormal::DebugPanelFactoryNormal(std::weak_ptr<platform::di::DiContainer> container,
                                                 std::shared_ptr<platform::GameObject> panelTemplate,
                                                 platform::Ref<DebugPanelRoot> panelRoot)
    : diContainer(std::move(container)), template_(std::move(panelTemplate)), root(std::move(panelRoot)) {}

DebugPanel* DebugPanelFactoryNormal::Create() {
  auto container = diContainer.lock();
  auto* parent = root.TryGet();
  // The container and root are held without ownership and may be gone by now, so both are checked
  // on each call.
  if (!container || !parent || !template_) return nullptr;
  auto instance = container->InstantiatePrefab(*template_, parent->transform());
  // Placed after its siblings, where UI is drawn on top of them.
  instance->transform()->SetAsLastSibling();
  // Null when the template's object carries no DebugPanel.
  return instance->GetComponent<DebugPanel>();
}

void DebugPanelFactoryProxy::Reflect(platform::reflect::Reflector& r) {
  std::shared_ptr<platform::di::DiContainer> container;
  r.Inject(container);
  if (container) container_ = container;
}

DebugPanel* DebugPanelFactoryProxy::Create() {
  // Kept once loaded; a failed load leaves it null and is tried again on the next call.
  if (!debugPanelTemplate) debugPanelTemplate = platform::Resources::Load<platform::GameObject>("Debug Panel");
  // Also true after the scene holding the root has gone. The factory stores its own reference to
  // that root, so it has to be rebuilt along with it.
  if (!debugPanelRoot) {
    proxiedFactory.reset();  // made for a root that is gone
    if (auto* found = platform::FindObjectOfType<DebugPanelRoot>())
      debugPanelRoot = platform::Ref<DebugPanelRoot>::FromThis(found);
  }
  if (!debugPanelTemplate || !debugPanelRoot) {
    // When both are missing, only the template is reported.
    platform::Debug::LogError(!debugPanelTemplate
                                  ? "The debug panel template \"Debug Panel\" is missing"
                                  : "No DebugPanelRoot in the loaded scenes to open the debug panel under");
    return nullptr;
  }
  // Reused for later panels for as long as the root stays the same.
  if (!proxiedFactory)
    proxiedFactory = std::make_unique<DebugPanelFactoryNormal>(container_, debugPanelTemplate, debugPanelRoot);
  return proxiedFactory->Create();
}

}  // namespace Cadmora::DebugPanel
