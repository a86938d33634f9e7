#pragma once
// The values a signal offers to the commands of its sequence. A signal lists its
// public members in its Reflect, properties before fields, in declaration order:
//
//   struct LevelCompleted {
//     bool SkippingHomeWindow = false;
//     void Reflect(platform::reflect::Reflector& r) { r.Field("SkippingHomeWindow", SkippingHomeWindow); }
//   };
//   struct PrepareLevel {
//     std::shared_ptr<Level> level;
//     void Reflect(platform::reflect::Reflector& r) { platform::di::Offer(r, level); }
//   };
//
// Serialized fields (r.Field) are offered as their own type; objects that are not
// serialized are offered with Offer, as the pointee's type and its registered
// interfaces. A null object offers nothing, so a command that needs it cannot be
// made. Reflectors other than the collector ignore Offer.
#include <memory>
#include <string_view>
#include <utility>

#include "platform/di/extra_value.h"
#include "platform/reflect/reflector.h"

namespace platform::di {

// The reflector that gathers a signal's values; Offer finds it through this base.
class SignalValueCollector final : public reflect::Reflector {
 public:
  // `owner` keeps the signal alive: field values are offered in place, not copied.
  explicit SignalValueCollector(std::shared_ptr<const void> owner) : owner_(std::move(owner)) {}

  void Add(ExtraValue value) { values_.push_back(std::move(value)); }
  ExtraValues Take() { return std::move(values_); }

 protected:
  void OnField(std::string_view, reflect::FieldHandle& field) override {
    values_.push_back(
        ExtraValue::Of(field.type(), std::shared_ptr<void>(std::const_pointer_cast<void>(owner_), field.address())));
  }

 private:
  std::shared_ptr<const void> owner_;
  ExtraValues values_;
};

template <class T>
void Offer(reflect::Reflector& r, const std::shared_ptr<T>& object) {
  if (auto* collector = dynamic_cast<SignalValueCollector*>(&r)) collector->Add(MakeExtra(object));
}

template <class T>
concept ReflectedSignal = requires(T& signal, reflect::Reflector& r) {
  signal.Reflect(r);
};

// The signal's values in the order its Reflect lists them; none for a signal without Reflect.
template <class T>
ExtraValues CollectSignalValues(const std::shared_ptr<T>& signal) {
  if constexpr (ReflectedSignal<T>) {
    SignalValueCollector collector(signal);
    signal->Reflect(collector);
    return collector.Take();
  } else {
    return {};
  }
}

}  // namespace platform::di
