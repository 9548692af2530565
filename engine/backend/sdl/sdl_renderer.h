// SdlRenderer: the Renderer over SDL_Renderer.
//
// Implements:
//   - triangles with or without a picture (SDL_RenderGeometry), which carry everything the
//     UI builds from them: sprites with scale, rotation, tint and alpha, 9-slices,
//     horizontal and radial fills;
//   - text runs through SdlText (SDL_ttf; cached per text and style; scaled and rotated
//     with their node; alpha fades reuse the cached texture; colour emoji; an outline as
//     eight copies in its colour around the letters);
//   - clip rectangles (masks);
//   - pictures uploaded once per Texture::id through SdlTextures; in software drawing, a
//     stretched copy reaching past the frame's edge is drawn from one stretched in advance
//     (SdlStretched, looked up only where a frame is drawn), and a tinted or faded copy is
//     blended from pixels read back once (SdlModulated) rather than by SDL's generic
//     per-pixel loop, to the same pixels;
//   - a frame whenever a screenshot is due or the window or render size changed, even if
//     the UI looks the same (see Renderer::needs_frame);
//   - frames drawn into a texture that keeps the last one, then copied to the window: a
//     frame's calls are recorded in pixels first (SdlCalls) and compared with those of the
//     frame shown; a frame whose calls all come out the same is not drawn or presented, and
//     one that differs in part (calls changed, added or gone) is drawn only there, in a few
//     rectangles so that changes far apart do not redraw what lies between them, which in
//     software drawing costs a fraction of a whole frame; without such a texture, whole frames go
//     straight to the window;
//   - a render size below the window's: that texture has the render size and is stretched
//     over the window (linear filtering), so that a device short of graphics memory fills
//     fewer pixels; at the window's own size it is copied pixel for pixel, so texts stay sharp.
// Canvas units map to pixels by the drawn width over the canvas width, y flipped.
// A steady frame creates no texture: every texture comes from a cache.
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_calls.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_modulated.h"
#include "engine/backend/sdl/sdl_stretched.h"
#include "engine/backend/sdl/sdl_text.h"
#include "engine/backend/sdl/sdl_textures.h"
#include "engine/ui/renderer.h"

namespace eng {

class SdlWindow;

class SdlRenderer final : public Renderer {
 public:
  // Draws into the window with these fonts for texts.
  SdlRenderer(SdlWindow& window, FontFiles fonts);

  void redraw_whole() override { frame_kept_ = false; }
  void begin_frame(Vec2 canvas_size) override;
  void draw_triangles(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
  void draw_text(const TextRun& run) override;
  void push_clip(Rect canvas_rect) override;
  void pop_clip() override;
  void end_frame() override;
  Vec2 measure_text(const std::string& text, const Font* font, int size, float wrap_width) override;
  void set_render_size(Vec2 pixels) override { render_size_ = pixels; }
  bool needs_frame() const override;
  bool presented() const override { return presented_; }

  // The size in pixels of the last frame drawn, before it was scaled to the window.
  Vec2 drawn_size() const { return drawn_size_; }
  // Destroys the cached picture and text textures (low memory).
  void drop_caches() {
    // The calls shown name textures about to go: the next frame is drawn whole.
    frame_kept_ = false;
    shown_calls_.clear();
    stretched_.clear();
    modulated_.clear();
    textures_.clear();
    text_.clear();
  }
  // The graphics context lost the pixels of render targets: the kept frame and the
  // stretched copies are made again, the next frame drawn whole.
  void render_targets_lost() {
    frame_kept_ = false;
    shown_calls_.clear();
    stretched_.clear();
    modulated_.clear();
  }
  // The graphics context lost every texture: all are made again as they are drawn.
  void device_lost() {
    drop_caches();
    frame_texture_.reset();
    frame_texture_failed_ = false;
  }
  // Textures made so far: pictures, texts and stretched copies together.
  int textures_made() const {
    return textures_.textures_made() + text_.textures_made() + stretched_.textures_made();
  }

 private:
  static constexpr long kEvictEveryFrames = 60;

  SDL_FPoint to_pixels(Vec2 canvas) const;
  // The size to draw at for a window of this size: the render size when it is smaller, its
  // height following the window's shape, else the window's.
  Vec2 size_to_draw(Vec2 window) const;
  // The texture frames of this size are drawn into, made when the size is new (stretched
  // to the window when scaled); nullptr (logged once) when the renderer cannot draw into
  // textures.
  SDL_Texture* frame_texture(Vec2 size, bool scaled);
  // The pixels of a canvas rectangle, whole pixels around it.
  SDL_Rect pixels_of(Rect canvas_rect) const;
  // True when the current clip leaves nothing to draw.
  bool clipped_out() const { return SDL_RectEmpty(&clips_.back()); }
  // Draws triangles, each upright textured rectangle as a copy (far faster in software).
  void submit(SDL_Texture* t, std::span<const SDL_Vertex> vertices, std::span<const int> indices);
  // Draws one quad (six indices) as a texture copy when it is an upright, unmirrored,
  // evenly coloured rectangle on whole texels; false when it is not.
  bool copy_quad(SDL_Texture* t, std::span<const SDL_Vertex> vertices, std::span<const int> quad);
  TextStyle style_of(const TextRun& run) const;
  // Draws a text's laid-out block where the run places it, moved by offset pixels.
  void draw_block(const SdlText::Block& block, const TextRun& run, float alpha, SDL_FPoint offset);
  // Records the current clip.
  void apply_clip();
  // The pixels of the frame recorded to draw, into areas_: the whole frame unless the last
  // one is kept, else the rectangles around what changed; false when it would look the same
  // as the frame shown.
  bool find_areas_to_draw();
  // Clears each of areas_, runs the recorded calls inside it and presents them.
  void draw_calls();

  SdlWindow& window_;
  SdlTextures textures_;
  SdlText text_;
  SdlStretched stretched_;            // software drawing only
  SdlModulated modulated_;            // software drawing only
  std::vector<SDL_Vertex> vertices_;  // kept between frames
  std::vector<int> triangles_;        // indices left to draw as triangles
  std::vector<SDL_Rect> clips_;       // pixels: the whole frame first, innermost last
  SdlCalls calls_;                    // the frame being recorded
  SdlCalls shown_calls_;              // the frame on screen
  std::vector<SDL_Rect> areas_;       // pixels of the frame being drawn, kept between frames
  Vec2 render_size_;
  Vec2 drawn_size_;
  Vec2 drawn_window_;              // the window's pixel size when the last frame was drawn
  Vec2 drawn_render_size_;         // the render size asked for then
  SDL_Texture* target_ = nullptr;  // the frame texture drawn into, or null for the window
  SDL_Rect whole_{};               // the frame's pixels
  bool keeps_last_ = false;        // the frame drawn into holds the last frame shown
  bool presented_ = false;
  sdl::TexturePtr frame_texture_;
  Vec2 frame_texture_size_;
  bool frame_kept_ = false;  // the frame texture holds the last frame drawn
  bool frame_texture_failed_ = false;
  float pixels_per_unit_ = 1;
  float pixel_height_ = 0;
  long frame_ = 0;
};

}  // namespace eng
