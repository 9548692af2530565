#include "engine/core/log.h"

#include <fstream>
#include <iostream>
#include <mutex>

namespace eng::log {
namespace {

struct State {
  std::mutex mutex;  // the audio and web threads may log too
  std::ofstream file;
  std::function<void(Level, std::string_view)> sink;
};

State& state() {
  static State s;
  return s;
}

const char* tag(Level level) {
  switch (level) {
    case Level::Info: return "I";
    case Level::Warning: return "W";
    case Level::Error: return "E";
  }
  return "?";
}

}  // namespace

void write(Level level, std::string_view line) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.sink) {
    s.sink(level, line);
  } else {
    std::cerr << tag(level) << ' ' << line << '\n';
  }
  if (s.file.is_open()) {
    s.file << tag(level) << ' ' << line << '\n';
    s.file.flush();
  }
}

void open_file(const std::string& path) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void set_sink(std::function<void(Level, std::string_view)> sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

void report(std::string* error, std::string message) {
  if (error) {
    *error = std::move(message);
  } else {
    write(Level::Error, message);
  }
}

}  // namespace eng::log
