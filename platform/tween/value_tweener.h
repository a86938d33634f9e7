#pragma once
// Tweeners: the tweens that drive values. ValueTweener<T> moves a value read by a
// getter and written by a setter from its start to its end; CustomTweener hands the
// eased progress to a function (jumps, punches, shakes, blendable moves).
// Internal to platform/tween; made through To() and the shortcuts.
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/math.h"
#include "platform/tween/tween_core.h"

namespace platform::tween::detail {

template <class T>
inline constexpr bool kIsTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
    std::is_same_v<T, glm::vec4> || std::is_same_v<T, Color> || std::is_same_v<T, glm::quat>;

template <class T>
class ValueTweener final : public TweenCore {
  static_assert(kIsTweenable<T>, "tweenable values are float, vec2, vec3, vec4, Color and quat");

 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  // Turns start and end into the change to play (e.g. the short way round for angles).
  using ChangeRule = std::function<T(const T& start, const T& end)>;

  ValueTweener(Getter getter, Setter setter, const T& end, float length)
      : getter_(std::move(getter)), setter_(std::move(setter)), given_(end) {
    duration = length > 0.0f ? length : 0.0f;
  }

  ChangeRule changeRule;
  std::function<T(const T&)> snap;  // rounds every written value when set

  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    if (fromApplied_) return;
    start_ = getter_();
    end_ = relative ? Add(start_, given_) : given_;
    Prepare();
  }

  void ApplyFrom(bool relativeFrom) override {
    T current = getter_();
    start_ = relativeFrom ? Add(current, given_) : given_;
    end_ = current;
    fromApplied_ = true;
    Prepare();
    Write(start_);
  }

  void Apply(long long loopIndex, double position) override {
    float e = EasedAt(loopIndex, position);
    long long increments = loopType == LoopType::Incremental ? loopIndex : 0;
    if constexpr (std::is_same_v<T, glm::quat>) {
      // The ends are written as given (slerp may land on the negated quaternion).
      if (increments == 0 && (e == 0.0f || e == 1.0f)) return Write(e == 0.0f ? start_ : end_);
      glm::quat base = start_;
      if (increments > 0) base = start_ * AngleAxis(deltaDegrees_ * static_cast<float>(increments), deltaAxis_);
      Write(base * SlerpUnclamped(Quaternion::identity, change_, e));
    } else {
      // The ends are written as given: start + (end - start) is not always end in floats.
      if (increments == 0 && (e == 0.0f || e == 1.0f)) return Write(e == 0.0f ? start_ : end_);
      Write(start_ + change_ * static_cast<float>(increments) + change_ * e);
    }
  }

 private:
  static T Add(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, glm::quat>)
      return a * b;  // relative: turn further by b
    else
      return a + b;
  }

  void Prepare() {
    if constexpr (std::is_same_v<T, glm::quat>) {
      change_ = Inverse(start_) * end_;  // the turn from start to end, in start's frame
      deltaDegrees_ = glm::degrees(glm::angle(change_));
      deltaAxis_ = glm::axis(change_);
    } else {
      // A relative change is played as given (a turn by 360 is a full turn).
      change_ = changeRule && !relative ? changeRule(start_, end_) : end_ - start_;
    }
  }

  void ReleaseAccessors() override {
    getter_ = nullptr;
    setter_ = nullptr;
    changeRule = nullptr;
    snap = nullptr;
  }

  void Write(const T& value) { setter_(snap ? snap(value) : value); }

  Getter getter_;
  Setter setter_;
  T given_;
  T start_{};
  T end_{};
  T change_{};
  float deltaDegrees_ = 0.0f;     // quaternion tweens: the turn as angle and axis,
  glm::vec3 deltaAxis_{0, 1, 0};  // for incremental loops
  bool fromApplied_ = false;
};

class CustomTweener final : public TweenCore {
 public:
  explicit CustomTweener(float length) { duration = length > 0.0f ? length : 0.0f; }

  std::function<void()> startup;
  // Given the eased progress of the loop and the loop's index.
  std::function<void(float eased, long long loopIndex)> apply;

 protected:
  void Startup() override {
    if (startup) startup();
  }
  void Apply(long long loopIndex, double position) override {
    if (apply) apply(EasedAt(loopIndex, position), loopIndex);
  }
  void ReleaseAccessors() override {
    startup = nullptr;
    apply = nullptr;
  }
};

}  // namespace platform::tween::detail
