#pragma once
// One fired signal as a sequence keeps it: its own copy (the values it offers point
// into it), its type, and the values taken from it when the sequence was made.
#include <memory>
#include <typeindex>
#include <utility>

#include "platform/di/extra_value.h"
#include "platform/di/signal_values.h"

namespace Cadmora::Commands {

struct FiredSignal {
  std::shared_ptr<const void> instance;
  std::type_index type;
  platform::di::ExtraValues parameters;

  template <class TSignal>
  static FiredSignal Of(const TSignal& signal) {
    auto copy = std::make_shared<TSignal>(signal);
    auto parameters = platform::di::CollectSignalValues(copy);
    return FiredSignal{std::move(copy), typeid(TSignal), std::move(parameters)};
  }
};

// Made per signal type by the binder: the fired value arrives type-erased from the bus.
using SignalCapture = FiredSignal (*)(const void* signal);

}  // namespace Cadmora::Commands
