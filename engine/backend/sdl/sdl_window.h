// SdlWindow: where frames are drawn. Either a real window (portrait, resizable, high-DPI
// aware, an accelerated renderer with vsync when there is one, SDL's software renderer when
// there is none or when the GL itself draws on the CPU) or an offscreen surface drawn by
// SDL's software renderer, which needs no display (tests, screenshots).
// Threads: main thread only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/core/math.h"
#include "engine/services/result.h"

namespace eng {

struct WindowOptions {
  int width = 450;  // window size in points (offscreen: pixels)
  int height = 900;
  bool offscreen = false;
  bool vsync = true;
  std::string title = "";
};

class SdlWindow {
 public:
  // Opens the window (or the offscreen surface) and its renderer. The display's GL name is
  // kept in gl_name_file between starts (when one is given; see display_gl.h).
  static Result<std::unique_ptr<SdlWindow>> open(const WindowOptions& options,
                                                 const std::string& gl_name_file = "");
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_.get(); }
  bool offscreen() const { return !window_; }
  // True when presenting waits for the display's refresh.
  bool vsync() const { return vsync_; }
  // True when what was drawn stays in the window's pixels after presenting (software
  // drawing into memory), so that the next frame may redraw only part of them.
  bool keeps_pixels() const { return keeps_pixels_; }
  // The pixels software drawing draws into (the offscreen surface or the window's), else null.
  SDL_Surface* software_surface() const;
  // Size of the drawing area in pixels (larger than the window's on high-DPI screens).
  Vec2 pixel_size() const;
  // Window coordinates (points, as mouse events give them) to drawing pixels.
  Vec2 window_to_pixels(Vec2 point) const;
  // Drawing pixels to window coordinates (where a mouse event at that pixel says it is).
  Vec2 pixels_to_window(Vec2 pixels) const;
  // Saves the next presented frame as a PNG file (several may be asked for).
  void request_screenshot(std::string path);
  // True when the next present saves a screenshot.
  bool screenshot_due() const { return !screenshots_.empty(); }
  // Frames presented so far.
  long presented() const { return presented_; }
  // Window pixels in the rectangles presented so far.
  long presented_pixels() const { return presented_pixels_; }
  // Shows the frame drawn (saving it first when a screenshot was requested). A window that
  // keeps its pixels sends only the changed ones (window pixels) to the display.
  void present(std::span<const SDL_Rect> changed);

 private:
  SdlWindow() = default;
  // Saves the frame drawn so far as a PNG file; false (and a log line) on failure.
  bool save_png(const std::string& path) const;

  sdl::WindowPtr window_;
  sdl::SurfacePtr surface_;  // offscreen target
  sdl::RendererPtr renderer_;
  bool vsync_ = false;
  bool keeps_pixels_ = false;
  std::vector<std::string> screenshots_;  // saved by the next present
  long presented_ = 0;
  long presented_pixels_ = 0;
};

}  // namespace eng
