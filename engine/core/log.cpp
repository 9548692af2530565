#include "engine/core/log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

namespace eng::log {
namespace {

namespace fs = std::filesystem;

struct State {
  std::mutex mutex;  // the audio and web threads may log too
  std::ofstream file;
  std::string path;
  std::uintmax_t size = 0;  // of the file
  std::function<void(Level, std::string_view)> sink;
  bool debug = [] {
    const char* env = std::getenv("TAVORO_LOG_DEBUG");
    return env && std::string_view(env) == "1";
  }();
};

State& state() {
  static State s;
  return s;
}

const char* tag(Level level) {
  switch (level) {
    case Level::Debug:
      return "D";
    case Level::Info:
      return "I";
    case Level::Warning:
      return "W";
    case Level::Error:
      return "E";
  }
  return "?";
}

// Opens the file to append, first moving it to "<path>.1" when it is full.
void open_rotated(State& s) {
  std::error_code error;
  std::uintmax_t size = fs::file_size(s.path, error);
  if (error) size = 0;
  if (size >= kFileLimit) {
    fs::rename(s.path, s.path + ".1", error);
    if (!error) size = 0;
  }
  s.size = size;
  s.file.open(s.path, std::ios::app);
}

}  // namespace

void write(Level level, std::string_view line) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.sink) {
    s.sink(level, line);
  } else if (level != Level::Debug || s.debug) {
    std::cerr << tag(level) << ' ' << line << '\n';
  }
  if (!s.file.is_open() || (level == Level::Debug && !s.debug)) return;
  s.file << tag(level) << ' ' << line << '\n';
  s.file.flush();
  s.size += line.size() + 3;
  if (s.size < kFileLimit) return;
  s.file.close();
  open_rotated(s);
}

void open_file(const std::string& path) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.file.close();
  s.path = path;
  if (!path.empty()) open_rotated(s);
}

void set_sink(std::function<void(Level, std::string_view)> sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

}  // namespace eng::log
