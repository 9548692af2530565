#include "engine/backend/sdl/sdl_textures.h"

#include <SDL2/SDL_image.h>

#include "engine/core/log.h"

namespace eng {

namespace {

// True when no pixel of the picture lets anything through.
bool opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) return false;
  }
  return true;
}

}  // namespace

SDL_Texture* SdlTextures::get(const Texture& texture, long frame) {
  auto [it, added] = entries_.try_emplace(texture.id);
  if (added) {
    sdl::SurfacePtr picture(IMG_Load(texture.file.c_str()));
    if (picture) it->second.texture.reset(SDL_CreateTextureFromSurface(renderer_, picture.get()));
    if (it->second.texture) {
      ++textures_made_;
      // An opaque picture is copied, which software drawing does several times faster than
      // blending; SdlCalls blends it where it is faded.
      SDL_SetTextureBlendMode(it->second.texture.get(),
                              opaque(picture.get()) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(it->second.texture.get(), SDL_ScaleModeLinear);
    } else {
      log::error("picture \"", texture.path, "\" (", texture.file,
                 "): ", picture ? SDL_GetError() : IMG_GetError());
    }
  }
  it->second.last_used = frame;
  return it->second.texture.get();
}

void SdlTextures::evict_unused(long frame) {
  std::erase_if(entries_, [frame](const auto& e) {
    return e.second.texture &&
           frame - e.second.last_used > kEvictAfterFrames;  // failures stay: logged once
  });
}

}  // namespace eng
