#pragma once
// Icons: the registry of icon set assets by type. Register<T> loads the built-in
// resource "Ui/Icons/" + T's name; Get<T> gives it back. A type never registered
// is a lookup error (std::out_of_range naming the type).
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "framework/utils/inspector_settings.h"
#include "platform/core/resources.h"
#include "platform/reflect/reflectable.h"
#include "platform/ui/sprite.h"

namespace NorwickGames::Ui {

// The icon set every registry holds: the picture shown for "no icon".
class DefaultIcons : public platform::Object {
 public:
  std::string nullIcon;  // the sprite's name
  void Reflect(platform::reflect::Reflector& r) override;
};

class Icons {
 public:
  template <class T>
  static void Register() {
    Table()[typeid(T)] =
        platform::Resources::Load<T>("Ui/Icons/" + Cadmora::Utils::inspector_detail::ShortTypeName(typeid(T)));
  }
  template <class T>
  static std::shared_ptr<T> Get() {
    auto found = Table().find(typeid(T));
    if (found == Table().end())
      throw std::out_of_range("No icons of type " + Cadmora::Utils::inspector_detail::ShortTypeName(typeid(T)) +
                              " are registered");
    return std::dynamic_pointer_cast<T>(found->second);
  }
  // The null icon of the registered DefaultIcons; none when that asset is none.
  static std::shared_ptr<platform::ui::Sprite> NullImage();
  // Empties the table (between tests; the game registers once per run).
  static void Clear() { Table().clear(); }

 private:
  static std::unordered_map<std::type_index, std::shared_ptr<platform::Object>>& Table();
};

}  // namespace NorwickGames::Ui
