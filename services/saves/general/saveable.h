#pragma once
// ISaveable: a service that owns persistent state. It gives a fresh record for
// every save and takes one back once at start-up.
#include <chrono>
#include <memory>

#include "platform/json/date_time.h"

namespace Cadmora::Saves {

using platform::json::UtcDateTime;
using TimeSpan = std::chrono::system_clock::duration;

class ISaveable {
 public:
  virtual ~ISaveable() = default;
  // Start from the record of a new player.
  virtual void PrepareInitial() = 0;
  // After every saveable has its record; timeSinceSave is negative when the clock was set back.
  virtual void OnPostLoad(TimeSpan timeSinceSave, UtcDateTime utcNow) = 0;
};

template <class T>
class ISaveableOf : public virtual ISaveable {
 public:
  // A new record holding the current state. It is read on a thread-pool thread
  // after this returns, so it must share nothing the service changes later.
  virtual std::shared_ptr<T> Serialize() = 0;
  virtual void Deserialize(std::shared_ptr<T> save, UtcDateTime lastSaveTime) = 0;
};

}  // namespace Cadmora::Saves
