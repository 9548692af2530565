// The UI's per-frame work on a screen like the level screen: a 14 x 12 board of tiles
// (image, picture, text) in a grid layout, a masked scroll list of 50 rows in a vertical
// layout, and a top bar. Measured: layout + draw walk with a renderer that only counts
// (the walker's own cost), drawn every frame or unchanged and so only compared with the
// last frame drawn, and one raycast. The heap allocations per frame are reported as
// a counter; a steady frame should make none.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raycast.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout_group.h"

namespace {

// Counts what it is given and draws nothing.
class CountingRenderer : public eng::Renderer {
 public:
  long triangles = 0;
  void begin_frame(eng::Vec2) override {}
  void draw_triangles(const eng::Texture*, std::span<const eng::Vertex>,
                      std::span<const int> indices) override {
    triangles += static_cast<long>(indices.size() / 3);
  }
  void draw_text(const eng::TextRun&) override {}
  void push_clip(eng::Rect) override {}
  void pop_clip() override {}
  void end_frame() override {}
  eng::Vec2 measure_text(const std::string&, const eng::Font*, int size, float) override {
    return {static_cast<float>(size), static_cast<float>(size)};
  }
  void set_render_size(eng::Vec2) override {}
};

struct Screen {
  eng::Run run;  // the canvas size and the fonts belong to the run
  eng::World world;
  CountingRenderer renderer;
  eng::UiSystem ui{world, &renderer};
  eng::Node* board = nullptr;

  Screen() {
    world.make_current();
    eng::Node* canvas = world.create_root("Canvas");
    canvas->add_component<eng::Canvas>();
    eng::Node* bar = canvas->add_child("bar");
    bar->add_component<eng::Image>();
    bar->add_child("coins")->add_component<eng::Text>()->text = "12345";

    board = canvas->add_child("board");
    board->set_size({700, 820});
    auto* grid = board->add_component<eng::GridLayoutGroup>();
    grid->cell_size = {50, 58};
    grid->constraint = eng::GridConstraint::FixedColumnCount;
    grid->constraint_count = 12;
    for (int i = 0; i < 14 * 12; ++i) {
      eng::Node* tile = board->add_child("tile");
      tile->add_component<eng::Image>();
      tile->add_child("picture")->add_component<eng::Image>()->type = eng::ImageType::Sliced;
      tile->add_child("count")->add_component<eng::Text>()->text = "x2";
    }

    eng::Node* view = canvas->add_child("list");
    view->set_size({600, 400});
    view->add_component<eng::Image>();
    view->add_component<eng::Mask>();
    eng::Node* content = view->add_child("content");
    content->add_component<eng::VerticalLayoutGroup>()->spacing = 4;
    view->add_component<eng::ScrollView>()->content = content;
    for (int i = 0; i < 50; ++i) {
      eng::Node* row = content->add_child("row");
      row->set_size({600, 80});
      row->add_component<eng::Image>()->type = eng::ImageType::Filled;
      row->add_child("label")->add_component<eng::Text>()->text = "Reward row";
    }
  }
};

// A screen that changes every frame when changed is true (a redraw stands for the change).
void layout_and_draw(benchmark::State& state, bool changed) {
  Screen s;
  s.ui.layout();
  s.ui.draw();  // warm the buffers
  s.ui.redraw();
  s.ui.draw();
  long before = allocation_count();
  for (auto _ : state) {
    s.ui.layout();
    if (changed) s.ui.redraw();
    s.ui.draw();
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocation_count() - before) / static_cast<double>(state.iterations());
  state.counters["triangles/frame"] =
      static_cast<double>(s.renderer.triangles) / static_cast<double>(state.iterations() + 1);
}

void BM_UiLayoutAndDraw(benchmark::State& state) { layout_and_draw(state, true); }
BENCHMARK(BM_UiLayoutAndDraw);

void BM_UiLayoutUnchanged(benchmark::State& state) { layout_and_draw(state, false); }
BENCHMARK(BM_UiLayoutUnchanged);

void BM_UiRaycast(benchmark::State& state) {
  Screen s;
  s.ui.layout();
  eng::Vec2 point = s.board->child(100)->world_position();
  for (auto _ : state) benchmark::DoNotOptimize(eng::raycast(s.world, point));
}
BENCHMARK(BM_UiRaycast);

}  // namespace

BENCHMARK_MAIN();
