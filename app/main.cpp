// The desktop executable: parses the command line and runs the engine's desktop runtime.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include <SDL2/SDL_main.h>  // on Android the activity calls SDL_main

#include "app/heap_trimmer.h"
#include "app/play_options.h"
#include "app/tour.h"
#include "engine/backend/sdl/desktop_app.h"
#include "src/play/autoplay.h"
#include "src/screens/game_types.h"

#ifdef __ANDROID__
#include "app/android_native.h"
#endif

namespace {

// ./assets when the program starts beside one, else the source tree's.
std::string default_assets() {
  // With an error code, a check that fails counts as no directory instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory("assets", ec) ? "assets" : TAVORO_ASSETS_DIR;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __ANDROID__
  log_to_system();
#endif
  // Leaves out argv[0]. The views point into argv, which lasts as long as main.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  PlayOptions play;
  // The returned options hold callbacks that write into play, so play is declared first and
  // outlives them.
  eng::ProgramOptions program = tavoro_options(play);
  auto options = eng::parse_desktop_options(args, program);
  if (!options) {
    std::cerr << program.name << ": " << options.error() << "\n\n"
              << eng::desktop_options_help(program);
    return 2;
  }
  if (options->help) {
    std::cout << eng::desktop_options_help(program);
    return 0;
  }
  // Has to come before the app is built: prepare may fill in data_dir, and the options are moved
  // into the app below.
  if (std::string refused = play.tour.empty() ? "" : Tour::prepare(options.value());
      !refused.empty()) {
    std::cerr << program.name << ": " << refused << "\n";
    return 2;
  }
  eng::AppSetup setup{default_assets(),
                      TAVORO_CONFIG_DIR,
                      {"G1_Tavoro_Loading", "G1_Tavoro_Game", "demo_ui"},
                      register_game_types};
#ifdef __ANDROID__
  // The package carries the build settings among its assets.
  setup.config_dir = options->assets_dir + "/config";
  // Binding needs the run to exist, so it is put into this callback instead of being called here.
  setup.register_game_types = [] {
    register_game_types();
    bind_android_native();
  };
#endif
  setup.name = program.name;
  setup.title = "Tavoro";
  eng::DesktopApp app(std::move(options).value(), std::move(setup));
  // The trimmer, the player and the tour are built on parts of the app. Declared after it, they
  // are destroyed before it, while the world they unlisten from still exists.
  HeapTrimmer trimmer(app.world());
  std::optional<Autoplay> player;
  if (play.autoplay) player.emplace(app.world(), app.runtime().ui().pointer(), play.settings);
  std::optional<Tour> tour;
  if (!play.tour.empty()) tour.emplace(app, play.tour);
  int code = app.run();
  // A tour that did not finish turns even an app code of 0 into 1.
  return tour ? tour->result(code) : code;
}
