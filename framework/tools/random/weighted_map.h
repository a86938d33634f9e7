#pragma once
// WeightedMap<T>: items drawn with probability weight / total weight. Pair i covers
// the integers [lower_i, upper_i), lower_i the sum of the weights before it; a draw
// picks r in [0, total) and returns the item whose range holds r, or T{} (none) when
// no range does: an empty map, all weights 0, or after Clear.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/tools/random/integer_random.h"

namespace NorwickGames::Tools {

template <class T>
class IProbabilityMap {
 public:
  virtual ~IProbabilityMap() = default;
  virtual void Add(const T& item, int weight) = 0;
  virtual void Add(const T& item) = 0;
  virtual void Remove(const T& item) = 0;
  virtual void Clear() = 0;
  virtual std::shared_ptr<IProbabilityMap<T>> Where(const std::function<bool(const T&)>& predicate) const = 0;
  virtual T Get() = 0;
};

template <class T>
class WeightedMap : public IProbabilityMap<T> {
 public:
  using Tuple = std::pair<T, int>;

  explicit WeightedMap(std::shared_ptr<IIntegerRandom> random) : random_(std::move(random)) {}

  void Add(const T& item, int weight) override {
    tuples_.emplace_back(item, weight);
    Recalculate();
  }
  void Add(const T& item) override { Add(item, 1); }
  // Removes the last pair holding an equal item; nothing when none does.
  void Remove(const T& item) override {
    for (auto it = tuples_.rbegin(); it != tuples_.rend(); ++it) {
      if (it->first == item) {
        tuples_.erase(std::next(it).base());
        Recalculate();
        return;
      }
    }
  }
  void Clear() override {
    tuples_ = {};
    Recalculate();
  }
  std::shared_ptr<IProbabilityMap<T>> Where(const std::function<bool(const T&)>& predicate) const override {
    auto out = std::make_shared<WeightedMap<T>>(random_);
    for (const auto& [item, weight] : tuples_)
      if (predicate(item)) out->Add(item, weight);
    return out;
  }

  T Get() override {
    int r = random_->Next(ceil_);
    for (size_t i = 0; i < tuples_.size(); ++i)
      if (weights_[i].first < r + 1 && weights_[i].second >= r + 1) return tuples_[i].first;
    return T{};
  }

  const std::vector<Tuple>& GetTuples() const { return tuples_; }
  const std::vector<std::pair<int, int>>& weights() const { return weights_; }
  int ceil() const { return ceil_; }
  const std::shared_ptr<IIntegerRandom>& random() const { return random_; }

  // "WeightedMap :tuples=" and the pairs as "[(item, weight), ...]".
  std::string ToString() const {
    std::ostringstream out;
    out << "WeightedMap :tuples=[";
    for (size_t i = 0; i < tuples_.size(); ++i) {
      if (i) out << ", ";
      out << "(";
      if constexpr (requires(std::ostream & os, const T& t) { os << t; })
        out << tuples_[i].first;
      else
        out << "?";
      out << ", " << tuples_[i].second << ")";
    }
    out << "]";
    return out.str();
  }

 private:
  // With no pairs the ranges are empty and the total keeps its last value.
  void Recalculate() {
    weights_.assign(tuples_.size(), {0, 0});
    int running = 0;
    for (size_t i = 0; i < tuples_.size(); ++i) {
      ceil_ = running + tuples_[i].second;
      weights_[i] = {running, ceil_};
      running = ceil_;
    }
  }

  std::shared_ptr<IIntegerRandom> random_;
  int ceil_ = 0;
  std::vector<Tuple> tuples_;
  std::vector<std::pair<int, int>> weights_;
};

}  // namespace NorwickGames::Tools
