/*
 * Copies a texture's own pixels into a target texture by lending the renderer's target and the
 * source's modes to that one copy, then putting everything back whether or not it succeeded.
 */
#include "engine/backend/sdl/sdl_plain_copy.h"

namespace eng {

bool sdl_plain_copy(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect* part,
                    SDL_Texture* into, std::span<Uint32> read_back) {
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer, &clip);
  bool clipped = SDL_RenderIsClipEnabled(renderer);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(source, &blend);
  SDL_GetTextureColorMod(source, &r, &g, &b);
  SDL_GetTextureAlphaMod(source, &a);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  bool ok = SDL_SetRenderTarget(renderer, into) == 0 &&
            SDL_RenderCopy(renderer, source, part, nullptr) == 0;
  if (ok && !read_back.empty()) {
    int w = 0;
    SDL_QueryTexture(into, nullptr, nullptr, &w, nullptr);
    // Rows are packed with no padding, four bytes a pixel. This reads the current target, so it
    // must run before the old one is set again.
    ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read_back.data(),
                              w * 4) == 0;
  }
  SDL_SetTextureBlendMode(source, blend);
  SDL_SetTextureColorMod(source, r, g, b);
  SDL_SetTextureAlphaMod(source, a);
  // The target goes back before the clip, because switching targets changes the clip in force.
  SDL_SetRenderTarget(renderer, target);
  SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
  return ok;
}

}  // namespace eng
