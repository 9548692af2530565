// Every component type of the game and its SDK, registered for templates in one call.
#pragma once

// Registers the game's types (after the engine's own, see eng::register_engine_types).
void register_game_types();
