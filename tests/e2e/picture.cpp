/*
 * Decodes an image into plain 0xRRGGBB numbers and measures it by counting them. load() brings the
 * formats SDL_image can read to one layout and frees both surfaces, so a Picture holds nothing of
 * SDL. The measures work on whole pixels, which lets colours() and flat_share() use them as hash
 * keys.
 */
#include "picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace {

int channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xff); }

// One channel is enough: 0x000000 and 0x190000 differ by 25 in red and count as different, while
// 0x181818 is 24 away in each channel and does not.
bool clearly_different(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(channel(a, shift) - channel(b, shift)) > 24) return true;
  return false;
}

}  // namespace

std::optional<Picture> Picture::load(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return std::nullopt;
  Picture p;
  p.width_ = rgb->w;
  p.height_ = rgb->h;
  p.pixels_.reserve(static_cast<std::size_t>(rgb->w) * rgb->h);
  for (int y = 0; y < rgb->h; ++y) {
    // Rows are pitch bytes apart, which can be more than four times the width; the mask below
    // clears the unused top byte.
    auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x) p.pixels_.push_back(row[x] & 0xffffff);
  }
  SDL_FreeSurface(rgb);
  return p;
}

std::size_t Picture::colours() const {
  return std::unordered_set<std::uint32_t>(pixels_.begin(), pixels_.end()).size();
}

double Picture::flat_share() const {
  // Without pixels there would be no largest entry to read below.
  if (pixels_.empty()) return 1;
  std::unordered_map<std::uint32_t, std::size_t> counts;
  for (std::uint32_t p : pixels_) ++counts[p];
  auto most = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; });
  return static_cast<double>(most->second) / pixels_.size();
}

double Picture::difference(const Picture& other) const {
  if (width_ != other.width_ || height_ != other.height_ || pixels_.empty()) return 1;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    differing += clearly_different(pixels_[i], other.pixels_[i]);
  return static_cast<double>(differing) / pixels_.size();
}
