// The command line of tavoro: the engine's options, and the game's own: --autoplay and the
// testing options that only go with it.
#pragma once

#include "engine/backend/sdl/desktop_options.h"
#include "src/play/autoplay.h"

struct PlayOptions {
  bool autoplay = false;  // the game plays itself through the pointer input
  Autoplay::Settings settings;
};

// The program's name and options; parsing fills play, which must outlive the result.
eng::ProgramOptions tavoro_options(PlayOptions& play);
