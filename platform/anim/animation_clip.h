#pragma once
// The authored parts of an animator controller that play on a timeline: clips with
// their events and transform curves. Times inside a clip (events and keyframes) are
// normalised, 0 at the start and 1 at the end, so re-timing a clip (its length) never
// moves its attack point relative to the motion.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/reflector.h"

namespace platform::anim {

// A call-back of a clip: the named method runs when the playhead crosses `time`.
struct AnimationEvent : reflect::Reflectable {
  float time = 0.0f;  // normalised
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;

  void Reflect(reflect::Reflector& r) override {
    r.Field("time", time);
    r.Field("functionName", functionName);
    r.Field("stringParameter", stringParameter);
    r.Field("floatParameter", floatParameter);
    r.Field("intParameter", intParameter);
  }
};

enum class CurveProperty { Position, Rotation, Scale };

struct Keyframe : reflect::Reflectable {
  float time = 0.0f;      // normalised
  glm::vec3 value{0.0f};  // local position, local Euler angles in degrees, or local scale

  void Reflect(reflect::Reflector& r) override {
    r.Field("time", time);
    r.Field("value", value);
  }
};

// One local transform property of the animator's object ("" path) or of a
// descendant ("Arm/Hand", as Transform::Find reads it), linear between keys.
struct TransformCurve : reflect::Reflectable {
  std::string path;
  CurveProperty property = CurveProperty::Position;
  std::vector<Keyframe> keys;  // in ascending time

  // Clamped at the ends; an empty curve gives zero.
  glm::vec3 Sample(float normalizedTime) const;

  void Reflect(reflect::Reflector& r) override {
    r.Field("path", path);
    r.Field("property", property);
    r.Field("keys", keys);
  }
};

struct AnimationClip : reflect::Reflectable {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<TransformCurve> curves;

  void Reflect(reflect::Reflector& r) override {
    r.Field("name", name);
    r.Field("length", length);
    r.Field("loop", loop);
    r.Field("events", events);
    r.Field("curves", curves);
  }
};

}  // namespace platform::anim
