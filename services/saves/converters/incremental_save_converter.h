#pragma once
// IncrementalSaveConverter: one step that moves a save document from the
// versions it accepts to its goal version.
#include <nlohmann/json.hpp>

namespace Cadmora::Saves::Converters {

using Json = nlohmann::ordered_json;

class IncrementalSaveConverter {
 public:
  virtual ~IncrementalSaveConverter() = default;
  virtual bool CanConvertFromVersion(int version) const = 0;
  virtual int GoalVersion() const = 0;

  // The document has a header whose version (a number or its decimal text) this step accepts.
  bool CanConvert(const Json& document) const;
  // Sets the header's version to the goal, as decimal text, then converts.
  void Convert(Json& document);

 protected:
  virtual void ConvertInternal(Json& document) = 0;
};

// Drops saves older than the oldest version still read: every member goes, the
// header too, so the save reads as one without records.
class DropOlderSavesConverter final : public IncrementalSaveConverter {
 public:
  explicit DropOlderSavesConverter(int minVersionNotToDrop) : minVersionNotToDrop_(minVersionNotToDrop) {}
  bool CanConvertFromVersion(int version) const override { return version < minVersionNotToDrop_; }
  int GoalVersion() const override { return minVersionNotToDrop_; }

 protected:
  void ConvertInternal(Json& document) override { document = Json::object(); }

 private:
  int minVersionNotToDrop_;
};

// Keeps only the header of a save from a newer build. Not registered.
class SaveFromNewVersionConverter final : public IncrementalSaveConverter {
 public:
  bool CanConvertFromVersion(int version) const override;
  int GoalVersion() const override;

 protected:
  void ConvertInternal(Json& document) override;
};

}  // namespace Cadmora::Saves::Converters
