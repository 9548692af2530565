/*
 * Carries one load across frames: step() advances the loader, and once it reports ready,
 * take_roots() marks the load active and finish() runs the callback; a failure goes from step()
 * straight to finish().
 */
#include "engine/assets/scene_load.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {
namespace {
constexpr float kBuiltProgress = 0.9f;  // what is left is the activation
}

SceneLoad::SceneLoad(std::string name, std::unique_ptr<TemplateLoader> loader, long start_frame,
                     Done done)
    : name_(std::move(name)),
      loader_(std::move(loader)),
      start_frame_(start_frame),
      done_(std::move(done)) {}

float SceneLoad::progress() const {
  if (activated_) return 1;
  // The loader's 1/3, 2/3 and 1 become 0.3, 0.6 and 0.9.
  return loader_ ? loader_->progress() * kBuiltProgress : 0;
}

bool SceneLoad::step(long frame) {
  if (finished_ || frame == start_frame_) return false;
  if (loader_ && !loader_->done()) loader_->step();
  if (!loader_ || loader_->failed()) {
    error_ = loader_ ? loader_->error() : "no scene \"" + name_ + "\"";
    finish();
    return false;
  }
  return loader_->done() && allow_activation_;
}

std::vector<std::unique_ptr<Node>> SceneLoad::take_roots() {
  // failed() means finished but not activated, so this must be set before finish() runs the
  // callback.
  activated_ = true;
  return loader_->take_roots();
}

void SceneLoad::finish() {
  finished_ = true;
  if (done_) World::guard("scene load callback", nullptr, [this] { done_(*this); });
}

}  // namespace eng
