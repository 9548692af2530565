// Image: draws a sprite (or a plain coloured rectangle without one) in its node's
// rectangle, simple, 9-sliced or partly filled.
#pragma once

#include "engine/assets/texture.h"
#include "engine/ui/graphic.h"

namespace eng {

struct Mesh;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Radial360 };
// Where the fill starts: Left/Right for horizontal fills, any side for radial ones
// (horizontal fills treat Top and Bottom as Left).
enum class FillOrigin { Left, Right, Top, Bottom };

class Image : public Graphic {
 public:
  Sprite sprite;  // empty: a plain rectangle of the colour
  ImageType type = ImageType::Simple;
  FillMethod fill_method = FillMethod::Horizontal;
  FillOrigin fill_origin = FillOrigin::Left;
  float fill_amount = 1.0f;      // 0..1 of the fill (clamped when drawn)
  bool fill_clockwise = true;    // radial fills only
  bool preserve_aspect = false;  // simple and filled: fit the sprite's aspect inside the rectangle

  // Sets the node's size to the sprite's natural size (no-op without a sprite).
  void set_native_size();
  // The sprite's size; 0 x 0 without one.
  Vec2 preferred_size() const override;
  // Builds this image's triangles (local rectangle through m) into mesh, colour times alpha.
  void build_mesh(Mesh& mesh, const Affine& m, float alpha) const;
  void draw(Renderer& renderer, DrawBuffers& scratch, const Affine& m, float alpha) const override;

 private:
  Rect drawn_rect() const;
  // A quad over area with the sprite stretched over the rectangle stretch.
  void add_rect(Mesh& mesh, const Affine& m, Rect area, Rect stretch, Color c) const;
  void build_sliced(Mesh& mesh, const Affine& m, Rect r, Color c) const;
  void build_horizontal(Mesh& mesh, const Affine& m, Rect r, Color c) const;
  void build_radial(Mesh& mesh, const Affine& m, Rect r, Color c) const;
};

}  // namespace eng
