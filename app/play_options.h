// The command line of tavoro: the engine's options, and the game's own: --autoplay with the
// testing options that only go with it, and --tour.
#pragma once

#include <string>

#include "engine/backend/sdl/desktop_options.h"
#include "src/play/autoplay.h"

struct PlayOptions {
  bool autoplay = false;  // the game plays itself through the pointer input
  Autoplay::Settings settings;
  std::string tour;  // the folder the tour's pictures go to; empty: no tour
};

// The program's name and options; parsing fills play, which must outlive the result.
eng::ProgramOptions tavoro_options(PlayOptions& play);
