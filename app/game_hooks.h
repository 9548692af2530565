// Where the desktop program hands over to the game before the first scene loads.
#pragma once

// Registers the game's component types for templates (after the engine's own).
void register_game_types();
