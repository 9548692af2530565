#include "game_hooks.h"

void register_game_types() {
  // The game's start-up registers its component types here, once they exist.
}
