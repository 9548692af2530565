// Every component type of the game and its SDK, registered for templates in one call, and
// the screen a scene that cannot load ends on.
#pragma once

// Registers the game's types (after the engine's own, see eng::register_engine_types) and
// hands the current scene manager's failures to DamagedFilesScreen.
void register_game_types();
