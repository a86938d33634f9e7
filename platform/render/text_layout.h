#pragma once
// How a text lays out in a rectangle, as the canvas draws it: the checks behind
// best fit, open to callers that size texts and to tests.
#include "platform/ui/text.h"

namespace platform::render {

// Whether the text at base size `size` fits a rectangle of width x height screen
// pixels: every line shows and no word has to break between its letters. Sizes
// given by tags stay as written; pixelScale is the canvas's pixels per unit.
bool TextFits(const ui::Text& text, int size, float width, float height, float pixelScale = 1.0f);
// The base size best fit draws the text at: the largest whole size between its min
// and max sizes at which it fits, the min size when none does.
int BestFitSize(const ui::Text& text, float width, float height, float pixelScale = 1.0f);

}  // namespace platform::render
