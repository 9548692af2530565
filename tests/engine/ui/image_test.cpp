#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/mesh.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// A 64 x 32 picture; the sprite is its right half (32 x 32) with 8-pixel borders.
Sprite test_sprite() {
  // The texture is wider than the sprite, so a mesh that ignored the region would show it: u must
  // run from 32 / 64 = 0.5 to 1, not from 0.
  auto texture = std::make_shared<Texture>();
  texture->id = 7;
  texture->path = "test/atlas";
  texture->width = 64;
  texture->height = 32;
  return {texture, {32, 0, 32, 32}, {8, 8, 8, 8}};
}

class ImageTest : public UiTest {
 protected:
  ImageTest() {
    node = box(canvas, "img", {100, 100, 200, 100});
    image = node->add_component<Image>();
    image->sprite = test_sprite();
  }
  Mesh mesh_of() {
    Mesh m;
    image->build_mesh(m, node->local_to_world(), 1);
    return m;
  }
  static float area(const Mesh& m) { return triangle_area({nullptr, "", m.vertices, m.indices}); }
  // Centroid of the covered area (triangle centroids weighted by area).
  static Vec2 centroid(const Mesh& m) {
    Vec2 sum;
    float total = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      Mesh one;
      for (int k = 0; k < 3; ++k) one.vertices.push_back(m.vertices[m.indices[i + k]]);
      one.indices = {0, 1, 2};
      float a = area(one);
      sum = sum + (one.vertices[0].pos + one.vertices[1].pos + one.vertices[2].pos) * (a / 3);
      total += a;
    }
    return total > 0 ? sum * (1 / total) : Vec2{};
  }
  Node* node;
  Image* image;
};

TEST_F(ImageTest, SimpleImageCoversItsRectangleWithTheSpritesRegion) {
  Mesh m = mesh_of();
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_FLOAT_EQ(area(m), 200 * 100);
  // The lower-left corner shows the region's lower-left: u 0.5 (right half), v 1 (bottom).
  EXPECT_EQ(m.vertices[0].pos, (Vec2{100, 100}));
  EXPECT_EQ(m.vertices[0].uv, (Vec2{0.5f, 1}));
  EXPECT_EQ(m.vertices[2].pos, (Vec2{300, 200}));
  EXPECT_EQ(m.vertices[2].uv, (Vec2{1, 0}));
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInside) {
  image->preserve_aspect = true;  // a square sprite in 200 x 100
  // The height limits the fit: a 100 x 100 square centred in a width of 200 leaves 50 on each
  // side, so x runs from 150 to 250.
  Mesh m = mesh_of();
  EXPECT_EQ(m.vertices[0].pos, (Vec2{150, 100}));
  EXPECT_EQ(m.vertices[2].pos, (Vec2{250, 200}));
}

TEST_F(ImageTest, NativeSizeIsTheSpriteSize) {
  // The size comes from the sprite's region, 32 x 32, not from the 64 x 32 texture.
  image->set_native_size();
  EXPECT_EQ(node->size(), (Vec2{32, 32}));
  image->sprite = {};
  image->set_native_size();
  EXPECT_EQ(node->size(), (Vec2{32, 32}));  // nothing to size by
}

TEST_F(ImageTest, SlicedCornersKeepTheirSize) {
  image->type = ImageType::Sliced;
  Mesh m = mesh_of();
  // Four grid lines each way give 16 vertices, numbered row by row from the lower left, and 9
  // cells of two triangles. Vertex 5 is column 1 of row 1 and vertex 10 is column 2 of row 2,
  // counted from 0.
  ASSERT_EQ(m.vertices.size(), 16u);
  EXPECT_EQ(m.indices.size(), 9u * 6);
  EXPECT_FLOAT_EQ(area(m), 200 * 100);
  // Grid lines: 8 units in from each edge, at the border's texture coordinates.
  EXPECT_EQ(m.vertices[5].pos, (Vec2{108, 108}));
  // Across, the border line lies at pixel 32 + 8 = 40 of 64. v is 1 at the bottom, so 8 pixels up
  // is 1 - 8 / 32 = 0.75.
  EXPECT_EQ(m.vertices[5].uv, (Vec2{40.0f / 64, 1 - 8.0f / 32}));
  EXPECT_EQ(m.vertices[10].pos, (Vec2{292, 192}));
  EXPECT_EQ(m.vertices[10].uv, (Vec2{56.0f / 64, 8.0f / 32}));
  // Too small for both borders: they shrink evenly.
  node->set_size({10, 100});
  m = mesh_of();
  // Borders of 8 + 8 in a width of 10 shrink by 10 / 16 to 5 each, so both inner lines meet at 100
  // + 5.
  EXPECT_FLOAT_EQ(m.vertices[1].pos.x, 105);
  EXPECT_FLOAT_EQ(m.vertices[2].pos.x, 105);
}

// Borders as wide as the picture leave no middle in it: the middle stretches the left
// border's last texel column. A rectangle narrower than both borders gets no middle column.
TEST_F(ImageTest, SlicedMiddleOfNoSizeStretchesOneTexelAndASqueezedOneIsLeftOut) {
  image->type = ImageType::Sliced;
  image->sprite.border = {16, 8, 16, 8};
  Mesh m = mesh_of();
  EXPECT_EQ(m.vertices[1].uv.x, (32.0f + 15) / 64);
  EXPECT_EQ(m.vertices[2].uv.x, (32.0f + 16) / 64);
  EXPECT_FLOAT_EQ(area(m), 200 * 100);
  node->set_size({20, 100});
  m = mesh_of();
  EXPECT_EQ(m.indices.size(), 6u * 6) << "two columns of three pieces";
  EXPECT_FLOAT_EQ(area(m), 20 * 100);
}

TEST_F(ImageTest, HorizontalFillCoversItsShareFromItsOrigin) {
  image->type = ImageType::Filled;
  struct Case {
    FillOrigin origin;
    float amount;
    float covered;  // share of the rectangle
    float centre_x;
  };
  // Half from the right covers x 200 to 300, with its centre at 250. An amount of 1.5 is clamped
  // to 1 and covers the whole width.
  for (Case c : {Case{FillOrigin::Left, 0.5f, 0.5f, 150}, Case{FillOrigin::Right, 0.5f, 0.5f, 250},
                 Case{FillOrigin::Left, 0.25f, 0.25f, 125}, Case{FillOrigin::Left, 1.5f, 1, 200}}) {
    SCOPED_TRACE(c.amount);
    image->fill_origin = c.origin;
    image->fill_amount = c.amount;
    Mesh m = mesh_of();
    EXPECT_FLOAT_EQ(area(m), c.covered * 200 * 100);
    EXPECT_FLOAT_EQ(centroid(m).x, c.centre_x);
  }
  image->fill_amount = 0;
  EXPECT_TRUE(mesh_of().indices.empty());
  // The shown part keeps its texture coordinates: the left half of the sprite.
  image->fill_origin = FillOrigin::Left;
  image->fill_amount = 0.5f;
  // The shown part ends halfway through the region's u range of 0.5 to 1, at 0.75: the sprite is
  // cut off, not squeezed.
  EXPECT_FLOAT_EQ(mesh_of().vertices[1].uv.x, 0.75f);
}

TEST_F(ImageTest, RadialFillSweepsFromItsOrigin) {
  image->type = ImageType::Filled;
  image->fill_method = FillMethod::Radial360;
  Vec2 centre{200, 150};
  struct Case {
    FillOrigin origin;
    float amount;
    bool clockwise;
    float covered;
    Vec2 side;  // sign of the covered part's centroid from the centre (0: at the centre)
  };
  for (Case c : {Case{FillOrigin::Top, 0.25f, true, 0.25f, {1, 1}},
                 Case{FillOrigin::Top, 0.25f, false, 0.25f, {-1, 1}},
                 Case{FillOrigin::Top, 0.5f, true, 0.5f, {1, 0}},
                 Case{FillOrigin::Top, 0.75f, false, 0.75f, {-1, -1}},
                 Case{FillOrigin::Top, 1, true, 1, {0, 0}},
                 Case{FillOrigin::Left, 0.25f, false, 0.25f, {-1, -1}},
                 Case{FillOrigin::Bottom, 0.5f, true, 0.5f, {-1, 0}}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.origin) << " " << c.amount
                                    << (c.clockwise ? " clockwise" : " counter-clockwise"));
    image->fill_origin = c.origin;
    image->fill_amount = c.amount;
    image->fill_clockwise = c.clockwise;
    Mesh m = mesh_of();
    Vec2 d = centroid(m) - centre;
    auto sign = [](float v) { return std::abs(v) < 0.5f ? 0.0f : v > 0 ? 1.0f : -1.0f; };
    EXPECT_NEAR(area(m), c.covered * 200 * 100, 1);
    EXPECT_EQ(sign(d.x), c.side.x);
    EXPECT_EQ(sign(d.y), c.side.y);
  }
  image->fill_amount = 0;
  EXPECT_TRUE(mesh_of().indices.empty());
}

TEST_F(ImageTest, WithoutASpriteItIsAPlainRectangle) {
  image->sprite = {};
  image->color = {1, 0, 0, 1};
  step();
  // Both triangles of the rectangle arrive in a single draw.
  ASSERT_EQ(renderer.triangles().size(), 1u);
  EXPECT_EQ(renderer.triangles()[0].texture, nullptr);
  EXPECT_EQ(renderer.triangle_count(""), 2);
  EXPECT_EQ(renderer.triangles()[0].vertices[0].color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace eng::test
