#pragma once
// TweenId: what groups tweens for Tweens::Kill, Complete and IsTweening. An id is an
// integer, a text, or an object (any scene object or asset, compared by identity,
// never dereferenced). A lookup by object matches tweens whose id is that object
// and tweens whose target is that object, so "kill the transform's tweens" and
// "kill the tweens identified by this object" are one call.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

namespace platform {
class Object;
}

namespace platform::tween {

class TweenId {
 public:
  TweenId() = default;
  TweenId(int id) : value_(static_cast<std::int64_t>(id)) {}
  TweenId(std::int64_t id) : value_(id) {}
  TweenId(const char* id) : value_(std::string(id)) {}
  TweenId(std::string id) : value_(std::move(id)) {}
  TweenId(const Object* object) {
    if (object) value_ = object;
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  TweenId(const std::shared_ptr<T>& object) : TweenId(static_cast<const Object*>(object.get())) {}

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  // The object of an object id, else null. For identity only.
  const Object* object() const {
    auto* p = std::get_if<const Object*>(&value_);
    return p ? *p : nullptr;
  }

  friend bool operator==(const TweenId&, const TweenId&) = default;

 private:
  std::variant<std::monostate, std::int64_t, std::string, const Object*> value_;
};

}  // namespace platform::tween
