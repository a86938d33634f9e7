#pragma once
// The storage contract of the save: a reader gives the stored bytes (absent when
// there is no save yet), a writer stores new bytes. The key names a slot for
// storages that have several; the local file ignores it. Both complete at once,
// so they are plain calls rather than tasks.
#include <optional>
#include <string>

#include "platform/crypto/bytes.h"

namespace Cadmora::Saves::Worker {

using platform::crypto::Bytes;
using Key = std::optional<std::string>;

class ISaveIoReader {
 public:
  virtual ~ISaveIoReader() = default;
  virtual std::optional<Bytes> Read(const Key& key) = 0;
};

class ISaveIoWriter {
 public:
  virtual ~ISaveIoWriter() = default;
  // True when the bytes are stored; a failure is logged and gives false.
  virtual bool Write(const Bytes& bytes, const Key& key) = 0;
};

class ISaveIoWorker : public ISaveIoReader, public ISaveIoWriter {};

// The identifiers of the two storage workers.
enum class SaveOrigin : int { Local = 0, Remote = 1 };

}  // namespace Cadmora::Saves::Worker
