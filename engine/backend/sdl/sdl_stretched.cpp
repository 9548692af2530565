/*
 * Looks up a stretched copy by source texture, part and target size, and makes it when the
 * caller's rule allows. Both public lookups go through find, which stamps the entry with the frame
 * and trims the cache once a new texture takes bytes_ past the budget. Evictions pass through
 * forget before the entry is erased, which keeps bytes_ equal to the textures held.
 */
#include "engine/backend/sdl/sdl_stretched.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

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

// With make_at_once false, asks in frame 7 only leave an empty entry, and the next one in frame 8
// makes the texture. A failed stretch leaves the entry empty, so a later call can try again.
SDL_Texture* SdlStretched::find(SDL_Texture* source, const SDL_Rect& part, int w, int h, long frame,
                                bool make_at_once) {
  auto [it, added] = entries_.try_emplace(Key{source, part.x, part.y, part.w, part.h, w, h});
  Entry& entry = it->second;
  // Asked for in an earlier frame too; two asks in one frame are one picture drawn twice.
  bool repeated = !added && entry.last_used != frame;
  // Set only after repeated has compared the old stamp; it also shields this entry from the trim
  // below.
  entry.last_used = frame;
  if (!entry.texture && (make_at_once || repeated)) {
    entry.texture = stretch(source, part, w, h);
    if (entry.texture) {
      ++textures_made_;
      entry.bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
      bytes_ += entry.bytes;
      SDL_Texture* made = entry.texture.get();  // entry may move in keep_to_budget
      if (bytes_ > kBudgetBytes) keep_to_budget(frame);
      return made;
    }
  }
  return entry.texture.get();
}

void SdlStretched::keep_to_budget(long frame) {
  std::vector<std::pair<long, const Key*>> by_age;
  for (const auto& [key, entry] : entries_)
    if (entry.texture && frame - entry.last_used > 1) by_age.emplace_back(entry.last_used, &key);
  std::sort(by_age.begin(), by_age.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // by_age points at keys inside the map, so they are copied and erased only once that loop is
  // done.
  std::vector<Key> evicted;
  for (const auto& [age, key] : by_age) {
    if (bytes_ <= kBudgetBytes / 4 * 3) break;
    forget(entries_.at(*key));
    evicted.push_back(*key);
  }
  for (const Key& key : evicted) entries_.erase(key);
}

sdl::TexturePtr SdlStretched::stretch(SDL_Texture* source, const SDL_Rect& part, int w, int h) {
  Uint32 format = 0;
  SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
  sdl::TexturePtr out(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!out) return nullptr;
  // The picture's own pixels, alpha and all: tint, alpha and blending apply when it is drawn.
  if (!sdl_plain_copy(renderer_, source, &part, out.get())) return nullptr;
  // The copy takes the source's blend and scale modes, so it can be drawn in the source's place.
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &blend);
  SDL_SetTextureBlendMode(out.get(), blend);
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(source, &scale);
  SDL_SetTextureScaleMode(out.get(), scale);
  return out;
}

void SdlStretched::evict_unused(long frame) {
  std::erase_if(entries_, [this, frame](const auto& e) {
    bool old = frame - e.second.last_used > kEvictAfterFrames;
    // Must run before the entry is destroyed, while the callback can still be given a live
    // texture.
    if (old) forget(e.second);
    return old;
  });
}

// The caller must erase the entry afterwards, or its bytes would be taken off twice.
void SdlStretched::forget(const Entry& entry) {
  bytes_ -= entry.bytes;
  if (entry.texture && evicted_) evicted_(entry.texture.get());
}

}  // namespace eng
