#pragma once
// Debug options: values a tester changes in the debug overlay, each kept in the
// key-value preferences under the option's own name (no "local:" prefix).
#include <string>

namespace Cadmora::Debug::DebugOptions {

class IDebugOption {
 public:
  virtual ~IDebugOption() = default;
  // Takes the stored value (or the default) and applies it.
  virtual void Init() = 0;
  virtual const std::string& Name() const = 0;
  virtual void SetName(std::string name) = 0;
};

}  // namespace Cadmora::Debug::DebugOptions
