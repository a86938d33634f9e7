#pragma once
// The one virtual every reflected class has: Reflect lists, after calling its
// base, the class's serialized fields, references and injected members. The same
// list drives template loading, settings assets, JSON records and injection.

namespace platform::reflect {

class Reflector;

struct Reflectable {
  virtual ~Reflectable() = default;
  virtual void Reflect(Reflector&) {}
};

}  // namespace platform::reflect
