#pragma once
// The in-memory history of recent shows, newest first, at most 32 entries. It
// starts empty on every run; nothing of it is saved. The capping reads it.
#include <deque>
#include <memory>
#include <string>

#include "platform/reflect/reflector.h"
#include "services/advertising/history/ad_info.h"
#include "services/advertising/history/time_provider.h"

namespace Cadmora::Advertising {

class IAdsInfoProvider {
 public:
  virtual ~IAdsInfoProvider() = default;
  // Since the newest show of any placement (from the earliest date when there is none).
  virtual Seconds TimeSinceLastAdWatched() const = 0;
  virtual Seconds TimeSinceLastAdWatched(const std::string& placement) const = 0;
  virtual void RegisterAdWatch(const std::string& placement, AdWatchResult watchResult) = 0;
};

class AdsInfoProvider : public IAdsInfoProvider, public platform::reflect::Reflectable {
 public:
  static constexpr std::size_t Capacity = 32;

  std::shared_ptr<ITimeProvider> TimeProvider;

  void Reflect(platform::reflect::Reflector& r) override { r.Inject(TimeProvider); }

  Seconds TimeSinceLastAdWatched() const override;
  Seconds TimeSinceLastAdWatched(const std::string& placement) const override;
  void RegisterAdWatch(const std::string& placement, AdWatchResult watchResult) override;

  UtcTime LastAdWatchTime() const;
  UtcTime LastAdWatchTime(const std::string& placement) const;
  const std::deque<AdInfo>& AdInfos() const { return adInfos; }

 private:
  Seconds Since(UtcTime time) const;

  std::deque<AdInfo> adInfos;
};

}  // namespace Cadmora::Advertising
