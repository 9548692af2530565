/*
 * Measures and draws one string. ink_rect() and preferred_size() both rest on measure(), which
 * asks the current renderer, or the estimate when there is none, and remembers the answer. draw()
 * does not measure; it fills the shared scratch run and hands it to the renderer.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/run.h"
#include "engine/ui/mesh.h"
#include "engine/ui/text_metrics.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {
// The font of texts that name none; each run sets its own.
struct DefaultFont {
  Font font;
};
Font& default_text_font() { return RunFields<DefaultFont>::get().font; }
}  // namespace

Text::Text() { raycast_target = false; }

void Text::set_default_font(Font font) { default_text_font() = std::move(font); }
const Font& Text::default_font() { return default_text_font(); }

const Font& Text::effective_font() const {
  return font.path.empty() && font.file.empty() ? default_text_font() : font;
}

Vec2 Text::measure(float wrap_width) const {
  // Two slots, because preferred_size() asks for both kinds in a row when wrapping and a single
  // slot would be overwritten each time.
  Measured& cache = wrap_width > 0 ? wrapped_ : one_line_;
  Renderer* renderer = UiSystem::current_renderer();
  const Font& f = effective_font();
  // The text and its settings are public fields written directly, so the inputs are compared here
  // on each call. A change of renderer also forces a new measure.
  if (cache.text == text && cache.font == f.path && cache.size == font_size &&
      cache.wrap_width == wrap_width && cache.renderer == renderer)
    return cache.result;
  cache = {text,
           f.path,
           font_size,
           wrap_width,
           renderer,
           renderer ? renderer->measure_text(text, &f, font_size, wrap_width)
                    : estimate_text_size(text, font_size, wrap_width)};
  return cache.result;
}

Rect Text::ink_rect() const {
  Rect box = node()->local_rect();
  Vec2 size = measure(wrap ? box.w : 0);
  // The limits keep the slack below from going negative. A text 80 wide in a box of 200, placed at
  // 0.5, starts 60 from the left.
  size = {std::min(size.x, box.w), std::min(size.y * line_spacing, box.h)};
  return {box.x + (box.w - size.x) * horizontal_place(alignment),
          box.y + (box.h - size.y) * vertical_place(alignment), size.x, size.y};
}

Vec2 Text::preferred_size() const {
  float width = measure(0).x;
  float height = wrap ? measure(node()->size().x).y : measure(0).y;
  return {width, height * line_spacing};
}

void Text::draw(Renderer& renderer, DrawBuffers& scratch, const Affine& m, float alpha) const {
  if (text.empty()) return;
  TextRun& run = scratch.text;
  run.color = color;
  run.color.a *= alpha;
  if (run.color.a <= 0) return;
  run.text = text;  // reuses the scratch string's memory
  run.font = &effective_font();
  run.size = font_size;
  run.align = alignment;
  run.wrap = wrap;
  run.rect = node()->local_rect();
  run.transform = m;
  run.line_spacing = line_spacing;
  run.outline = outline_color;
  run.outline.a *= alpha;
  run.outline_width = outline_width;
  renderer.draw_text(run);
}

}  // namespace eng
