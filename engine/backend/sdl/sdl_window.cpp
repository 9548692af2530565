#include "engine/backend/sdl/sdl_window.h"

#include <SDL2/SDL_image.h>

#include <string_view>

#include "engine/backend/sdl/display_gl.h"
#include "engine/core/log.h"

// SDL's video subsystem opens libdbus, which keeps a buffer for the life of the process
// (SDL_Quit does not free it). Leak checks of sanitizer builds are told so here, beside
// the code that causes it; other builds never call this.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace eng {
namespace {

Error sdl_error(const char* what) { return Error{std::string(what) + ": " + SDL_GetError()}; }

// True when a GL rasterises on the CPU (no graphics chip behind it).
bool is_software_gl(std::string_view name) {
  for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (name.find(soft) != std::string_view::npos) return true;
  return false;
}

sdl::WindowPtr create_window(const WindowOptions& options) {
  return sdl::WindowPtr(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
}

}  // namespace

Result<std::unique_ptr<SdlWindow>> SdlWindow::open(const WindowOptions& options,
                                                   const std::string& gl_name_file) {
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  if (options.offscreen) {
    // Events still flow (tests push them); no video subsystem is needed for a surface.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return sdl_error("SDL events");
    w->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
    if (!w->surface_) return sdl_error("offscreen surface");
    w->renderer_.reset(SDL_CreateSoftwareRenderer(w->surface_.get()));
    if (!w->renderer_) return sdl_error("software renderer");
    w->keeps_pixels_ = true;
    return w;
  }
  // Asked before this process talks to the display, so that the child has a connection of its own.
  std::string gl =
      cached_gl_name(gl_name_file, gl_name_file.empty() ? "" : display_gl_key(), probe_display_gl);
  bool software_gl = is_software_gl(gl);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return sdl_error("SDL video");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // A GL without a graphics chip draws every frame whole on a dozen threads; SDL's own
  // software renderer draws only what changed into the window's memory, which it keeps.
  if (software_gl) log::info("the display's GL (", gl, ") draws on the CPU; drawing in software");
  w->window_ = create_window(options);
  if (!w->window_) return sdl_error("window");
  if (!software_gl) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, flags));
    if (!w->renderer_)
      log::warn("no accelerated renderer (", SDL_GetError(), "); drawing in software");
  }
  if (!w->renderer_) {
    // The window's pixels are sent to the display as they are, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!w->renderer_) return sdl_error("renderer");
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0) {
    w->keeps_pixels_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Software drawing sends its pixels itself (see present), so nothing waits for the display.
    w->vsync_ = !w->keeps_pixels_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log::info("renderer ", info.name, w->vsync_ ? " with vsync" : " without vsync");
  }
  return w;
}

SdlWindow::~SdlWindow() {
  renderer_.reset();
  window_.reset();
  surface_.reset();
  SDL_QuitSubSystem(offscreen() ? SDL_INIT_EVENTS : SDL_INIT_VIDEO);
}

SDL_Surface* SdlWindow::software_surface() const {
  if (!keeps_pixels_) return nullptr;
  return window_ ? SDL_GetWindowSurface(window_.get()) : surface_.get();
}

Vec2 SdlWindow::pixel_size() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::window_to_pixels(Vec2 point) const {
  if (!window_) return point;
  int w = 1, h = 1;
  SDL_GetWindowSize(window_.get(), &w, &h);
  Vec2 pixels = pixel_size();
  return {point.x * pixels.x / static_cast<float>(w), point.y * pixels.y / static_cast<float>(h)};
}

Vec2 SdlWindow::pixels_to_window(Vec2 pixels) const {
  Vec2 scale = window_to_pixels({1, 1});
  if (scale.x <= 0 || scale.y <= 0) return pixels;
  return {pixels.x / scale.x, pixels.y / scale.y};
}

void SdlWindow::request_screenshot(std::string path) { screenshots_.push_back(std::move(path)); }

bool SdlWindow::save_png(const std::string& path) const {
  Vec2 size = pixel_size();
  // RGB without alpha: a window's alpha channel means nothing on screen.
  sdl::SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(size.x), static_cast<int>(size.y), 24, SDL_PIXELFORMAT_RGB24));
  bool ok = shot && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24,
                                         shot->pixels, shot->pitch) == 0;
  ok = ok && IMG_SavePNG(shot.get(), path.c_str()) == 0;
  if (ok) {
    log::info("screenshot ", path);
  } else {
    log::error("screenshot ", path, ": ", SDL_GetError());
  }
  return ok;
}

void SdlWindow::present(std::span<const SDL_Rect> changed) {
  ++presented_;
  for (const SDL_Rect& r : changed) presented_pixels_ += static_cast<long>(r.w) * r.h;
  for (const std::string& path : screenshots_) save_png(path);
  screenshots_.clear();
  if (window_ && keeps_pixels_) {
    // The display already shows the rest of the window.
    SDL_RenderFlush(renderer_.get());
    SDL_UpdateWindowSurfaceRects(window_.get(), changed.data(), static_cast<int>(changed.size()));
  } else {
    SDL_RenderPresent(renderer_.get());
  }
}

}  // namespace eng
