#pragma once
// Saveable services for the tests: each keeps one number in its record and
// writes what happens to it into a shared trace.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fixture_records.h"
#include "services/saves/general/saveable_component.h"

namespace Cadmora::Saves::Testing {

struct Trace {
  std::vector<std::string> lines;
  std::vector<TimeSpan> sinceSave;
  std::vector<UtcDateTime> postLoadNow;  // the time OnPostLoad was told it is
};

template <class Record>
class NumberService : public SaveableComponent<Record> {
 public:
  NumberService(std::string name, Trace& trace) : name_(std::move(name)), trace_(trace) {}
  int value = -1;
  std::function<void()> onSerialize;
  // Deserialize throws for a record holding this value.
  std::optional<int> failOn;
  bool serializeNull = false;

 protected:
  static int& Field(Record& r);
  Trace& trace() { return trace_; }
  const std::string& name() const { return name_; }

 public:
  std::shared_ptr<Record> Serialize() override {
    trace_.lines.push_back(name_ + ".Serialize");
    if (onSerialize) onSerialize();
    if (serializeNull) return nullptr;
    auto record = std::make_shared<Record>();
    Field(*record) = value;
    return record;
  }
  void Deserialize(std::shared_ptr<Record> save, UtcDateTime) override {
    if (failOn && Field(*save) == *failOn) throw std::runtime_error("bad record for " + name_);
    value = Field(*save);
    trace_.lines.push_back(name_ + ".Deserialize " + std::to_string(value));
  }
  void OnPostLoad(TimeSpan sinceSave, UtcDateTime utcNow) override {
    trace_.lines.push_back(name_ + ".OnPostLoad");
    trace_.sinceSave.push_back(sinceSave);
    trace_.postLoadNow.push_back(utcNow);
  }

 private:
  std::string name_;
  Trace& trace_;
};

template <>
inline int& NumberService<LevelSave>::Field(LevelSave& r) {
  return r.Level;
}
template <>
inline int& NumberService<PurseSave>::Field(PurseSave& r) {
  return r.count;
}

// Starts at 10 rather than the record's constructor value.
class LevelService final : public NumberService<LevelSave> {
 public:
  using NumberService::NumberService;
  std::shared_ptr<LevelSave> PrepareInitialSave() override {
    auto record = std::make_shared<LevelSave>();
    record->Level = 10;
    return record;
  }
};

class PurseService final : public NumberService<PurseSave> {
 public:
  using NumberService::NumberService;
};

// A saveable whose record type has no injector.
class StrangerService final : public SaveableComponent<NamelessSave> {
 public:
  std::shared_ptr<NamelessSave> Serialize() override { return std::make_shared<NamelessSave>(); }
  void Deserialize(std::shared_ptr<NamelessSave>, UtcDateTime) override {}
};

}  // namespace Cadmora::Saves::Testing
