// Components the templates under data/ use: a screen with references, resources and a
// button handler, and a probe holding one reference.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"

namespace eng::test {

inline const char* const kDataDir = TAVORO_SOURCE_DIR "/tests/engine/assets/data";

class Screen : public Component {
 public:
  Ref<Text> title;
  Ref<Node> list;
  TextAsset rules;
  Sprite icon;
  std::vector<std::string> calls;  // btnCall arguments, in order
  bool bound_at_awake = false;     // every field was set when awake ran
  static inline int awakes = 0;

  void btnCall(const std::string& type) { calls.push_back(type); }

 protected:
  void awake() override {
    ++awakes;
    bound_at_awake = title && list && !rules.text.empty() && icon;
  }
};

class Probe : public Component {
 public:
  Ref<Text> label;
};

inline void register_test_types() {
  register_type<Screen>("Screen")
      .field("title", &Screen::title)
      .field("list", &Screen::list)
      .field("rules", &Screen::rules)
      .field("icon", &Screen::icon)
      .handler("btnCall", &Screen::btnCall);
  register_type<Probe>("Probe").field("label", &Probe::label);
  Screen::awakes = 0;
}

}  // namespace eng::test
