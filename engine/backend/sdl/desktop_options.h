// DesktopOptions: the command line of the desktop executable.
#pragma once

#include <cstdint>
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

  std::string data_dir;    // empty: $XDG_DATA_HOME/tavoro, else ~/.local/share/tavoro
  std::string assets_dir;  // empty: the app's default
  std::string language;    // empty: from the environment
  std::string scene;       // empty: the app's start scene
  int width = 450;         // window size (points)
  int height = 900;
  std::optional<std::uint64_t> seed;
  bool headless = false;   // null backend: no window, no sound, fixed 1/60 s frames
  bool offscreen = false;  // software drawing without a window (screenshots without a display)
  long frames = 0;         // quit after this many frames; 0: run until closed
  std::vector<Screenshot> screenshots;
  bool autoplay = false;   // the game plays itself through the pointer input
  // Testing only, off unless named (both need --autoplay):
  long autoplay_levels = 0;          // after this many won levels: home, then quit; 0: endless
  std::optional<float> level_clock;  // the most seconds any level's clock holds
  bool help = false;
};

// Parses the arguments after the program name; an unknown option or a bad value is an
// error naming it.
Result<DesktopOptions> parse_desktop_options(std::span<const std::string_view> args);
// The --help text.
std::string desktop_options_help();
// The data folder: the option, else $XDG_DATA_HOME/tavoro, else $HOME/.local/share/tavoro.
std::string data_folder(const DesktopOptions& options);

}  // namespace eng
