#pragma once
// Ends a run of the engine in one process so that another can start: the deferred
// destroys are carried out and the per-frame component list is emptied. The test
// harness calls it between tests; the life-cycle machinery itself stays internal.
namespace platform {

void TearDownEngine();

}  // namespace platform
