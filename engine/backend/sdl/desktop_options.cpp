#include "engine/backend/sdl/desktop_options.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace eng {
namespace {

template <class T>
bool parse_number(std::string_view s, T& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool parse_size(std::string_view s, int& w, int& h) {
  size_t x = s.find('x');
  return x != std::string_view::npos && parse_number(s.substr(0, x), w) && parse_number(s.substr(x + 1), h) &&
         w > 0 && h > 0;
}

// PATH or PATH@FRAME.
bool parse_screenshot(std::string_view s, DesktopOptions::Screenshot& out) {
  size_t at = s.rfind('@');
  out.path = std::string(s.substr(0, at));
  out.frame = 1;
  if (at != std::string_view::npos && !(parse_number(s.substr(at + 1), out.frame) && out.frame > 0)) return false;
  return !out.path.empty();
}

using Setter = std::function<bool(std::string_view value, DesktopOptions& o)>;

// Options that take a value, with how each stores it.
const std::map<std::string_view, Setter>& valued_options() {
  static const std::map<std::string_view, Setter> options = {
      {"--data-dir", [](std::string_view v, DesktopOptions& o) { return !(o.data_dir = v).empty(); }},
      {"--assets", [](std::string_view v, DesktopOptions& o) { return !(o.assets_dir = v).empty(); }},
      {"--lang", [](std::string_view v, DesktopOptions& o) { return !(o.language = v).empty(); }},
      {"--scene", [](std::string_view v, DesktopOptions& o) { return !(o.scene = v).empty(); }},
      {"--size", [](std::string_view v, DesktopOptions& o) { return parse_size(v, o.width, o.height); }},
      {"--seed", [](std::string_view v, DesktopOptions& o) { return parse_number(v, o.seed.emplace()); }},
      {"--frames", [](std::string_view v, DesktopOptions& o) { return parse_number(v, o.frames) && o.frames > 0; }},
      {"--screenshot",
       [](std::string_view v, DesktopOptions& o) { return parse_screenshot(v, o.screenshots.emplace_back()); }},
      {"--autoplay-levels",
       [](std::string_view v, DesktopOptions& o) { return parse_number(v, o.autoplay_levels) && o.autoplay_levels > 0; }},
      {"--level-clock",
       [](std::string_view v, DesktopOptions& o) { return parse_number(v, o.level_clock.emplace()) && *o.level_clock > 0; }},
  };
  return options;
}

}  // namespace

Result<DesktopOptions> parse_desktop_options(std::span<const std::string_view> args) {
  DesktopOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--offscreen") {
      o.offscreen = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (auto it = valued_options().find(arg); it != valued_options().end()) {
      if (i + 1 == args.size()) return Error{std::string(arg) + " needs a value"};
      std::string_view value = args[++i];
      if (!it->second(value, o)) return Error{"bad value for " + std::string(arg) + ": \"" + std::string(value) + "\""};
    } else {
      return Error{"unknown option \"" + std::string(arg) + "\""};
    }
  }
  if (!o.autoplay && (o.autoplay_levels > 0 || o.level_clock)) return Error{"testing options need --autoplay"};
  return o;
}

std::string desktop_options_help() {
  return "Usage: tavoro [options]\n"
         "  --data-dir DIR          settings and log folder (default $XDG_DATA_HOME/tavoro,\n"
         "                          else ~/.local/share/tavoro)\n"
         "  --assets DIR            resource folder (default ./assets when present, else the\n"
         "                          source tree's assets)\n"
         "  --lang NAME             system language, e.g. ChineseSimplified or English\n"
         "  --size WxH              window size in points (default 450x900)\n"
         "  --seed N                seed of the random source (repeatable runs)\n"
         "  --headless              no window and no sound; frames of 1/60 s as fast as possible\n"
         "  --offscreen             draw in software without a window (no display needed)\n"
         "  --frames N              quit after N frames\n"
         "  --screenshot PATH[@N]   save frame N (default 1) as PNG; may be repeated\n"
         "  --scene NAME            start scene (found as <folder>/scenes/NAME in the assets)\n"
         "  --autoplay              the game plays itself (taps a linkable pair every 0.4 s)\n"
         "  --help                  this list\n"
         "Testing (with --autoplay only):\n"
         "  --autoplay-levels N     win N levels, then go home and quit\n"
         "  --level-clock SECONDS   no level's clock holds more than SECONDS (reaches the fail page)\n";
}

std::string data_folder(const DesktopOptions& options) {
  if (!options.data_dir.empty()) return options.data_dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tavoro";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/tavoro";
}

}  // namespace eng
