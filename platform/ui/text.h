#pragma once
// Text: a graphic that shows a string in DejaVu Sans. With richText on (the
// default) "<color=...>", "<size=N>", "<b>" and "<i>" tags style runs of the text;
// runs() gives the parsed runs in the text's own colour where no tag says otherwise.
// With resizeTextForBestFit the text draws at the largest size between the min and
// max sizes at which it fits its rectangle (fontSize is then not used); sizes given
// by tags stay as written.
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace platform::ui {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool richText() const { return richText_; }
  void SetRichText(bool value) { richText_ = value; }
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool value) { bestFit_ = value; }
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int size) { minSize_ = size; }
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int size) { maxSize_ = size; }

  // The runs to draw: parsed tags with richText, else the whole text in one run.
  std::vector<TextRun> runs() const;
  // The text as shown, without tags when richText is on.
  std::string displayedText() const;

  void Reflect(reflect::Reflector& r) override;

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
};

}  // namespace platform::ui
