// Graphic: the base of UI components that draw something in their node's rectangle
// (Image, Text). It carries the tint colour and whether the pointer can hit it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Renderer;
struct DrawBuffers;

class Graphic : public Component {
 public:
  Color color = Color::white();  // tint; alpha multiplies with the alpha groups above
  bool raycast_target = true;    // false: the pointer passes through this graphic

  // Emits this graphic: m maps its node's local space to canvas units, alpha is the
  // product of the enclosing alpha groups; scratch is a reusable buffer.
  virtual void draw(Renderer& renderer, DrawBuffers& scratch, const Affine& m,
                    float alpha) const = 0;
  // Size this graphic would like in a layout; 0 x 0 when it has none of its own.
  virtual Vec2 preferred_size() const { return {0, 0}; }
};

}  // namespace eng
