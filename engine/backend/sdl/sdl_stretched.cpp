#include "engine/backend/sdl/sdl_stretched.h"

#include <functional>

#include "engine/backend/sdl/sdl_plain_copy.h"

namespace eng {

std::size_t SdlStretched::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>()(k.source);
  for (int v : {k.x, k.y, k.w, k.h, k.to_w, k.to_h})
    h = h * 1'000'003 ^ static_cast<std::size_t>(static_cast<unsigned>(v));
  return h;
}

SDL_Texture* SdlStretched::get(SDL_Texture* source, const SDL_Rect& part, int w, int h,
                               long frame) {
  return find(source, part, w, h, frame, true);
}

SDL_Texture* SdlStretched::get_when_repeated(SDL_Texture* source, const SDL_Rect& part, int w,
                                             int h, long frame) {
  return find(source, part, w, h, frame, false);
}

SDL_Texture* SdlStretched::find(SDL_Texture* source, const SDL_Rect& part, int w, int h, long frame,
                                bool make_at_once) {
  auto [it, added] = entries_.try_emplace(Key{source, part.x, part.y, part.w, part.h, w, h});
  Entry& entry = it->second;
  // Asked for in an earlier frame too; two asks in one frame are one picture drawn twice.
  bool repeated = !added && entry.last_used != frame;
  entry.last_used = frame;
  if (!entry.texture && (make_at_once || repeated)) {
    entry.texture = stretch(source, part, w, h);
    if (entry.texture) ++textures_made_;
  }
  return entry.texture.get();
}

sdl::TexturePtr SdlStretched::stretch(SDL_Texture* source, const SDL_Rect& part, int w, int h) {
  Uint32 format = 0;
  SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
  sdl::TexturePtr out(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!out) return nullptr;
  // The picture's own pixels, alpha and all: tint, alpha and blending apply when it is drawn.
  if (!sdl_plain_copy(renderer_, source, &part, out.get())) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &blend);
  SDL_SetTextureBlendMode(out.get(), blend);
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(source, &scale);
  SDL_SetTextureScaleMode(out.get(), scale);
  return out;
}

void SdlStretched::evict_unused(long frame) {
  std::erase_if(entries_,
                [frame](const auto& e) { return frame - e.second.last_used > kEvictAfterFrames; });
}

}  // namespace eng
