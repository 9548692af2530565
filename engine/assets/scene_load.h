// Scene load: the handle on a scene being loaded over frames by the scene manager.
// The file is read, the tree built and the fields bound one step a frame (progress up
// to 0.9); the scene then becomes active on the first frame its activation is allowed
// (progress 1).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/template_loader.h"

namespace eng {

class SceneLoad {
 public:
  using Done = std::function<void(SceneLoad&)>;

  SceneLoad(std::string name, std::unique_ptr<TemplateLoader> loader, long start_frame, Done done);

  // Name of the scene being loaded.
  const std::string& scene_name() const { return name_; }
  // 0 at the start, 0.9 once built and waiting for activation, 1 once active.
  float progress() const;
  // True once the scene is active or the load failed.
  bool is_done() const { return finished_; }
  // True when the load failed (the scene manager logs the reason).
  bool failed() const { return finished_ && !activated_; }
  // Why the load failed; empty while it has not.
  const std::string& error() const { return error_; }
  // Whether the built scene may become active (true unless switched off).
  bool allow_activation() const { return allow_activation_; }
  // Holds the built scene back (false) or lets it become active (true).
  void set_allow_activation(bool allow) { allow_activation_ = allow; }

 private:
  friend class SceneManager;

  // Runs one build step unless the load started this frame (a failure ends the load);
  // true when the scene is built and allowed to become active.
  bool step(long frame);
  // Hands over the built roots for activation.
  std::vector<std::unique_ptr<Node>> take_roots();
  // Ends the load and calls back.
  void finish();

  std::string name_;
  std::unique_ptr<TemplateLoader> loader_;  // null when the scene was not found
  long start_frame_;
  Done done_;
  std::string error_;
  bool allow_activation_ = true;
  bool activated_ = false;
  bool finished_ = false;
};

}  // namespace eng
