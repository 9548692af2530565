// Log: debug / info / warning / error lines to standard error and, once opened, a log file.
// Lines are free text (the game writes many in Chinese). Never pass a secret.
//
// Debug lines (what happens many times a minute, such as each vibration) reach a test's
// sink, but standard error and the file only when TAVORO_LOG_DEBUG=1 is set. The file is
// kept short: past kFileLimit bytes it becomes "<name>.1" (replacing the one before) and
// a new file starts.
#pragma once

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

// Replaces the standard-error sink (tests capture lines); nullptr restores it.
void set_sink(std::function<void(Level, std::string_view)> sink);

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

}  // namespace eng::log
