// DesktopOptions: the command line of a desktop executable: the engine's own options, and
// the options and name that the program adds (ProgramOptions).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/result.h"

namespace eng {

struct DesktopOptions {
  struct Screenshot {
    std::string path;
    long frame = 1;
  };

  std::string data_dir;    // empty: $XDG_DATA_HOME/<program>, else ~/.local/share/<program>
  std::string assets_dir;  // empty: the app's default
  std::string language;    // empty: from the environment
  std::string scene;       // empty: the app's start scene
  int width = 450;         // window size (points)
  int height = 900;
  std::optional<std::uint64_t> seed;
  bool headless = false;   // null backend: no window, no sound, fixed 1/60 s frames
  bool offscreen = false;  // software drawing without a window (screenshots without a display)
  bool unpaced = false;    // frames of 1/60 s as fast as possible, in a window too (for tests)
  long frames = 0;         // quit after this many frames; 0: run until closed
  std::vector<Screenshot> screenshots;
  bool help = false;
};

// An option of the program's own, beside the engine's (which win on a clash of names).
struct ExtraOption {
  std::string name;     // "--verbose"
  std::string value;    // what it takes, for the help ("N"); empty: a switch without a value
  std::string help;     // its description; "\n" starts another line
  std::string section;  // the heading it is listed under; empty: among the engine's options
  // Stores the value; false for a bad value (a switch is given "" and cannot fail).
  std::function<bool(std::string_view value)> set;
};

// What a program brings to the command line.
struct ProgramOptions {
  std::string name;  // the executable: usage line, default data folder
  std::vector<ExtraOption> options;
  // After every option was read: an error for a combination that is not allowed, else "".
  std::function<std::string()> check;
};

// Parses the arguments after the program name; an unknown option, a bad value or a
// combination the program refuses is an error naming it.
Result<DesktopOptions> parse_desktop_options(std::span<const std::string_view> args,
                                             const ProgramOptions& program);
// The --help text: the engine's options and the program's, by section.
std::string desktop_options_help(const ProgramOptions& program);
// The data folder: the option, else $XDG_DATA_HOME/<program>, else
// $HOME/.local/share/<program>.
std::string data_folder(const DesktopOptions& options, std::string_view program);

}  // namespace eng
