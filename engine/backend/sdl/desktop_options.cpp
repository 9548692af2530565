/*
 * Turns a command line into DesktopOptions, writes the matching help text and picks the data
 * folder. Parsing walks the arguments once: switches set their flag directly, options with a value
 * go through a table of setters, and what neither knows is looked up among the program's own
 * options. The first bad argument ends the parse with an error, and the program's own check runs
 * only after the whole line was read. The help lists the engine's options separately from the
 * table, so a new option needs an entry in both.
 */
#include "engine/backend/sdl/desktop_options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace eng {
namespace {

template <class T>
bool parse_number(std::string_view s, T& out) {
  // The number must fill the whole text: "12px" stops at "p" and is refused, though out already
  // holds 12 by then. Empty text and a leading "+" or space fail too.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool parse_size(std::string_view s, int& w, int& h) {
  // "800x600" splits at the first x into 800 and 600; "800x600x2" fails because "600x2" is not a
  // number. A refused size may leave w already changed.
  size_t x = s.find('x');
  return x != std::string_view::npos && parse_number(s.substr(0, x), w) &&
         parse_number(s.substr(x + 1), h) && w > 0 && h > 0;
}

// PATH or PATH@FRAME.
bool parse_screenshot(std::string_view s, DesktopOptions::Screenshot& out) {
  // The last @ splits, so "a@b@3" is frame 3 of "a@b". A path with an @ of its own therefore needs
  // a frame number behind it: "a@b" alone is refused.
  size_t at = s.rfind('@');
  out.path = std::string(s.substr(0, at));
  out.frame = 1;
  if (at != std::string_view::npos && !(parse_number(s.substr(at + 1), out.frame) && out.frame > 0))
    return false;
  return !out.path.empty();
}

using Setter = std::function<bool(std::string_view value, DesktopOptions& o)>;

// Options that take a value, with how each stores it.
const std::map<std::string_view, Setter>& valued_options() {
  // Built on the first call and kept. Each setter stores first and then judges what it stored, so
  // an empty text value is refused.
  static const std::map<std::string_view, Setter> options = {
      {"--data-dir",
       [](std::string_view v, DesktopOptions& o) { return !(o.data_dir = v).empty(); }},
      {"--assets",
       [](std::string_view v, DesktopOptions& o) { return !(o.assets_dir = v).empty(); }},
      {"--lang", [](std::string_view v, DesktopOptions& o) { return !(o.language = v).empty(); }},
      {"--scene", [](std::string_view v, DesktopOptions& o) { return !(o.scene = v).empty(); }},
      {"--size",
       [](std::string_view v, DesktopOptions& o) { return parse_size(v, o.width, o.height); }},
      {"--seed",
       [](std::string_view v, DesktopOptions& o) { return parse_number(v, o.seed.emplace()); }},
      {"--frames", [](std::string_view v,
                      DesktopOptions& o) { return parse_number(v, o.frames) && o.frames > 0; }},
      {"--screenshot",
       [](std::string_view v, DesktopOptions& o) {
         // The entry is added before it is parsed; a refused one stays in o, which the caller
         // drops with the error.
         return parse_screenshot(v, o.screenshots.emplace_back());
       }},
  };
  return options;
}

// The result points into program.options, so it holds only while that vector is unchanged. With
// two options of one name the first is found.
const ExtraOption* find_extra(const ProgramOptions& program, std::string_view name) {
  for (const ExtraOption& option : program.options)
    if (option.name == name) return &option;
  return nullptr;
}

// Reads the value of args[i] (moving i onto it) into set; an error names what is wrong.
template <class Set>
std::optional<Error> take_value(std::span<const std::string_view> args, size_t& i, Set set) {
  std::string_view name = args[i];
  if (i + 1 == args.size()) return Error{std::string(name) + " needs a value"};
  std::string_view value = args[++i];
  // Whatever follows the name is its value, even another option: "--lang --headless" sets the
  // language to "--headless".
  if (!set(value))
    return Error{"bad value for " + std::string(name) + ": \"" + std::string(value) + "\""};
  return std::nullopt;
}

constexpr size_t kUsageWidth = 24;

// One entry of the help: its usage, then its text, whose further lines start under the first.
void add_help(std::string& out, std::string_view usage, std::string_view text) {
  out += "  ";
  out += usage;
  // "--lang NAME" has 11 characters and gets 13 spaces. A usage of 24 or more gets one space,
  // since the unsigned difference would wrap around.
  out.append(usage.size() < kUsageWidth ? kUsageWidth - usage.size() : 1, ' ');
  for (size_t start = 0;;) {
    size_t end = text.find('\n', start);
    // On the last line end is npos, and npos - start still reaches past the end, so substr takes
    // the rest.
    out += text.substr(start, end - start);
    out += '\n';
    if (end == std::string_view::npos) return;
    out.append(2 + kUsageWidth, ' ');
    start = end + 1;
  }
}

void add_help(std::string& out, const ExtraOption& option) {
  add_help(out, option.value.empty() ? option.name : option.name + " " + option.value, option.help);
}

}  // namespace

Result<DesktopOptions> parse_desktop_options(std::span<const std::string_view> args,
                                             const ProgramOptions& program) {
  DesktopOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<Error> error;
    if (arg == "--help" || arg == "-h") {
      // Only a flag: the arguments after it are still parsed, so a later bad one gives an error
      // instead of the help.
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--offscreen") {
      o.offscreen = true;
    } else if (arg == "--unpaced") {
      o.unpaced = true;
    } else if (auto it = valued_options().find(arg); it != valued_options().end()) {
      // take_value moves i onto the value, so the loop's own ++i goes on to the next option name.
      error = take_value(args, i, [&](std::string_view v) { return it->second(v, o); });
    } else if (const ExtraOption* extra = find_extra(program, arg)) {
      if (extra->value.empty()) {
        extra->set("");
      } else {
        error = take_value(args, i, extra->set);
      }
    } else {
      return Error{"unknown option \"" + std::string(arg) + "\""};
    }
    if (error) return *error;
  }
  if (program.check)
    if (std::string refused = program.check(); !refused.empty()) return Error{refused};
  return o;
}

std::string desktop_options_help(const ProgramOptions& program) {
  const std::string& name = program.name;
  std::string out = "Usage: " + name + " [options]\n";
  add_help(out, "--data-dir DIR",
           "settings and log folder (default $XDG_DATA_HOME/" + name + ",\nelse ~/.local/share/" +
               name + ")");
  add_help(out, "--assets DIR",
           "resource folder (default ./assets when present, else the\nsource tree's assets)");
  add_help(out, "--lang NAME", "system language, e.g. ChineseSimplified or English");
  add_help(out, "--size WxH", "window size in points (default 450x900)");
  add_help(out, "--seed N", "seed of the random source (repeatable runs)");
  add_help(out, "--headless", "no window and no sound; frames of 1/60 s as fast as possible");
  add_help(out, "--offscreen", "draw in software without a window (no display needed)");
  add_help(out, "--unpaced", "frames of 1/60 s as fast as possible, also in a window");
  add_help(out, "--frames N", "quit after N frames");
  add_help(out, "--screenshot PATH[@N]", "save frame N (default 1) as PNG; may be repeated");
  add_help(out, "--scene NAME", "start scene (found as <folder>/scenes/NAME in the assets)");
  for (const ExtraOption& option : program.options)
    if (option.section.empty()) add_help(out, option);
  add_help(out, "--help", "this list");
  // Headings keep the order in which they first appear: options in sections A, B, A are listed as
  // A with two entries, then B with one.
  std::vector<std::string_view> sections;
  for (const ExtraOption& option : program.options)
    if (!option.section.empty() && std::ranges::find(sections, option.section) == sections.end())
      sections.push_back(option.section);
  for (std::string_view section : sections) {
    out += section;
    out += '\n';
    for (const ExtraOption& option : program.options)
      if (option.section == section) add_help(out, option);
  }
  return out;
}

std::string data_folder(const DesktopOptions& options, std::string_view program) {
  if (!options.data_dir.empty()) return options.data_dir;
  std::string sub = "/" + std::string(program);
  // A variable that is set but empty counts as unset. Without a usable HOME the folder is under
  // the working directory: "./.local/share/app" for a program named "app".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + sub;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share" + sub;
}

}  // namespace eng
