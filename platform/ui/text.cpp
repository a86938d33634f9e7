/*
 * Holds a string with its display settings and offers it either as styled runs or as plain
 * characters. Both views are worked out from the stored text on each call, so they follow changes
 * to the text, colour or richText flag without any cache to refresh.
 */
#include "platform/ui/text.h"

#include "platform/reflect/enum_names.h"
#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::ui {

VANTRELS_REGISTER(Text, platform::ui::Graphic);
VANTRELS_ENUM_NAMES(TextAnchor, {{TextAnchor::UpperLeft, "UpperLeft"},
                                 {TextAnchor::UpperCenter, "UpperCenter"},
                                 {TextAnchor::UpperRight, "UpperRight"},
                                 {TextAnchor::MiddleLeft, "MiddleLeft"},
                                 {TextAnchor::MiddleCenter, "MiddleCenter"},
                                 {TextAnchor::MiddleRight, "MiddleRight"},
                                 {TextAnchor::LowerLeft, "LowerLeft"},
                                 {TextAnchor::LowerCenter, "LowerCenter"},
                                 {TextAnchor::LowerRight, "LowerRight"}});

std::vector<TextRun> Text::runs() const {
  if (richText_) return ParseRichText(text_, color());
  // Matches the rich path, which also yields no runs for empty text.
  if (text_.empty()) return {};
  return {TextRun{text_, color()}};
}

// With richText on, "a<b>c</b>" shows as "ac"; with it off, the tags count as ordinary characters.
std::string Text::displayedText() const { return richText_ ? StripRichText(text_) : text_; }

void Text::Reflect(reflect::Reflector& r) {
  Graphic::Reflect(r);
  r.Field("text", text_);
  r.Field("fontSize", fontSize_);
  r.Field("alignment", alignment_);
  r.Field("richText", richText_);
  r.Field("resizeTextForBestFit", bestFit_);
  r.Field("resizeTextMinSize", minSize_);
  r.Field("resizeTextMaxSize", maxSize_);
}

}  // namespace platform::ui
