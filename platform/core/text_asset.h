#pragma once
// A text file of the built-in resources (".txt" or ".json" read as text): the
// configuration texts, level orders and the like.
#include <string>

#include "platform/core/object.h"

namespace platform {

class TextAsset : public Object {
 public:
  TextAsset(std::string name, std::string text) : text_(std::move(text)) { SetName(std::move(name)); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace platform
