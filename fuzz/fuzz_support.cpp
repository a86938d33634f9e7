/*
 * Reports a broken invariant on stderr and aborts, and switches the log's stderr output off once
 * per process.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "platform/core/log.h"

namespace fuzz {

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

void QuietLog() {
  static const bool done = [] {
    platform::Debug::SetStderrEnabled(false);
    return true;
  }();
  (void)done;
}

}  // namespace fuzz
