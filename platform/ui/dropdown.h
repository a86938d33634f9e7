#pragma once
// Dropdown: a list of options with the index of the chosen one. The caption text
// (and image) show the chosen option; onValueChanged reports each real change of
// the index. The pop-up list a press opens is not built yet: the value is set from
// code (the debug selectors do exactly that).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite.h"

namespace platform::ui {

class Image;
class Text;

struct OptionData {
  std::string text;
  std::shared_ptr<Sprite> image;
};

class Dropdown : public Selectable {
 public:
  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  // Empties the list and selects index 0 without reporting it.
  void ClearOptions();

  int value() const { return value_; }
  // Clamped to the options; with none the value is 0.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  Event<int>& onValueChanged() { return onValueChanged_; }

  Ref<Text> captionText() const { return captionText_; }
  void SetCaptionText(Ref<Text> text) { captionText_ = std::move(text); }
  Ref<Image> captionImage() const { return captionImage_; }
  void SetCaptionImage(Ref<Image> image) { captionImage_ = std::move(image); }
  // Writes the chosen option into the caption.
  void RefreshShownValue();

  void Reflect(reflect::Reflector& r) override;

 private:
  int Clamp(int index) const;
  void Set(int index, bool notify);

  void SyncTexts();

  std::vector<OptionData> options_;
  // The reflected form of options_ (their texts), kept as a member because copying
  // reflects the source and the copy in two separate passes.
  std::vector<std::string> optionTexts_;
  int value_ = 0;
  Ref<Text> captionText_;
  Ref<Image> captionImage_;
  Event<int> onValueChanged_;
};

}  // namespace platform::ui
