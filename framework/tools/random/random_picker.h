#pragma once
// RandomPicker<T>: draws from its weighted map, drawing again while the item drawn is
// excluded.
//
// When no item of positive weight is left that is not excluded (or the map is empty),
// redrawing could never end: Get then returns T{} (none) at once. The check also
// bounds a pathological source: after many rejected draws the pick is made among the
// allowed items directly, which has the same distribution.
#include <algorithm>
#include <memory>
#include <vector>

#include "framework/tools/random/weighted_map.h"

namespace NorwickGames::Tools {

template <class T>
class RandomPicker {
 public:
  explicit RandomPicker(std::shared_ptr<WeightedMap<T>> map) : map_(std::move(map)) {}

  void Exclude(const T& item) { excluded_.push_back(item); }
  void Reset() { excluded_.clear(); }

  T Get() {
    auto allowed = [this](const T& item) {
      return std::find(excluded_.begin(), excluded_.end(), item) == excluded_.end();
    };
    bool any = false;
    for (const auto& [item, weight] : map_->GetTuples()) any = any || (weight > 0 && allowed(item));
    if (!any) return T{};
    for (int attempt = 0; attempt < kMaxRedraws; ++attempt) {
      T item = map_->Get();
      if (allowed(item)) return item;
    }
    return map_->Where(allowed)->Get();
  }

  const std::shared_ptr<WeightedMap<T>>& map() const { return map_; }
  const std::vector<T>& excluded() const { return excluded_; }

 private:
  static constexpr int kMaxRedraws = 64;
  std::shared_ptr<WeightedMap<T>> map_;
  std::vector<T> excluded_;
};

}  // namespace NorwickGames::Tools
