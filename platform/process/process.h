#pragma once
// Process: an external program started from an argument vector. The program is
// run directly (posix_spawnp, which looks the name up on PATH when it holds no
// '/'); nothing goes through a shell, so no argument is ever split, expanded or
// interpreted, whatever characters it holds.
//
// A watcher thread waits for the program to end and reaps it, so the exit is
// noticed without polling and no zombie is left behind. The exit code is the
// program's own status when it exits, and 128 + the signal number when a signal
// ends it (the convention of shells and of the runtime libraries that report
// exit codes as one number).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform {

class Process {
 public:
  // Starts the program: arguments[0] is the program (a path, or a name looked up
  // on PATH), the rest its arguments. Throws std::invalid_argument for an empty
  // vector and std::system_error (naming the program) when it cannot be started.
  static std::shared_ptr<Process> Start(const std::vector<std::string>& arguments);

  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Id() const { return pid_; }
  bool HasExited() const;
  // The exit code; throws std::logic_error while the program runs.
  int ExitCode() const;
  // Blocks until the program has ended or the timeout has passed; true when it ended.
  bool WaitForExit(std::chrono::milliseconds timeout) const;
  // Runs the callback once with the exit code when the program ends: on the
  // watcher thread, or at once on the calling thread when it already has.
  void OnExited(std::function<void(int exitCode)> callback);
  // Ends the program with SIGKILL; nothing when it has already ended.
  void Kill();

 private:
  struct State;
  explicit Process(pid_t pid, std::shared_ptr<State> state) : pid_(pid), state_(std::move(state)) {}

  pid_t pid_;
  std::shared_ptr<State> state_;
};

}  // namespace platform
