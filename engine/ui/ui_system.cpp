/*
 * Ties the UI of a world to its frame: a listener at the end of the frame lays out the canvases
 * and then draws them, so drawing sees the finished layout. The system also registers itself as
 * the run's current one, through which texts find the renderer.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/run.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/renderer.h"

namespace eng {
UiSystem::UiSystem(World& world, Renderer* renderer)
    : world_(world), renderer_(renderer), pointer_(world) {
  make_current();
  listener_ = world_.listen(FramePhase::EndOfFrame, [this](float) {
    layout();
    draw();
  });
}

UiSystem::~UiSystem() {
  // The listener captures this, so it must be gone before the object is.
  world_.unlisten(listener_);
  RunService<UiSystem>::detach(this);
}

UiSystem& UiSystem::current() { return RunService<UiSystem>::get(); }

Renderer* UiSystem::current_renderer() {
  UiSystem* system = RunService<UiSystem>::find();
  return system ? system->renderer_ : nullptr;
}

void UiSystem::make_current() { RunService<UiSystem>::attach(this); }

void UiSystem::set_renderer(Renderer* renderer) {
  renderer_ = renderer;
  // Hands the stored size to the new renderer, which may have missed earlier set_render_size()
  // calls.
  if (renderer_) renderer_->set_render_size(render_size_);
}

void UiSystem::set_render_size(Vec2 pixels) {
  render_size_ = pixels;
  if (renderer_) renderer_->set_render_size(pixels);
}

void UiSystem::layout() {
  Canvas::collect(world_, canvases_);
  for (Canvas* canvas : canvases_) {
    canvas->fit_screen();
    LayoutGroup::rebuild(canvas->node());
  }
}

void UiSystem::draw() { drew_ = renderer_ && walker_.draw(world_, *renderer_); }

}  // namespace eng
