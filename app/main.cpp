// The desktop executable: parses the command line and runs the engine's desktop runtime.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/desktop_app.h"
#include "src/screens/game_types.h"
#include "src/play/autoplay.h"

namespace {

// ./assets when the program starts beside one, else the source tree's.
std::string default_assets() {
  std::error_code ec;
  return std::filesystem::is_directory("assets", ec) ? "assets" : TAVORO_ASSETS_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  auto options = eng::parse_desktop_options(args);
  if (!options) {
    std::cerr << "tavoro: " << options.error() << "\n\n" << eng::desktop_options_help();
    return 2;
  }
  if (options->help) {
    std::cout << eng::desktop_options_help();
    return 0;
  }
  eng::AppSetup setup{default_assets(), TAVORO_CONFIG_DIR, {"G1_Tavoro_Loading", "G1_Tavoro_Game", "demo_ui"}, register_game_types};
  bool autoplay = options->autoplay;
  Autoplay::Settings play{options->autoplay_levels, options->level_clock};
  eng::DesktopApp app(std::move(options).value(), std::move(setup));
  std::optional<Autoplay> player;
  if (autoplay) player.emplace(app.world(), app.runtime().ui().pointer(), play);
  return app.run();
}
