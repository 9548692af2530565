/*
 * Boots the engine's services for one run and takes them down again: the constructor makes them
 * current, adds the polling listeners and registers component types, and the destructor clears the
 * scene first.
 */
#include "engine/runtime/runtime.h"

#include "engine/audio/audio_types.h"
#include "engine/motion/motion_types.h"
#include "engine/services/web.h"
#include "engine/ui/ui_types.h"

namespace eng {

// Members are built in the header's order, so world_ and store_ exist before ui_ and scenes_ take
// them.
Runtime::Runtime(std::string assets_dir)
    : store_(std::move(assets_dir)), ui_(world_), scenes_(world_, store_) {
  store_.make_current();
  world_.make_current();
  mixer_.make_current();
  ui_.make_current();
  scenes_.make_current();
  pumps_.push_back(world_.listen(FramePhase::EarlyUpdate, [this](float) { store_.poll(); }));
  pumps_.push_back(world_.listen(FramePhase::EarlyUpdate, [](float) { Web::instance().poll(); }));
  register_engine_types();
}

Runtime::~Runtime() {
  clear_scene();
  for (ListenerId id : pumps_) world_.unlisten(id);
  ui_.set_renderer(nullptr);
}

void Runtime::clear_scene() {
  for (auto& root : world_.roots()) root->destroy();
  world_.flush_destroyed();
}

void register_engine_types() {
  register_ui_types();
  register_audio_types();
  register_motion_types();
}

}  // namespace eng
