// Log: debug / info / warning / error lines to standard error and, once opened, a log file.
// Lines are free text (the game writes many in Chinese). Never pass a secret.
//
// Debug lines (what happens many times a minute, such as each vibration) reach a test's
// sink, but standard error and the file only when TAVORO_LOG_DEBUG=1 is set. The file is
// kept short: past kFileLimit bytes it becomes "<name>.1" (replacing the one before) and
// a new file starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Debug, Info, Warning, Error };

// The size at which the log file is rotated.
inline constexpr std::uintmax_t kFileLimit = 1024 * 1024;

// Writes one line at the given level.
void write(Level level, std::string_view line);

// Also appends every line to this file (in the data folder); empty path closes it.
void open_file(const std::string& path);

// Replaces the standard-error sink (tests capture lines, a phone sends them to its system
// log); nullptr restores it.
void set_sink(std::function<void(Level, std::string_view)> sink);

// A short printable excerpt of an outside text (a stored value, a reply) for a log line:
// its first characters, each byte that is a control character or no part of a whole UTF-8
// character written as \xNN, in at most `most` bytes, then "... (N bytes)" when it was cut.
std::string excerpt(std::string_view text, std::size_t most = 60);

// Concatenates the arguments with operator<< into one line.
template <class... Args>
std::string concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <class... Args>
void debug(const Args&... args) {
  write(Level::Debug, concat(args...));
}
template <class... Args>
void info(const Args&... args) {
  write(Level::Info, concat(args...));
}
template <class... Args>
void warn(const Args&... args) {
  write(Level::Warning, concat(args...));
}
template <class... Args>
void error(const Args&... args) {
  write(Level::Error, concat(args...));
}

// Hands an error to the caller that asked for it (error not null), else logs it.
void report(std::string* error, std::string message);

}  // namespace eng::log
