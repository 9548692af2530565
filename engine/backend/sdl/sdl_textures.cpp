#include "engine/backend/sdl/sdl_textures.h"

#include <SDL2/SDL_image.h>

#include "engine/core/log.h"

namespace eng {

SDL_Texture* SdlTextures::get(const Texture& texture, long frame) {
  auto [it, added] = entries_.try_emplace(texture.id);
  if (added) {
    it->second.texture.reset(IMG_LoadTexture(renderer_, texture.file.c_str()));
    if (it->second.texture) {
      ++textures_made_;
      SDL_SetTextureBlendMode(it->second.texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(it->second.texture.get(), SDL_ScaleModeLinear);
    } else {
      log::error("picture \"", texture.path, "\" (", texture.file, "): ", IMG_GetError());
    }
  }
  it->second.last_used = frame;
  return it->second.texture.get();
}

void SdlTextures::evict_unused(long frame) {
  std::erase_if(entries_, [frame](const auto& e) {
    return e.second.texture && frame - e.second.last_used > kEvictAfterFrames;  // failures stay: logged once
  });
}

}  // namespace eng
