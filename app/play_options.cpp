/*
 * Builds the option table whose callbacks write straight into the caller's PlayOptions. Each value
 * is checked on its own as it is read, and the last callback judges the combinations that no
 * single option can.
 */
#include "app/play_options.h"

#include <string_view>

#include "engine/core/from_chars.h"

namespace {

constexpr const char* kTesting = "Testing (with --autoplay only):";

// A whole positive number.
template <class T>
bool parse_positive(std::string_view s, T& out) {
  // The number has to use up the whole text: "5" passes, while "5s" stops before its end and "0"
  // is not positive, so both are refused.
  auto [end, ec] = eng::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out > 0;
}

}  // namespace

eng::ProgramOptions tavoro_options(PlayOptions& play) {
  Autoplay::Settings& settings = play.settings;
  return {
      "tavoro",
      {{"--autoplay", "", "the game plays itself (taps a linkable pair every 0.4 s)", "",
        [&play](std::string_view) { return play.autoplay = true; }},
       {"--autoplay-levels", "N", "win N levels, then go home and quit", kTesting,
        [&settings](std::string_view v) { return parse_positive(v, settings.levels); }},
       {"--level-clock", "SECONDS",
        "no level's clock holds more than SECONDS (reaches the fail page)", kTesting,
        [&settings](std::string_view v) {
          // emplace gives the optional a number to write into; from then on the clock counts as
          // set in the combination check.
          return parse_positive(v, settings.level_clock.emplace());
        }},
       {"--tour", "DIR",
        "visit every screen and dialog from a fresh data folder, a picture of each into DIR", "",
        [&play](std::string_view v) {
          // Copies the text into play. An empty DIR is refused, because an empty tour folder
          // stands for no tour.
          play.tour = v;
          return !v.empty();
        }}},
      [&play] {
        bool testing = play.settings.levels > 0 || play.settings.level_clock;
        if (testing && !play.autoplay) return "testing options need --autoplay";
        return play.autoplay && !play.tour.empty() ? "--tour and --autoplay both tap: choose one"
                                                   : "";
      }};
}
