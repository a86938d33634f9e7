#pragma once
// NotificationIcon: a badge showing the sum of several keyed counts; it pops in
// when the sum becomes non-zero and shrinks away when it returns to zero.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform::ui {
class Text;
}

namespace NorwickGames::Shared::Ui::Components {

class NotificationIcon : public platform::Component {
 public:
  void Awake() override;
  void Set(const std::string& key, int count);
  int Value() const { return value; }
  void SetValue(int count) { Set("_", count); }
  void QuickHide();
  bool Shown() const { return currentValue; }
  bool WantsFrameCalls() const override { return false; }

 private:
  void SetVisibility(bool wanted, const std::string& text);
  void WriteText(const std::string& shown);

  platform::Ref<platform::ui::Text> text;
  bool currentValue = false;
  int value = 0;
  std::vector<std::pair<std::string, int>> values;
};

}  // namespace NorwickGames::Shared::Ui::Components
