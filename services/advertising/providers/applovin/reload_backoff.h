#pragma once
// The wait before reloading after a failed load: 2 to the power of the failures
// since the last success, at most maxDelay seconds (2, 4, 8, 16, 32, 32, ...).
// Computed without shifting past the integer's width, however long it fails.
namespace Cadmora::Advertising::ApplovinMax {

constexpr int ReloadDelaySeconds(int failedAttempts, int maxDelay) {
  long long delay = 1;
  for (int i = 0; i < failedAttempts && delay < maxDelay; ++i) delay *= 2;
  return delay < maxDelay ? static_cast<int>(delay) : maxDelay;
}

}  // namespace Cadmora::Advertising::ApplovinMax
