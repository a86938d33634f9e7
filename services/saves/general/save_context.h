#pragma once
// ISaveContext / SaveContext: the blockers that hold saving back. The context is
// created blocked by Initial, which start-up lifts once every service has its
// state.
#include <string>
#include <vector>

#include "platform/reflect/reflectable.h"

namespace Cadmora::Saves {

enum class SaveBlockingContext : int { Initial = 0, Tutorial = 1, Reloading = 2, Debug = 3 };
enum class SaveBehaviour : int { SaveDisabled = 0, SaveEnabled = 1 };

std::string ToString(SaveBlockingContext context);

class ISaveContext {
 public:
  virtual ~ISaveContext() = default;
  virtual bool IsBlocked() const = 0;
  virtual const std::vector<SaveBlockingContext>& SaveBlockers() const = 0;
  virtual void ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) = 0;
};

class SaveContext : public ISaveContext, public platform::reflect::Reflectable {
 public:
  bool IsBlocked() const override { return !saveBlockers_.empty(); }
  const std::vector<SaveBlockingContext>& SaveBlockers() const override { return saveBlockers_; }
  // Disabled appends (a context may stand several times, each needing its own
  // removal); enabled removes one occurrence, with an error when there is none.
  void ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) override;

 private:
  std::vector<SaveBlockingContext> saveBlockers_{SaveBlockingContext::Initial};
};

}  // namespace Cadmora::Saves
