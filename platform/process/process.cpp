#include "platform/process/process.h"

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/log.h"

extern char** environ;

namespace platform {

struct Process::State {
  mutable std::mutex mutex;
  mutable std::condition_variable exited;
  std::optional<int> exitCode;
  std::vector<std::function<void(int)>> callbacks;
};

namespace {

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

std::shared_ptr<Process> Process::Start(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.front().empty())
    throw std::invalid_argument("A process needs a program to start.");
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) throw std::system_error(error, std::generic_category(), "Cannot start '" + arguments.front() + "'");

  auto state = std::make_shared<State>();
  // Detached: it only ever touches the shared state, and it must outlive a
  // Process dropped while its program still runs, to reap it.
  std::thread([pid, state] {
    // Wait without reaping, then reap under the lock: until the exit is recorded
    // the program is at most a zombie, so its id cannot be reused under Kill().
    siginfo_t info{};
    int waited;
    do waited = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    while (waited < 0 && errno == EINTR);
    std::vector<std::function<void(int)>> callbacks;
    int code = -1;
    {
      std::lock_guard lock(state->mutex);
      int status = 0;
      pid_t got;
      do got = waitpid(pid, &status, 0);
      while (got < 0 && errno == EINTR);
      if (got == pid) code = ExitCodeOf(status);
      state->exitCode = code;
      callbacks.swap(state->callbacks);
    }
    state->exited.notify_all();
    for (auto& callback : callbacks) {
      try {
        callback(code);
      } catch (const std::exception& e) {
        Debug::LogException(e);
      }
    }
  }).detach();
  return std::shared_ptr<Process>(new Process(pid, std::move(state)));
}

Process::~Process() = default;

bool Process::HasExited() const {
  std::lock_guard lock(state_->mutex);
  return state_->exitCode.has_value();
}

int Process::ExitCode() const {
  std::lock_guard lock(state_->mutex);
  if (!state_->exitCode) throw std::logic_error("The process has not exited.");
  return *state_->exitCode;
}

bool Process::WaitForExit(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(state_->mutex);
  return state_->exited.wait_for(lock, timeout, [&] { return state_->exitCode.has_value(); });
}

void Process::OnExited(std::function<void(int)> callback) {
  std::unique_lock lock(state_->mutex);
  if (!state_->exitCode) {
    state_->callbacks.push_back(std::move(callback));
    return;
  }
  int code = *state_->exitCode;
  lock.unlock();
  callback(code);
}

void Process::Kill() {
  std::lock_guard lock(state_->mutex);
  // Under the lock an unrecorded exit is an unreaped one, so the id is still its own.
  if (!state_->exitCode) ::kill(pid_, SIGKILL);
}

}  // namespace platform
