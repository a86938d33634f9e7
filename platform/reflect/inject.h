#pragma once
// Injected members, as Reflector::Inject sees them. The container implements
// InjectResolver; the handle knows how to fill its member from it:
//   std::shared_ptr<I>               one binding of I (error when missing, unless optional)
//   std::vector<std::shared_ptr<I>>  every binding of I, in installation order
//   Lazy<I>                          resolved on first use
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform::reflect {

class InjectResolver {
 public:
  virtual ~InjectResolver() = default;
  // The instance as a pointer to the contract's subobject, or null (optional only).
  virtual std::shared_ptr<void> ResolveFor(std::type_index contract, std::string_view id, bool optional) = 0;
  virtual std::vector<std::shared_ptr<void>> ResolveAllFor(std::type_index contract, std::string_view id) = 0;
  virtual std::function<std::shared_ptr<void>()> LazyFor(std::type_index contract, std::string_view id) = 0;
};

template <class T>
class Lazy {
 public:
  Lazy() = default;
  explicit Lazy(std::function<std::shared_ptr<void>()> resolve) : resolve_(std::move(resolve)) {}
  std::shared_ptr<T> Value() const {
    if (!cache_ && resolve_) cache_ = std::static_pointer_cast<T>(resolve_());
    return cache_;
  }
  T* operator->() const { return Value().get(); }
  explicit operator bool() const { return static_cast<bool>(resolve_); }

 private:
  std::function<std::shared_ptr<void>()> resolve_;
  mutable std::shared_ptr<T> cache_;
};

enum class InjectKind { Single, List, Lazy };

class InjectHandle {
 public:
  virtual ~InjectHandle() = default;
  virtual std::type_index contract() const = 0;
  virtual InjectKind kind() const = 0;
  virtual std::string_view id() const = 0;
  virtual bool optional() const = 0;
  // The member's address, to match extra values given by type.
  virtual void* address() const = 0;
  virtual void Fill(InjectResolver& resolver) = 0;
  // Sets a Single member from an instance already cast to the contract.
  virtual void Set(const std::shared_ptr<void>& instance) = 0;
};

template <class T>
struct InjectTraits;

template <class I>
struct InjectTraits<std::shared_ptr<I>> {
  using Contract = I;
  static constexpr InjectKind kind = InjectKind::Single;
  static void Fill(std::shared_ptr<I>& member, InjectResolver& r, std::string_view id, bool optional) {
    member = std::static_pointer_cast<I>(r.ResolveFor(typeid(I), id, optional));
  }
  static void Set(std::shared_ptr<I>& member, const std::shared_ptr<void>& v) {
    member = std::static_pointer_cast<I>(v);
  }
};

template <class I>
struct InjectTraits<std::vector<std::shared_ptr<I>>> {
  using Contract = I;
  static constexpr InjectKind kind = InjectKind::List;
  static void Fill(std::vector<std::shared_ptr<I>>& member, InjectResolver& r, std::string_view id, bool) {
    member.clear();
    for (auto& v : r.ResolveAllFor(typeid(I), id)) member.push_back(std::static_pointer_cast<I>(v));
  }
  static void Set(std::vector<std::shared_ptr<I>>&, const std::shared_ptr<void>&) {}
};

template <class I>
struct InjectTraits<Lazy<I>> {
  using Contract = I;
  static constexpr InjectKind kind = InjectKind::Lazy;
  static void Fill(Lazy<I>& member, InjectResolver& r, std::string_view id, bool) {
    member = Lazy<I>(r.LazyFor(typeid(I), id));
  }
  static void Set(Lazy<I>& member, const std::shared_ptr<void>& v) {
    member = Lazy<I>([v] { return v; });
  }
};

template <class T>
class TypedInject final : public InjectHandle {
  using Traits = InjectTraits<T>;

 public:
  TypedInject(T& member, std::string_view id, bool optional) : member_(member), id_(id), optional_(optional) {}
  std::type_index contract() const override { return typeid(typename Traits::Contract); }
  InjectKind kind() const override { return Traits::kind; }
  std::string_view id() const override { return id_; }
  bool optional() const override { return optional_; }
  void* address() const override { return &member_; }
  void Fill(InjectResolver& resolver) override { Traits::Fill(member_, resolver, id_, optional_); }
  void Set(const std::shared_ptr<void>& instance) override { Traits::Set(member_, instance); }

 private:
  T& member_;
  std::string_view id_;
  bool optional_;
};

}  // namespace platform::reflect
