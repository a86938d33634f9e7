#pragma once
// StringSaveReader: a reader whose "storage" is the key itself, Base64-encoded
// save bytes. No binding uses it; it reads a save handed over as text.
#include "services/saves/worker/save_io.h"

namespace Cadmora::Saves::Worker {

class StringSaveReader : public ISaveIoReader {
 public:
  // An absent key is an argument error; text that is not Base64 throws too.
  std::optional<Bytes> Read(const Key& key) override;
};

Bytes DecodeBase64(const std::string& text);

}  // namespace Cadmora::Saves::Worker
