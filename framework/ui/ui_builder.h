#pragma once
// UiBuilder: the one factory of windows, and the list of open ones.
//
// CreateWindow<T> finds the first active UiRoot of the asked type, takes T's
// template ("UI/" + class name, loaded once for the run and cached, also when it
// is missing), instantiates it through the container under the root's windows
// or pop-ups parent, spawns the root's background behind it when asked or when
// the window wants one, shows it (with options when given) and keeps it in the
// list until it starts closing.
//
// A window that is discarded without closing (a duplicate pop-up) leaves the list
// and takes its background with it; a window refused by its own options is not
// kept open unseen: it is destroyed and none is returned.
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/ui_root.h"
#include "framework/ui/window.h"
#include "platform/di/di_container.h"

namespace Cadmora::Ui {

class IWindowsChecker {
 public:
  virtual ~IWindowsChecker() = default;
  virtual bool IsAnyWindowsOpened() const = 0;
};

class UiBuilder : public IWindowsChecker, public platform::reflect::Reflectable {
 public:
  // The container owns the builder, so it is kept weakly: a strong handle would
  // make a cycle that outlives the run.
  std::weak_ptr<platform::di::DiContainer> Container;

  template <class T>
  T* CreateWindow(UiRootType rootType, std::shared_ptr<IWindowOptions> options = nullptr, bool withBackground = false) {
    Window* window = Open(ClassName(typeid(T)), rootType, std::move(options), withBackground,
                          [](platform::GameObject& go) -> Window* { return go.GetComponent<T>(); });
    return static_cast<T*>(window);
  }
  template <class T>
  T* CreateWindowWithOptions(std::shared_ptr<IWindowOptions> options, UiRootType rootType,
                             bool withBackground = false) {
    return CreateWindow<T>(rootType, std::move(options), withBackground);
  }
  // An InfoPopUp with the text, in the Local root.
  Window* ShowInfoPopUp(const std::string& text);

  std::vector<Window*> CurrentWindows() const;
  bool IsAnyWindowsOpened() const override;

  void Reflect(platform::reflect::Reflector& r) override;

  // The template cache is shared by every builder and lives for the run.
  static std::shared_ptr<platform::GameObject> Template(const std::string& className);
  static std::string ClassName(const std::type_info& type);

 private:
  using Pick = Window* (*)(platform::GameObject&);
  Window* Open(const std::string& className, UiRootType rootType, std::shared_ptr<IWindowOptions> options,
               bool withBackground, Pick pick);
  using List = std::vector<platform::Ref<Window>>;
  static void Forget(List& list, const Window* window);

  // Shared with the windows' listeners, which may outlive the builder.
  std::shared_ptr<List> windows_ = std::make_shared<List>();
};

}  // namespace Cadmora::Ui
