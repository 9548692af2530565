/*
 * Shows and hides the busy panel, with an optional looping typing effect. showLoading resets the
 * count and starts the shortest-time timer; the timer and the host's request each raise the count,
 * and the second one hides the panel. update enforces the longest time independently of that
 * count.
 */
#include "src/sdk/ui/loading_panel.h"

#include <vector>

#include "engine/core/node.h"
#include "engine/motion/tweens.h"
#include "src/sdk/runtime/timer.h"

namespace {

// Where each UTF-8 character of text ends, so typing never splits one.
std::vector<size_t> character_ends(const std::string& text) {
  // A byte of the form 10xxxxxx continues a character, so an end is recorded only before other
  // bytes or at the end of the text: "aé" takes 3 bytes and gives 1 and 3.
  std::vector<size_t> ends;
  for (size_t i = 1; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
  return ends;
}

}  // namespace

void CorvaneSDK_LoadingPanel::finishedStemp(int value) {
  _finishedStemp = value;
  if (_finishedStemp > 1) hideLoading();
}

void CorvaneSDK_LoadingPanel::showLoading() {
  _finishedStemp = 0;
  // A wait left from an earlier show must not cut this one short.
  CorvaneSDKTimer::removeTimer(loadOverTimer);
  eng::Ref<CorvaneSDK_LoadingPanel> self = this;
  loadOverTimer = CorvaneSDKTimer::Once(
      lessShowTime,
      [self] {
        if (self) self->loadOver();
      },
      node());
  node()->rect().anchored_position = {0, 0};
  node()->set_local_scale(1);
  node()->set_active(true);
  isShow = true;
  showAni();
}

void CorvaneSDK_LoadingPanel::showAni() {
  // A sequence that is still active, such as one paused by hideLoading, starts over with the text
  // it was built from; aniText is not asked again.
  if (sequence.is_active()) {
    sequence.restart();
    return;
  }
  std::string text = aniText();
  if (!text.empty()) build_typing(text);
}

void CorvaneSDK_LoadingPanel::hideLoading() {
  sequence.pause();
  isShow = false;
  time = 0;
  node()->set_active(false);
}

void CorvaneSDK_LoadingPanel::update(float dt) {
  if (isShow) {
    time += dt;
    // Hides even when the count never passes 1, for example when no hide request comes.
    if (time >= totleTime) hideLoading();
  }
  if (icon) icon->node()->set_rotation(icon->node()->rotation() + 1);
}

void CorvaneSDK_LoadingPanel::build_typing(const std::string& text) {
  eng::Ref<eng::Text> label = txt;
  sequence = eng::tween::sequence();
  // Each step shows a longer prefix and then waits, so three characters take 0.9 s per round, the
  // full text included.
  for (size_t end : character_ends(text))
    sequence
        .append_callback([label, typed = text.substr(0, end)] {
          if (label) label->text = typed;
        })
        .append_interval(kTypingStep);
  sequence.loops(-1).target(node());
}
