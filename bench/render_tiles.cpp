// One frame of a level board drawn by the SDL renderer offscreen (SDL's software renderer
// on a surface, the worst case of a phone without a GPU path): 170 tiles (10 x 17), each a
// tile picture, an animal picture and a small number text, on a 720 x 1560 canvas, under a
// background and a clock bar. The frame is laid out and drawn as the game draws it: whole
// (as after a redraw), whole with every tile tinted or faded (copies that SDL modulates
// pixel by pixel), with one tile moving, when only its part of the frame is redrawn, or as
// in play: the clock bar shrinking at the top, a linked pair fading out far apart on the
// board and three stars flying faded and turning towards the top, also over a faded panel under the
// whole board (as a level draws its board: every part redrawn blends it). Textures made per frame
// are reported (a steady frame makes none) together with the allocations.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <array>
#include <string>
#include <vector>

#include "engine/assets/resource_store.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 17;
constexpr float kTile = 66;  // canvas units: ten tiles and a margin across 720

eng::Node* add_image(eng::Node* parent, const eng::Sprite& sprite, eng::Vec2 size) {
  eng::Node* n = parent->add_child("image");
  n->set_size(size);
  n->add_component<eng::Image>()->sprite = sprite;
  return n;
}

eng::Node* add_at(eng::Node* parent, const eng::Sprite& sprite, eng::Vec2 size, eng::Vec2 at) {
  eng::Node* n = add_image(parent, sprite, size);
  n->rect().anchor_min = n->rect().anchor_max = {0, 0};
  n->rect().anchored_position = at;
  return n;
}

// The board: a background, the clock bar, tiles with their picture and number, and the
// stars (hidden until they fly) under a canvas.
void build_board(eng::World& world, eng::ResourceStore& store) {
  eng::Node* canvas = world.create_root("Canvas");
  canvas->add_component<eng::Canvas>();
  add_at(canvas, store.load_sprite("G1_Tavoro/res/ui/bg_normal"), {720, 1560}, {360, 780})
      ->set_name("background");
  add_at(canvas, store.load_sprite("G1_Tavoro/res/ui/panel_inner"), {680, 1180}, {360, 760})
      ->set_name("panel");
  add_at(canvas, store.load_sprite("G1_Tavoro/res/ui/clock_bar_fill"), {500, 30}, {380, 1400})
      ->set_name("clock");
  eng::Sprite tile_bg = store.load_sprite("G1_Tavoro/res/board/tile_bg");
  for (int i = 0; i < kColumns * kRows; ++i) {
    int column = i % kColumns, row = i / kColumns;
    eng::Node* tile = add_image(canvas, tile_bg, {kTile, kTile});
    tile->rect().anchor_min = tile->rect().anchor_max = {0, 0};
    tile->rect().anchored_position = {30 + kTile * (static_cast<float>(column) + 0.5f),
                                      200 + kTile * (static_cast<float>(row) + 0.5f)};
    eng::Sprite animal = store.load_sprite("G1_Tavoro/res/album/" + std::to_string(1 + i % 32));
    add_image(tile, animal, {kTile * 0.85f, kTile * 0.85f});
    eng::Node* label = tile->add_child("label");
    label->set_size({kTile, 24});
    label->set_local_position({0, -kTile * 0.32f});
    auto* text = label->add_component<eng::Text>();
    text->text = std::to_string(1 + i % 32);
    text->font_size = 18;
  }
  eng::Sprite star = store.load_sprite("G1_Tavoro/res/board/fly_star");
  for (int i = 0; i < 3; ++i) add_at(canvas, star, {48, 48}, {0, 0})->set_name("star");
}

enum class Frame { Whole, WholeTinted, WholeFaded, OneTileMoves, Play, PlayOverFadedPanel };

// Every tile's pictures drawn with this colour.
void colour_tiles(eng::World& world, eng::Color colour) {
  for (auto& root : world.roots())
    for (auto& tile : root->children())
      if (tile->name() == "image")
        for (eng::Node* n : {tile.get(), tile->children().front().get()})
          n->get_component<eng::Image>()->color = colour;
}

// The moving parts of a frame of play, at frame `f` of a cycle.
class Play {
 public:
  explicit Play(eng::World& world) : clock_(world.find("Canvas/clock")) {
    std::vector<eng::Node*> tiles;
    for (auto& root : world.roots())
      for (auto& n : root->children()) {
        if (n->name() == "image") tiles.push_back(n.get());
        if (n->name() == "star") stars_.push_back(n.get());
      }
    pair_ = {tiles[23], tiles[146]};  // far apart on the board
  }
  void step(int f) {
    int t = f % kCycle;
    clock_->set_size({500.0f - static_cast<float>(t), 30});
    float fade = 1 - static_cast<float>(t) / kCycle;
    for (eng::Node* tile : pair_) tile->get_component<eng::Image>()->color.a = fade;
    for (std::size_t i = 0; i < stars_.size(); ++i) {
      eng::Node* star = stars_[i];
      star->rect().anchored_position = {
          200 + 100 * static_cast<float>(i) + 2 * static_cast<float>(t),
          700 + 10 * static_cast<float>(t)};
      star->get_component<eng::Image>()->color.a = fade;
      star->set_rotation(-3 * static_cast<float>(t));  // turning as they fly
    }
  }

 private:
  static constexpr int kCycle = 60;
  eng::Node* clock_;
  std::array<eng::Node*, 2> pair_{};
  std::vector<eng::Node*> stars_;
};

void BM_RenderTiles(benchmark::State& state, Frame frame) {
  auto window = eng::SdlWindow::open({720, 1560, true});
  if (!window) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  eng::Run run;  // the store, the canvas size and the fonts belong to the run
  eng::ResourceStore store(TAVORO_ASSETS_DIR);
  store.make_current();
  std::string font =
      store.file_for("fonts/DroidSansFallbackFull", eng::ResourceKind::Font).value_or("");
  eng::SdlRenderer renderer(**window, eng::FontFiles{font, {}, ""});
  eng::World world;
  world.make_current();
  eng::Canvas::set_screen_size({720, 1560});
  eng::UiSystem ui(world, &renderer);
  build_board(world, store);
  eng::Node* panel = world.find("Canvas/panel");
  panel->set_active(frame == Frame::PlayOverFadedPanel);
  panel->get_component<eng::Image>()->color.a = 0.85f;
  ui.layout();
  ui.draw();  // the first frame uploads the pictures and renders the texts
  ui.redraw();
  ui.draw();  // the second stretches in advance the pictures drawn again at their size

  if (frame == Frame::WholeTinted) colour_tiles(world, {1, 0.8f, 0.6f, 1});
  if (frame == Frame::WholeFaded) colour_tiles(world, {1, 1, 1, 0.6f});
  int textures = renderer.textures_made();
  long allocated = allocation_count();
  eng::Node* moving = world.find("Canvas/image");
  float step = 1;
  Play play(world);
  int f = 0;
  for (auto _ : state) {
    switch (frame) {
      case Frame::Whole:
      case Frame::WholeTinted:
      case Frame::WholeFaded:
        ui.redraw();
        break;
      case Frame::OneTileMoves:
        moving->set_local_position(moving->local_position() + eng::Vec2{step = -step, 0});
        break;
      case Frame::Play:
      case Frame::PlayOverFadedPanel:
        play.step(++f);
        break;
    }
    ui.layout();
    ui.draw();
  }
  auto frames = static_cast<double>(state.iterations());
  state.counters["textures_per_frame"] = (renderer.textures_made() - textures) / frames;
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocation_count() - allocated) / frames;
  state.counters["textures_total"] = renderer.textures_made();
  for (auto& root : world.roots()) root->destroy();
  world.flush_destroyed();
}
BENCHMARK_CAPTURE(BM_RenderTiles, whole, Frame::Whole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTiles, whole_tinted, Frame::WholeTinted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTiles, whole_faded, Frame::WholeFaded)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTiles, one_tile_moves, Frame::OneTileMoves)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTiles, play, Frame::Play)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTiles, play_over_faded_panel, Frame::PlayOverFadedPanel)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
