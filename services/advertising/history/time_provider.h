#pragma once
// The clock the advert history reads. Times are microseconds in UTC, which reach
// back to the earliest representable date (1 January of year 1) without overflow:
// "time since the earliest date" must be a large, finite number of seconds.
#include <chrono>

namespace Cadmora::Advertising {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;
using Seconds = std::chrono::duration<double>;

// What a placement never shown was "last shown" at; never caps anything.
inline constexpr UtcTime EarliestTime{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

class ITimeProvider {
 public:
  virtual ~ITimeProvider() = default;
  virtual UtcTime CurrentTime() const = 0;
};

class TimeProvider : public ITimeProvider {
 public:
  UtcTime CurrentTime() const override;
};

}  // namespace Cadmora::Advertising
