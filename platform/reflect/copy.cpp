#include "platform/reflect/copy.h"

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "platform/reflect/reflector.h"
#include "platform/reflect/type_registry.h"

namespace platform::reflect {
namespace {

// A field of the source seen by address, so that the destination's matching
// field can copy from it after the source's Reflect call has returned.
class HeldField final : public FieldHandle {
 public:
  HeldField(std::type_index type, void* address) : type_(type), address_(address) {}
  std::type_index type() const override { return type_; }
  void* address() const override { return address_; }
  Json ToJson() const override { return nullptr; }
  void FromJson(const Json&) override {}
  void CopyFrom(const FieldHandle&) override {}

 private:
  std::type_index type_;
  void* address_;
};

class Recorder final : public Reflector {
 public:
  std::vector<HeldField> fields;
  std::vector<std::vector<std::shared_ptr<Object>>> refs;

 protected:
  void OnField(std::string_view, FieldHandle& f) override { fields.emplace_back(f.type(), f.address()); }
  void OnRef(std::string_view, RefHandle& r) override { refs.push_back(r.Get()); }
};

// Same type, so the two Reflect calls list the same members in the same order.
class Writer final : public Reflector {
 public:
  explicit Writer(const Recorder& source) : source_(source) {}

 protected:
  void OnField(std::string_view, FieldHandle& f) override { f.CopyFrom(source_.fields.at(field_++)); }
  void OnRef(std::string_view, RefHandle& r) override {
    r.Clear();
    for (auto& target : source_.refs.at(ref_)) r.Add(target);
    ++ref_;
  }

 private:
  const Recorder& source_;
  size_t field_ = 0;
  size_t ref_ = 0;
};

}  // namespace

void CopyReflected(Reflectable& from, Reflectable& to) {
  if (typeid(from) != typeid(to))
    throw std::invalid_argument("cannot copy a " + TypeDisplayName(typeid(from)) + " onto a " +
                                TypeDisplayName(typeid(to)));
  if (&from == &to) return;
  Recorder recorder;
  from.Reflect(recorder);
  Writer writer(recorder);
  to.Reflect(writer);
}

}  // namespace platform::reflect
