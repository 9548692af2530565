/*
 * Sends each message as one tagged line to a sink or, without one, to stderr, and also appends it
 * to a log file once open_file has given a path. One process-wide state holds the sink, the stream
 * and a running byte count, and its mutex is held for the whole of each write or change of
 * settings. When the count reaches the limit, write closes the file and reopens it through the
 * same rotation that open_file uses. The excerpt function stands apart: it touches no shared state
 * and only makes text printable and short.
 */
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

// Built on first use, so logging works even during static initialisation; the debug switch is read
// from the environment once, then.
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

// The byte length of the printable character that text starts with (ASCII, or a UTF-8
// sequence that is well formed, not overlong and not a C1 control); 0 when it is none.
std::size_t printable_length(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  if (lead >= 0x20 && lead < 0x7f) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    if (lead == 0xc2) low = 0xa0;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return length;
}

// Opens the file to append, first moving it to "<path>.1" when it is full.
void open_rotated(State& s) {
  std::error_code error;
  // A file that does not exist yet reports an error here and counts as empty.
  std::uintmax_t size = fs::file_size(s.path, error);
  if (error) size = 0;
  if (size >= kFileLimit) {
    // If the rename fails, size stays at the limit: lines still go to the old file, and each later
    // write tries again.
    fs::rename(s.path, s.path + ".1", error);
    if (!error) size = 0;
  }
  s.size = size;
  s.file.open(s.path, std::ios::app);
}

}  // namespace

std::string excerpt(std::string_view text, std::size_t most) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = printable_length(text.substr(at));
    // An escaped byte costs four characters. With most = 5, "ab\ncd" stops after "ab", since 2 + 4
    // > 5, and gives "ab... (5 bytes)"; the suffix is not counted in most.
    if (out.size() + (length > 0 ? length : 4) > most) break;
    if (length > 0) {
      out.append(text.substr(at, length));
      at += length;
    } else {
      auto b = static_cast<unsigned char>(text[at++]);
      out += {'\\', 'x', kHex[b >> 4], kHex[b & 0xf]};
    }
  }
  if (at < text.size()) out += concat("... (", text.size(), " bytes)");
  return out;
}

void write(Level level, std::string_view line) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.sink) {
    // The sink runs under the lock, so it must not log; it gets Debug lines whatever the debug
    // switch says.
    s.sink(level, line);
  } else if (level != Level::Debug || s.debug) {
    std::cerr << tag(level) << ' ' << line << '\n';
  }
  if (!s.file.is_open() || (level == Level::Debug && !s.debug)) return;
  s.file << tag(level) << ' ' << line << '\n';
  s.file.flush();
  // The 3 covers the tag, the space and the newline.
  s.size += line.size() + 3;
  if (s.size < kFileLimit) return;
  // Closed before the rename, or the open stream would go on writing to the renamed file.
  s.file.close();
  open_rotated(s);
}

void open_file(const std::string& path) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.file.close();
  s.path = path;
  // An empty path leaves the file closed, which ends file logging.
  if (!path.empty()) open_rotated(s);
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
