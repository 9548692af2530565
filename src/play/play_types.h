// Template bindings of the level-play components: the game controller, its parts and the
// tile view. Each class keeps its own table; call this once at start-up, after the UI and
// motion types.
#pragma once

void register_play_types();
