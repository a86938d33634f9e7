#include "platform/anim/timeline.h"

#include <algorithm>
#include <cmath>

namespace platform::anim {
namespace {

// A runaway speed (or a huge frame) must not turn one frame into millions of calls.
constexpr size_t kMaxCrossingsPerStep = 4096;

bool Within(double x, double from, double to, bool includeFrom) {
  if (to >= from) return (includeFrom ? x >= from : x > from) && x <= to;
  return (includeFrom ? x <= from : x < from) && x >= to;
}

}  // namespace

std::vector<size_t> CrossedEvents(const AnimationClip& clip, bool loop, double from, double to, bool includeFrom) {
  struct Hit {
    double at;
    double loop;  // which loop it belongs to: an end at 1 comes before the next start
    size_t index;
  };
  std::vector<Hit> hits;
  const double lo = std::min(from, to), hi = std::max(from, to);
  for (size_t i = 0; i < clip.events.size() && hits.size() < kMaxCrossingsPerStep; ++i) {
    const double t = std::clamp(static_cast<double>(clip.events[i].time), 0.0, 1.0);
    if (!loop) {
      if (Within(t, from, to, includeFrom)) hits.push_back({t, 0.0, i});
      continue;
    }
    // One loop earlier than floor(lo) too: an event at 1 belongs to the loop before.
    for (double k = std::floor(lo) - 1; k <= std::floor(hi) && hits.size() < kMaxCrossingsPerStep; ++k)
      if (Within(k + t, from, to, includeFrom)) hits.push_back({k + t, k, i});
  }
  const bool forward = to >= from;
  std::stable_sort(hits.begin(), hits.end(), [forward](const Hit& a, const Hit& b) {
    if (a.at != b.at) return forward ? a.at < b.at : a.at > b.at;
    return forward ? a.loop < b.loop : a.loop > b.loop;
  });
  std::vector<size_t> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.index);
  return out;
}

bool ExitTimeReached(float exitTime, bool loop, double from, double to, bool includeFrom) {
  if (!loop || exitTime >= 1.0f) return to >= exitTime;
  const double lo = std::min(from, to), hi = std::max(from, to);
  for (double k = std::max(0.0, std::floor(lo)); k <= std::floor(hi); ++k)
    if (Within(k + exitTime, from, to, includeFrom)) return true;
  return false;
}

float ClipLocalTime(double normalizedTime, bool loop) {
  if (!loop) return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0));
  double f = normalizedTime - std::floor(normalizedTime);
  return static_cast<float>(f);
}

}  // namespace platform::anim
