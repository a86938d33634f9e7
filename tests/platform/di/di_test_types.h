/*
 * Supplies the interfaces, implementations and injection targets that the tests bind and create.
 * Types that want something name it in Reflect: Inject asks for a required member, InjectOptional
 * for one that may stay as it was. Services write to a shared Journal, which makes the order of
 * their life-cycle calls checkable.
 */
#pragma once
// Small services for the container tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/di/di_container.h"
#include "platform/di/services.h"

namespace ditest {

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};
struct INamed {
  virtual ~INamed() = default;
  virtual std::string Name() const = 0;
};

// One object can answer two contracts, which lets the tests tell a shared instance from two
// separate ones.
struct Greeter : platform::reflect::Reflectable, IGreeter, INamed {
  std::string Greet() const override { return "hello"; }
  std::string Name() const override { return "greeter"; }
};

struct OtherGreeter : platform::reflect::Reflectable, IGreeter {
  std::string Greet() const override { return "hi"; }
};

// Asks for one greeter, every greeter, and a lazy one.
struct GreeterUser : platform::reflect::Reflectable {
  std::shared_ptr<IGreeter> greeter;
  std::vector<std::shared_ptr<IGreeter>> all;
  platform::reflect::Lazy<INamed> named;
  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(greeter);
    r.Inject(all);
    r.Inject(named);
  }
};

// Creating it throws while INamed is unbound and no extra supplies it; once available, it serves
// as a plain injection target.
struct NeedsMissing : platform::reflect::Reflectable {
  std::shared_ptr<INamed> named;
  void Reflect(platform::reflect::Reflector& r) override { r.Inject(named); }
};

struct OptionalUser : platform::reflect::Reflectable {
  std::shared_ptr<INamed> named;
  void Reflect(platform::reflect::Reflector& r) override { r.InjectOptional(named); }
};

// Plain values offered as extra values.
struct ValueUser : platform::reflect::Reflectable {
  bool flag = false;
  std::string text;
  int first = 0;
  int second = 0;
  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(flag);
    r.Inject(text);
    // The order of these calls decides who gets an extra value: a single int goes to first, and
    // second keeps its 0.
    r.Inject(first);
    r.InjectOptional(second);
  }
};

struct SelfLoop : platform::reflect::Reflectable {
  std::shared_ptr<SelfLoop> self;
  void Reflect(platform::reflect::Reflector& r) override { r.Inject(self); }
};

// Records its life-cycle calls into a shared journal.
struct Journal {
  std::vector<std::string> lines;
};

// The life-cycle methods use the journal without a check, so injection must come before the first
// of them. Derived types differ only in their label.
struct Service : platform::reflect::Reflectable,
                 platform::di::IInitializable,
                 platform::di::ITickable,
                 platform::di::ILateTickable,
                 platform::di::IDisposable {
  std::shared_ptr<Journal> journal;
  std::string label = "?";
  void Reflect(platform::reflect::Reflector& r) override { r.Inject(journal); }
  void Initialize() override { journal->lines.push_back(label + ".Initialize"); }
  void Tick() override { journal->lines.push_back(label + ".Tick"); }
  void LateTick() override { journal->lines.push_back(label + ".LateTick"); }
  void Dispose() override { journal->lines.push_back(label + ".Dispose"); }
};
struct FirstService : Service {
  // The label belongs to the base class, so it is assigned in the body and not in an initializer
  // list.
  FirstService() { label = "first"; }
};
struct SecondService : Service {
  SecondService() { label = "second"; }
};

}  // namespace ditest
