/*
 * Records triangles, texts and clips as calls in pixels, then replays them only where they differ
 * from the frame on screen. begin_frame has to come first, as it sets the scale, the flip height
 * and the clip stack that recording reads. Pictures and text blocks both go through submit, which
 * makes copies of upright quads and leaves the rest as geometry. end_frame compares calls_ with
 * shown_calls_, replays calls_ inside areas_ and swaps the two lists. frame_kept_ links one frame
 * to the next: while it is false, the whole frame is drawn.
 */
#include "engine/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace eng {
namespace {

// Rounded as lround rounds (halves away from zero) without its library call, taken for every
// vertex and copy: the sum is exact in double for any float. Beyond a billion pixels (or NaN)
// it is held at a billion.
int round_to_int(float v) {
  // NaN fails the first comparison and becomes minus a billion, so the cast to int stays in range.
  // The half takes the sign of d before the cast cuts the fraction: 2.5 becomes 3.0 and gives 3,
  // -2.5 becomes -3.0 and gives -3.
  double d = v > -1e9f ? (v < 1e9f ? static_cast<double>(v) : 1e9) : -1e9;
  return static_cast<int>(d + std::copysign(0.5, d));
}

Uint8 channel(float v) {
  // Clamping first keeps the result within a byte: 0.5 gives 127.5 and so 128, and 1.2 gives 255.
  return static_cast<Uint8>(round_to_int(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdl_color(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

bool same(SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

// True when a-b-c-d (around) is an evenly coloured, axis-aligned rectangle whose picture
// is neither turned nor mirrored.
bool is_upright_rect(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                     const SDL_Vertex& d) {
  bool aligned = a.position.y == b.position.y && b.position.x == c.position.x &&
                 c.position.y == d.position.y && d.position.x == a.position.x &&
                 a.tex_coord.y == b.tex_coord.y && b.tex_coord.x == c.tex_coord.x &&
                 c.tex_coord.y == d.tex_coord.y && d.tex_coord.x == a.tex_coord.x;
  // Position and texture coordinate must grow the same way on each axis. From x 10 to 50 with u
  // from 0 to 1 the product is 40, with u from 1 to 0 it is -40. A rectangle with no width or
  // height gives 0 and is refused too.
  bool unflipped = (c.position.x - a.position.x) * (c.tex_coord.x - a.tex_coord.x) > 0 &&
                   (c.position.y - a.position.y) * (c.tex_coord.y - a.tex_coord.y) > 0;
  return aligned && unflipped && same(a.color, b.color) && same(a.color, c.color) &&
         same(a.color, d.color);
}

// The texels between the texture coordinates of opposite corners, when they fall on whole
// texels (a copy cannot take part of one).
std::optional<SDL_Rect> whole_texels(SDL_Texture* t, const SDL_Vertex& a, const SDL_Vertex& c) {
  // Zeros remain if the query fails; the rectangle then comes out empty and is refused below.
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  std::array<float, 4> edges{std::min(a.tex_coord.x, c.tex_coord.x) * static_cast<float>(w),
                             std::min(a.tex_coord.y, c.tex_coord.y) * static_cast<float>(h),
                             std::max(a.tex_coord.x, c.tex_coord.x) * static_cast<float>(w),
                             std::max(a.tex_coord.y, c.tex_coord.y) * static_cast<float>(h)};
  std::array<int, 4> texels{};
  for (size_t i = 0; i < 4; ++i) {
    texels[i] = round_to_int(edges[i]);
    // The tolerance absorbs float error only. In a texture 64 wide, u = 0.25 gives texel 16, while
    // u = 0.26 gives 16.64, which is 0.36 from 17, and the quad stays geometry.
    if (std::abs(edges[i] - static_cast<float>(texels[i])) > 0.01f) return std::nullopt;
  }
  SDL_Rect r{texels[0], texels[1], texels[2] - texels[0], texels[3] - texels[1]};
  if (r.w <= 0 || r.h <= 0) return std::nullopt;
  return r;
}

// The rectangle between opposite corners with its edges on whole pixels, so that the
// pieces of a 9-slice meet without a seam.
SDL_Rect pixel_rect(const SDL_Vertex& a, const SDL_Vertex& c) {
  // Each edge is rounded by itself, never the width. Pieces from 0 to 10.4 and from 10.4 to 20.8
  // become 0 to 10 and 10 to 21: both round the shared edge to the same pixel.
  auto x0 = round_to_int(std::min(a.position.x, c.position.x));
  auto x1 = round_to_int(std::max(a.position.x, c.position.x));
  auto y0 = round_to_int(std::min(a.position.y, c.position.y));
  auto y1 = round_to_int(std::max(a.position.y, c.position.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// modulated_ finds its pixels by texture address, so an entry that outlived its stretched texture
// could answer for a new one at the same address; the callback drops it. As modulated_ is built
// after stretched_, the callback must not run during construction.
SdlRenderer::SdlRenderer(SdlWindow& window, FontFiles fonts)
    : window_(window),
      textures_(window.renderer()),
      text_(window.renderer(), std::move(fonts)),
      stretched_(window.renderer(), [this](SDL_Texture* t) { modulated_.forget(t); }),
      modulated_(window.renderer()) {
  SDL_SetRenderDrawBlendMode(window.renderer(), SDL_BLENDMODE_BLEND);
  // Gives measure_text a scale before the first begin_frame, which replaces it.
  pixels_per_unit_ = window.pixel_size().x / Canvas::kReferenceWidth;
}

SDL_FPoint SdlRenderer::to_pixels(Vec2 canvas) const {
  // Canvas y grows upwards and pixel y downwards. At 2 pixels per unit and 720 pixels high, (10,
  // 100) lands on (20, 520).
  return {canvas.x * pixels_per_unit_, pixel_height_ - canvas.y * pixels_per_unit_};
}

Vec2 SdlRenderer::size_to_draw(Vec2 window) const {
  if (render_size_.x <= 0 || render_size_.y <= 0 || render_size_.x >= window.x) return window;
  // A 1920 x 1080 window with a render size of 1280 x 720 gives 720, which is kept. If the window
  // becomes 1920 x 1200, this gives 800, too far from 720, and the frame is drawn at 1280 x 800.
  float height = window.y * render_size_.x / window.x;
  // The size asked for is kept while the window keeps the shape it was worked out for.
  return {render_size_.x,
          std::abs(height - render_size_.y) <= 1 ? render_size_.y : std::round(height)};
}

SDL_Texture* SdlRenderer::frame_texture(Vec2 size, bool scaled) {
  if (frame_texture_ && frame_texture_size_ == size) return frame_texture_.get();
  // A failure is remembered until device_lost, so that creation is not tried, and the warning not
  // logged, on every frame.
  if (frame_texture_failed_) return nullptr;
  frame_texture_.reset(SDL_CreateTexture(window_.renderer(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, static_cast<int>(size.x),
                                         static_cast<int>(size.y)));
  // The new texture holds nothing of the last frame, so the next one must be drawn whole.
  frame_kept_ = false;
  if (!frame_texture_) {
    frame_texture_failed_ = true;
    log::warn("cannot draw into a ", size.x, " x ", size.y, " texture (", SDL_GetError(),
              "); drawing whole frames into the window");
    return nullptr;
  }
  frame_texture_size_ = size;
  SDL_SetTextureBlendMode(frame_texture_.get(), SDL_BLENDMODE_NONE);
  // At the window's own size the copy is pixel for pixel, so texts stay sharp.
  SDL_SetTextureScaleMode(frame_texture_.get(),
                          scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return frame_texture_.get();
}

void SdlRenderer::begin_frame(Vec2 canvas_size) {
  ++frame_;
  Vec2 window = window_.pixel_size();
  Vec2 size = size_to_draw(window);
  bool into_window = size == window && window_.keeps_pixels();
  target_ = into_window ? nullptr : frame_texture(size, size != window);
  // Only the frame texture can be scaled to the window, so without it the frame takes the window's
  // own size.
  if (!target_) size = window;
  // Read after frame_texture, which clears frame_kept_ when it makes a new texture.
  keeps_last_ = (target_ || into_window) && frame_kept_;
  drawn_size_ = size;
  drawn_window_ = window;
  drawn_render_size_ = render_size_;
  pixels_per_unit_ = canvas_size.x > 0 ? drawn_size_.x / canvas_size.x : 1;
  pixel_height_ = drawn_size_.y;
  whole_ = {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
  calls_.clear();
  // The whole frame is the bottom of the stack, so clips_.back() is valid for all recording that
  // follows.
  clips_.assign(1, whole_);
}

SDL_Rect SdlRenderer::pixels_of(Rect canvas_rect) const {
  SDL_FPoint top_left = to_pixels({canvas_rect.x, canvas_rect.y + canvas_rect.h});
  SDL_FPoint bottom_right = to_pixels({canvas_rect.x + canvas_rect.w, canvas_rect.y});
  // Edges go outwards to whole pixels: 10.2 to 19.5 becomes x 10 and width 10, covering pixels 10
  // to 19.
  int x0 = static_cast<int>(std::floor(top_left.x)), y0 = static_cast<int>(std::floor(top_left.y));
  return {x0, y0, static_cast<int>(std::ceil(bottom_right.x)) - x0,
          static_cast<int>(std::ceil(bottom_right.y)) - y0};
}

void SdlRenderer::draw_triangles(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices) {
  if (clipped_out()) return;
  SDL_Texture* t = texture ? textures_.get(*texture, frame_) : nullptr;
  // A picture that cannot be had draws nothing, rather than plain coloured triangles.
  if (texture && !t) return;
  vertices_.clear();
  for (const Vertex& v : vertices)
    vertices_.push_back({to_pixels(v.pos), sdl_color(v.color), {v.uv.x, v.uv.y}});
  submit(t, vertices_, indices);
}

void SdlRenderer::submit(SDL_Texture* t, std::span<const SDL_Vertex> vertices,
                         std::span<const int> indices) {
  triangles_.clear();
  // Indices are tried six at a time as quads. Of 9 indices, the first 6 may become a copy and the
  // last 3 go on as a triangle. Triangles gathered here are recorded in one call, after the copies
  // made in the loop.
  size_t quads_end = indices.size() / 6 * 6;
  for (size_t i = 0; i < quads_end; i += 6) {
    std::span<const int> quad = indices.subspan(i, 6);
    if (!t || !copy_quad(t, vertices, quad))
      triangles_.insert(triangles_.end(), quad.begin(), quad.end());
  }
  triangles_.insert(triangles_.end(), indices.begin() + static_cast<std::ptrdiff_t>(quads_end),
                    indices.end());
  if (!triangles_.empty()) calls_.geometry(t, vertices, triangles_);
}

bool SdlRenderer::copy_quad(SDL_Texture* t, std::span<const SDL_Vertex> v, std::span<const int> q) {
  // Two triangles a-b-c, a-c-d.
  if (q[3] != q[0] || q[4] != q[2]) return false;
  const SDL_Vertex &a = v[static_cast<size_t>(q[0])], &b = v[static_cast<size_t>(q[1])];
  const SDL_Vertex &c = v[static_cast<size_t>(q[2])], &d = v[static_cast<size_t>(q[5])];
  if (!is_upright_rect(a, b, c, d)) return false;
  auto src = whole_texels(t, a, c);
  if (!src) return false;
  SDL_Rect dst = pixel_rect(a, c);
  int w = dst.w, h = dst.h;
  bool past_edge = dst.x < 0 || dst.y < 0 || static_cast<float>(dst.x + w) > drawn_size_.x ||
                   static_cast<float>(dst.y + h) > drawn_size_.y;
  SdlCalls::Stretch stretch = SdlCalls::Stretch::Direct;
  // Stretching is kept only for windows that keep their pixels. There, a 64 x 64 source drawn at
  // 100 x 100 with x = -20 is Kept, and wholly inside the frame it is KeptWhenRepeated; at 64 x 64
  // it stays Direct.
  if (window_.keeps_pixels() && (w != src->w || h != src->h))
    stretch = past_edge ? SdlCalls::Stretch::Kept : SdlCalls::Stretch::KeptWhenRepeated;
  calls_.copy(t, *src, dst, a.color, stretch);
  return true;
}

TextStyle SdlRenderer::style_of(const TextRun& run) const {
  TextStyle style;
  style.font_file = run.font ? std::string_view(run.font->file) : std::string_view();
  // Text is laid out at its size in pixels, at least 1: size 24 at 1.5 pixels per unit gives 36.
  style.pixel_size =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * pixels_per_unit_)));
  style.wrap_width = run.wrap ? run.rect.w * pixels_per_unit_ : 0;
  style.align = horizontal_place(run.align);
  style.line_spacing = run.line_spacing;
  style.color = sdl_color(run.color);
  return style;
}

void SdlRenderer::draw_text(const TextRun& run) {
  if (run.text.empty() || run.color.a <= 0) return;
  if (clipped_out()) return;
  TextStyle style = style_of(run);
  const SdlText::Block* block = text_.block(run.text, style, frame_);
  if (!block) return;
  if (has_outline(run)) {
    // The letters in the outline's colour, laid around them at the outline's width: eight
    // copies make a ring that stays even on round letters.
    style.color = sdl_color(run.outline);
    // The ring is recorded before the letters so that they lie on top. block is used again after
    // this second lookup, so text_ must keep it in place while it adds another.
    if (const SdlText::Block* ring = text_.block(run.text, style, frame_)) {
      float w = std::max(1.0f, std::round(run.outline_width * pixels_per_unit_));
      // Diagonal copies move by about w / √2 on each axis, to lie as far out as the straight ones:
      // w = 3 gives d = 2, about 2.8 pixels away.
      float d = std::round(w * 0.7071f);
      for (SDL_FPoint offset :
           {SDL_FPoint{-w, 0}, {w, 0}, {0, -w}, {0, w}, {-d, -d}, {d, -d}, {-d, d}, {d, d}})
        draw_block(*ring, run, run.outline.a, offset);
    }
  }
  draw_block(*block, run, run.color.a, {0, 0});
}

void SdlRenderer::draw_block(const SdlText::Block& block, const TextRun& run, float alpha,
                             SDL_FPoint offset) {
  // The block in the node's local units, placed in its rectangle by the alignment.
  Vec2 size{static_cast<float>(block.width), static_cast<float>(block.height)};
  // The block is measured in pixels and placed in canvas units: 90 pixels at 1.5 pixels per unit
  // are 60 units.
  Rect b = text_block_rect(run, size * (1.0f / pixels_per_unit_));
  float top = b.y + b.h, right = b.x + b.w;
  std::array<Vec2, 4> corners{Vec2{b.x, top}, {right, top}, {right, b.y}, {b.x, b.y}};
  constexpr std::array<SDL_FPoint, 4> uv{SDL_FPoint{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Color tint{255, 255, 255, channel(alpha)};  // the colour is in the texture
  std::array<SDL_Vertex, 4> quad;
  for (size_t i = 0; i < 4; ++i) {
    SDL_FPoint at = to_pixels(run.transform.apply(corners[i]));
    // The offset is added after the transform, so an outline keeps its width in pixels however the
    // node is scaled or turned.
    quad[i] = {{at.x + offset.x, at.y + offset.y}, tint, uv[i]};
  }
  if (run.transform.b == 0 && run.transform.c == 0) {
    // Unrotated text lands on whole pixels, so that glyphs stay sharp.
    float dx = std::round(quad[0].position.x) - quad[0].position.x;
    // The first corner's shift moves all four corners, so the block's size does not change.
    float dy = std::round(quad[0].position.y) - quad[0].position.y;
    for (SDL_Vertex& v : quad) v.position = {v.position.x + dx, v.position.y + dy};
  }
  constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
  submit(block.texture, quad, indices);
}

void SdlRenderer::push_clip(Rect canvas_rect) {
  SDL_Rect rect = pixels_of(canvas_rect);
  // An empty clip is pushed even when nothing is left, so that each push still has its pop;
  // clipped_out then skips the drawing inside it.
  if (!SDL_IntersectRect(&clips_.back(), &rect, &rect)) rect = {0, 0, 0, 0};
  clips_.push_back(rect);
  apply_clip();
}

void SdlRenderer::pop_clip() {
  if (clips_.size() > 1) clips_.pop_back();  // the frame's own area stays
  apply_clip();
}

void SdlRenderer::apply_clip() { calls_.clip(clips_.back()); }

void SdlRenderer::end_frame() {
  presented_ = find_areas_to_draw();
  if (presented_) draw_calls();
  // Swapped even when nothing was drawn, as both lists then describe the same picture. begin_frame
  // clears the older one for reuse.
  std::swap(calls_, shown_calls_);
  // Eviction waits until the calls have run, because they name textures from these caches.
  if (frame_ % kEvictEveryFrames == 0) {
    textures_.evict_unused(frame_);
    text_.evict_unused(frame_);
    stretched_.evict_unused(frame_);
    modulated_.evict_unused(frame_);
  }
}

bool SdlRenderer::find_areas_to_draw() {
  // A screenshot needs a frame drawn even if no call changed.
  if (!keeps_last_ || window_.screenshot_due()) {
    areas_.assign(1, whole_);
    return true;
  }
  calls_.changed_areas(shown_calls_, areas_, window_.keeps_pixels());
  if (areas_.empty()) return false;
  for (SDL_Rect& changed : areas_) {
    // Linear filtering reaches a pixel past a copy's edge.
    SDL_Rect around{changed.x - 1, changed.y - 1, changed.w + 2, changed.h + 2};
    // A change at (10, 10) of 20 x 20 grows to (9, 9) of 22 x 22, and is then cut to the frame.
    if (!SDL_IntersectRect(&whole_, &around, &changed)) changed = {0, 0, 0, 0};
  }
  return true;
}

void SdlRenderer::draw_calls() {
  SDL_Renderer* r = window_.renderer();
  SDL_SetRenderTarget(r, target_);
  // With a frame texture as target there is no surface to blend into; given null, modulated_
  // declines each copy and SDL draws it.
  modulated_.draw_into(target_ ? nullptr : window_.software_surface(), frame_);
  // Grown areas may overlap. Each is cleared and replayed from the first call, so blended pixels
  // are not laid over their own earlier result.
  for (const SDL_Rect& area : areas_) {
    // Only the area redrawn is cleared: the rest keeps the last frame.
    if (SDL_RectEmpty(&area)) continue;
    SDL_RenderSetClipRect(r, &area);
    // Black is written without blending; the recorded calls need blending on again.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderFillRect(r, &area);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    calls_.run(r, area, &modulated_, &stretched_, frame_);
  }
  // Back to the window before the frame texture is copied, since a texture cannot be drawn into
  // itself.
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  // A GL window's buffer is not kept between frames: the whole kept frame goes to it.
  if (target_) SDL_RenderCopy(r, target_, nullptr, nullptr);
  frame_kept_ = target_ || window_.keeps_pixels();
  window_.present(areas_);
}

bool SdlRenderer::needs_frame() const {
  // The sizes compared are those begin_frame stored, so a change counts until the next frame
  // begins.
  return window_.screenshot_due() || window_.pixel_size() != drawn_window_ ||
         render_size_ != drawn_render_size_;
}

Vec2 SdlRenderer::measure_text(const std::string& text, const Font* font, int size,
                               float wrap_width) {
  TextRun run;
  run.font = font;
  run.size = size;
  run.wrap = wrap_width > 0;
  run.rect.w = wrap_width;
  // Uses the same style_of as draw_text, so sizes are measured at the scale in force, then turned
  // back into canvas units. A wrap width of 0 or less means no wrapping.
  Vec2 pixels = text_.measure(text, style_of(run));
  return pixels * (1.0f / pixels_per_unit_);
}

}  // namespace eng
