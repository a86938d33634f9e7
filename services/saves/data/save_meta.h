#pragma once
// Optional metadata of a save that the conflict solver may compare. The system
// defines no kind of metadata, so every model's Meta stays empty; the contract is
// kept for a deployment that reads saves from two places.
#include <memory>
#include <optional>

namespace Cadmora::Saves::Data {

class SaveMeta;

struct CompareResult {
  bool AreEqual = false;
  std::shared_ptr<const SaveMeta> BestOne;
};

class SaveMeta : public std::enable_shared_from_this<SaveMeta> {
 public:
  virtual ~SaveMeta() = default;
  virtual bool IsEqualTo(const SaveMeta& other) const = 0;
  // Empty when the two cannot be compared (metadata of different kinds).
  virtual std::optional<CompareResult> CompareTo(const SaveMeta& other) const = 0;
};

// The typed form: metadata of another kind is never equal and gives no comparison.
template <class T>
class SaveMetaOf : public SaveMeta {
 public:
  bool IsEqualTo(const SaveMeta& other) const final {
    auto* typed = dynamic_cast<const T*>(&other);
    return typed && IsEqualToInternal(*typed);
  }
  std::optional<CompareResult> CompareTo(const SaveMeta& other) const final {
    auto* typed = dynamic_cast<const T*>(&other);
    if (!typed) return std::nullopt;
    return CompareToInternal(*typed);
  }

 protected:
  virtual bool IsEqualToInternal(const T& other) const = 0;
  virtual CompareResult CompareToInternal(const T& other) const = 0;
};

struct SaveModel;

// Reads the metadata of a save; the system has none.
class ISaveMetaExtractor {
 public:
  virtual ~ISaveMetaExtractor() = default;
  virtual std::shared_ptr<SaveMeta> GetMeta(const SaveModel& model) = 0;
};

}  // namespace Cadmora::Saves::Data
