// sdl_plain_copy: a texture's own pixels drawn into a target texture, for the caches that
// keep a copy made once (stretched copies, pixels read back).
// Threads: main thread only.
#pragma once

#include <span>

#include <SDL2/SDL.h>

namespace eng {

// Draws the part of `source` (all of it when null) over the whole of `into`, a target texture,
// alpha and all: no blending, tint or alpha modulation. Then draws into the target and clip
// drawn into before again, with the source's blending, tint and alpha as they were. When
// `read_back` is not empty, the pixels drawn are read into it (ARGB8888, row by row; it holds
// all of them). False when it could not be drawn (or read).
bool sdl_plain_copy(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect* part,
                    SDL_Texture* into, std::span<Uint32> read_back = {});

}  // namespace eng
