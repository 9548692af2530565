// One headless frame of a busy screen: 2,000 UI nodes (500 tiles of an image, a picture
// and a count text; a quarter of them in a grid layout) with 500 endless tweens running on
// the tiles (scale, move, turn and fade loops, every fifth tile a looping sequence), a
// press and a release of the pointer (two raycasts), the components' update, the tweens,
// and the UI layout at the end of the frame. The heap allocations per frame are reported
// as a counter.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kTiles = 500;  // 4 nodes each with the picture and the text: 2,000
constexpr float kFrame = 1.0f / 60;

// Draws nothing, so the walk itself is what is measured.
class SilentRenderer : public eng::Renderer {
 public:
  void begin_frame(eng::Vec2) override {}
  void draw_triangles(const eng::Texture*, std::span<const eng::Vertex>,
                      std::span<const int>) override {}
  void draw_text(const eng::TextRun&) override {}
  void push_clip(eng::Rect) override {}
  void pop_clip() override {}
  void end_frame() override {}
  eng::Vec2 measure_text(const std::string&, const eng::Font*, int size, float) override {
    return {static_cast<float>(size), static_cast<float>(size)};
  }
  void set_render_size(eng::Vec2) override {}
};

// Starts an endless animation on tile i, of one of five kinds.
void animate(eng::Node* tile, int i) {
  using namespace eng;
  switch (i % 5) {
    case 0:
      tween::scale(tile, 1.1f, 0.6f).ease(Ease::InOutSine).loops(-1, LoopType::Yoyo);
      break;
    case 1:
      tween::move_local_y(tile, 20, 0.8f)
          .relative()
          .ease(Ease::InOutSine)
          .loops(-1, LoopType::Yoyo);
      break;
    case 2:
      tween::rotate(tile, -360, 4).relative().ease(Ease::Linear).loops(-1);
      break;
    case 3:
      tween::fade(tile->get_component<Image>(), 0.4f, 0.5f).loops(-1, LoopType::Yoyo);
      break;
    default: {
      auto seq = tween::sequence();
      seq.append(tween::scale(tile, 0.7f, 0.2f))
          .join(tween::rotate(tile, -10, 0.05f))
          .append(tween::scale(tile, 1, 0.2f))
          .append_interval(0.8f)
          .append_callback([] {})
          .loops(-1)
          .target(tile);
    }
  }
}

struct Screen {
  eng::Run run;  // tweens and the canvas size belong to the run
  eng::World world;
  SilentRenderer renderer;
  eng::UiSystem ui;
  eng::Vec2 press_point;

  explicit Screen(bool draw) : ui(world, draw ? &renderer : nullptr) {
    world.make_current();
    ui.make_current();
    eng::Node* canvas = world.create_root("Canvas");
    canvas->add_component<eng::Canvas>();
    eng::Node* stage = canvas->add_child("stage");
    eng::Node* grid_panel = canvas->add_child("grid");
    grid_panel->set_size({700, 600});
    auto* grid = grid_panel->add_component<eng::GridLayoutGroup>();
    grid->cell_size = {50, 58};
    grid->constraint = eng::GridConstraint::FixedColumnCount;
    grid->constraint_count = 12;
    for (int i = 0; i < kTiles; ++i) {
      eng::Node* tile = (i % 4 == 0 ? grid_panel : stage)->add_child("linkItem");
      tile->set_size({100, 100});
      tile->set_local_position(
          {static_cast<float>(i % 14) * 50 - 325, static_cast<float>(i / 14) * 20 - 400});
      tile->add_component<eng::Image>();
      tile->add_child("icon")->add_component<eng::Image>();
      tile->add_child("num")->add_component<eng::Text>()->text = "x2";
      tile->add_child("streak");
      animate(tile, i);
    }
    ui.layout();
    press_point = stage->child(7)->world_position();
  }

  void frame(bool press) {
    if (press) {
      ui.pointer().press(press_point);
      ui.pointer().release(press_point);
    }
    world.step(kFrame);
  }
};

void run(benchmark::State& state, bool draw, bool press) {
  Screen s(draw);
  for (int i = 0; i < 10; ++i) s.frame(press);  // start the tweens, warm the buffers
  long before = allocation_count();
  for (auto _ : state) s.frame(press);
  state.counters["allocs/frame"] =
      static_cast<double>(allocation_count() - before) / static_cast<double>(state.iterations());
  state.counters["tweens"] = eng::tween::active_count();
}

// Update, tweens, pointer press and release, layout.
void BM_EngineFrame(benchmark::State& state) { run(state, false, true); }
BENCHMARK(BM_EngineFrame);

// The same frame with the draw walk into a renderer that draws nothing.
void BM_EngineFrameDrawn(benchmark::State& state) { run(state, true, true); }
BENCHMARK(BM_EngineFrameDrawn);

// The tweens' share: the frame without input.
void BM_EngineFrameNoInput(benchmark::State& state) { run(state, false, false); }
BENCHMARK(BM_EngineFrameNoInput);

// World::step of 500 tiles without a UI system, with as many tweens as the argument
// (0 gives the frame loop's own cost).
void BM_TweensOnly(benchmark::State& state) {
  eng::Run run;
  eng::World world;
  world.make_current();
  eng::Node* stage = world.create_root("stage");
  for (int i = 0; i < kTiles; ++i) {
    eng::Node* tile = stage->add_child("linkItem");
    tile->add_component<eng::Image>();
    if (i < state.range(0)) animate(tile, i);
  }
  for (int i = 0; i < 10; ++i) world.step(kFrame);
  long before = allocation_count();
  for (auto _ : state) world.step(kFrame);
  state.counters["allocs/frame"] =
      static_cast<double>(allocation_count() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweensOnly)->Arg(0)->Arg(kTiles);

}  // namespace

BENCHMARK_MAIN();
