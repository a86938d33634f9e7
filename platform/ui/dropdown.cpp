/*
 * Holds the options and the chosen index, and keeps the caption in step with them. The methods
 * that change the list rebuild the plain text copy used for reflection and then refresh the
 * caption. The index is kept within the list, and onValueChanged is raised through SetValue alone.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform::ui {

VANTRELS_REGISTER(Dropdown, platform::ui::Selectable);

// With three options, 7 becomes 2 and -1 becomes 0. The empty list returns early because
// std::clamp needs an upper bound that is not below the lower one, and it would be -1.
int Dropdown::Clamp(int index) const {
  if (options_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::Set(int index, bool notify) {
  int clean = Clamp(index);
  // The clamped index is compared, so asking for 9 when the last of three options is already
  // chosen reports nothing.
  if (clean == value_) return;
  value_ = clean;
  RefreshShownValue();
  // Listeners run last, when the value and the caption already agree.
  if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  // A shorter list can move the index, and this happens without an event.
  value_ = Clamp(value_);
  SyncTexts();
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options_.push_back(OptionData{t, nullptr});
  SyncTexts();
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  SyncTexts();
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  SyncTexts();
  RefreshShownValue();
}

void Dropdown::SyncTexts() {
  optionTexts_.clear();
  for (auto& o : options_) optionTexts_.push_back(o.text);
}

void Dropdown::RefreshShownValue() {
  const OptionData* chosen = options_.empty() ? nullptr : &options_[static_cast<size_t>(Clamp(value_))];
  if (Text* caption = captionText_.TryGet()) caption->SetText(chosen ? chosen->text : std::string());
  if (Image* image = captionImage_.TryGet()) {
    image->SetSprite(chosen ? chosen->image : nullptr);
    // The image is disabled when the chosen option has no sprite or there are no options.
    image->SetEnabled(chosen && chosen->image);
  }
}

void Dropdown::Reflect(reflect::Reflector& r) {
  Selectable::Reflect(r);
  r.Ref("captionText", captionText_);
  r.Ref("captionImage", captionImage_);
  r.Field("options", optionTexts_);
  // The texts differ from the options when the reflector has written new ones, and the options are
  // then rebuilt without images. When they match, the options are left alone and keep their
  // sprites.
  if (optionTexts_.size() != options_.size() || !std::equal(optionTexts_.begin(), optionTexts_.end(), options_.begin(),
                                                            [](auto& t, auto& o) { return t == o.text; })) {
    options_.clear();
    for (auto& t : optionTexts_) options_.push_back(OptionData{t, nullptr});
  }
  r.Field("value", value_);
  // The value is clamped after the options are rebuilt, so that it is checked against the new
  // list.
  value_ = Clamp(value_);
}

}  // namespace platform::ui
