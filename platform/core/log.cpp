/*
 * Formats log lines and sends them to stderr, an optional file and the registered sinks. The
 * logging calls all funnel into Debug::Write, which writes both outputs under one process-wide
 * mutex and calls the sinks after releasing it. The sink and output settings live in the same
 * state and change under the same mutex, so they can be switched while other threads log.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "platform/core/type_name.h"

namespace platform {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Debug::Sink>> sinks;
  int nextToken = 1;
  std::ofstream file;
  bool toStderr = true;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: static destructors may still log
  return *state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "Warning: ";
    case LogLevel::Error: return "Error: ";
    case LogLevel::Exception: return "Exception: ";
  }
  return "";
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::LogException(const std::exception& error) {
  // typeid on a reference to a polymorphic type gives the dynamic type, so a std::runtime_error
  // passed in as std::exception is logged under its own name.
  Write(LogLevel::Exception, DemangledName(typeid(error)) + ": " + error.what());
}

void Debug::LogException(std::exception_ptr error) {
  // Rethrowing a null exception_ptr is undefined, so null has to leave here.
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogException(e);
  } catch (...) {
    Write(LogLevel::Exception, "unknown exception");
  }
}

void Debug::Write(LogLevel level, std::string_view text) {
  LogEntry entry{level, std::string(text)};
  std::vector<Sink> sinks;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Prints the owned copy because a string_view need not end in a null character.
    if (s.toStderr) std::fprintf(stderr, "%s%s\n", Prefix(level), entry.text.c_str());
    if (s.file.is_open()) {
      s.file << Prefix(level) << entry.text << '\n';
      s.file.flush();
    }
    sinks.reserve(s.sinks.size());
    // Copies, not references: a sink may be removed, even by itself, while the loop below runs. A
    // removed sink can therefore still receive an entry already being written.
    for (auto& [token, sink] : s.sinks) sinks.push_back(sink);
  }
  // Outside the lock: a sink may log again.
  for (auto& sink : sinks) sink(entry);
}

int Debug::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int token = s.nextToken++;
  s.sinks.emplace_back(token, std::move(sink));
  return token;
}

void Debug::RemoveSink(int token) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [token](auto& p) { return p.first == token; });
}

void Debug::SetLogFile(const std::filesystem::path& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return;
  std::error_code ec;
  // A failure here is ignored; if the open then fails too, is_open() stays false and Write skips
  // the file.
  std::filesystem::create_directories(path.parent_path(), ec);
  s.file.open(path, std::ios::out | std::ios::trunc);
}

void Debug::SetStderrEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

}  // namespace platform
