#pragma once
// Loads "cache.dat" into the configuration cache and writes the cache back: the
// JSON of a CacheSave, indented, as UTF-16 little-endian without a byte-order mark.
#include <memory>

#include "platform/async/task.h"
#include "platform/reflect/reflector.h"
#include "services/configs/cache/cache_io_worker.h"
#include "services/configs/cache/config_cache.h"

namespace Cadmora::Configs {

class ICacheSaver {
 public:
  virtual ~ICacheSaver() = default;
  virtual void Save() = 0;
  virtual platform::async::Task<void> Load() = 0;
};

class CacheSaver : public ICacheSaver, public platform::reflect::Reflectable {
 public:
  static constexpr const char* CorruptSuffix = ".corrupt";

  std::shared_ptr<IConfigCache> ConfigCache;
  std::shared_ptr<CacheIoWorker> Worker;

  void Reflect(platform::reflect::Reflector& r) override {
    r.Inject(ConfigCache);
    r.Inject(Worker);
  }

  void Save() override;
  // Completes at once (the file is small and read on the calling thread). A file
  // that cannot be decoded or parsed is moved aside to "cache.dat.corrupt" with a
  // warning and the cache starts empty: a bad cache must not stop the start-up.
  platform::async::Task<void> Load() override;
};

}  // namespace Cadmora::Configs
