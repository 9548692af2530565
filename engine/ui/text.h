// Text: a string drawn in its node's rectangle with a font, size, colour and alignment,
// optionally wrapped to the rectangle's width. Not a raycast target by default.
#pragma once

#include <string>

#include "engine/assets/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/renderer.h"

namespace eng {

class Text : public Graphic {
 public:
  Text();

  std::string text;    // UTF-8
  Font font;           // empty path: the default font
  int font_size = 30;  // canvas units
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;  // wrap inside the rectangle's width
  float line_spacing = 1.0f;
  // A ring of this colour and width (canvas units) around the letters, so that a light text
  // reads on a light picture; none while the width is 0.
  Color outline_color{0, 0, 0, 1};
  float outline_width = 0;

  // Font used by texts that name none (set once at start-up).
  static void set_default_font(Font font);
  static const Font& default_font();

  // The font this text draws with (its own, else the default).
  const Font& effective_font() const;
  // The part of the node's rectangle its letters take, placed there by the alignment
  // (local units; at most the rectangle).
  Rect ink_rect() const;
  // Size of the text measured by the current renderer (estimated without one): width on
  // one line, height wrapped to the rectangle's width when wrapping, times line_spacing.
  Vec2 preferred_size() const override;
  void draw(Renderer& renderer, DrawBuffers& scratch, const Affine& m, float alpha) const override;

 private:
  Vec2 measure(float wrap_width) const;

  // Last measure, so layouts asking every frame do not measure again.
  struct Measured {
    std::string text;
    std::string font;
    int size = 0;
    float wrap_width = 0;
    const Renderer* renderer = nullptr;
    Vec2 result;
  };
  mutable Measured one_line_, wrapped_;
};

}  // namespace eng
