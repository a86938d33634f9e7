#pragma once
// The engine log: info, warning, error and exception lines to stderr and to
// "Player.log" in the data folder. Texts are kept as written, rich-text colour
// tags included, because tests and players read the system's exact lines.
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  // Logs an exception as the engine does: "<type>: <what>".
  static void LogException(const std::exception& error);
  static void LogException(std::exception_ptr error);
  static void Write(LogLevel level, std::string_view text);

  // Sinks see every line on the thread that wrote it; a test's capture is one.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);

  // Opens (truncating) the log file; an empty path closes it.
  static void SetLogFile(const std::filesystem::path& path);
  static void SetStderrEnabled(bool enabled);
};

// Runs an action and logs whatever it throws, as the engine does around every
// callback: one failing component or service never stops the ones after it.
template <class Action>
void RunLoggingErrors(Action&& action) {
  try {
    action();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

}  // namespace platform
