// CorvaneSDK_ShowToastBase: one toast, pooled by CorvaneSDK_ShowToastMgr. A show runs
// entering -> staying -> exiting and leaves the toast inactive, ready for the next message.
// Its look and timing come from the toast template.
//
// Positions are offsets from the toast's anchor point, which the template puts at the
// overlay's centre. A toast whose resting place would cover a text of the screen under it
// (of the top-most dialog, when one is open) rests as near above or below it as it covers
// none, and its whole motion moves with it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tween.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/text.h"

enum class CorvaneSDK_ToasShowType { Scale = 1, Fade = 2, MoveUp = 3, FadeAndMoveUp = 4 };

class CorvaneSDK_ShowToastBase : public eng::Component {
 public:
  CorvaneSDK_ToasShowType showType = CorvaneSDK_ToasShowType::Scale;  // entry animation
  CorvaneSDK_ToasShowType hideType = CorvaneSDK_ToasShowType::Scale;  // exit animation
  float stayTime = 1;          // seconds between the end of the entry and the start of the exit
  float range = 1;             // multiplies moveDis once, when the toast wakes up
  float speed = 1;             // turned into its reciprocal when the toast wakes up (unless 0)
  float posYPct = 0.3f;        // height above the centre, as a share of the reference height
  eng::Ref<eng::Text> txt;     // where the message goes...
  eng::Ref<eng::Text> txtPro;  // ...or here, when there is no txt
  eng::Vec2 initPos{0, 0};     // start point of the move animations
  float time = 1;              // base animation length in seconds
  float moveDis = 100;         // rise of the move animations
  eng::TweenRef tween;         // the running entry or exit
  eng::Sequence sequence;      // the stay, then the exit
  eng::Ref<eng::AlphaGroup> canvasGroup;  // added on first fade

  // Shows the message: activates the toast and runs its entry; the exit follows stayTime
  // after the entry ends.
  void showToast(const std::string& des);
  // Stops what runs and starts the exit now.
  void hideQuick();

 protected:
  // Done here rather than at start: the first show comes before the first frame.
  void awake() override;

 private:
  float duration() const { return time * speed; }
  void stop_motion();
  void stay();
  void start_exit();
  eng::Sequence entry(CorvaneSDK_ToasShowType type);
  eng::Sequence exit(CorvaneSDK_ToasShowType type);
  // Deactivates the toast, leaving it fully opaque for whatever entry comes next.
  void finish();
  // A callback that runs step on this toast while it lives.
  std::function<void()> later(void (CorvaneSDK_ShowToastBase::*step)());

  // Where the entry leaves the toast, before it moves clear of the screen's texts.
  eng::Vec2 resting_place() const;
  // How far the toast moves from its resting place to cover no text of the screen.
  eng::Vec2 clear_of_texts(eng::Vec2 rest) const;
  eng::Vec2 position() const;
  void set_position(eng::Vec2 p);
  eng::Tween move_to(eng::Vec2 to, eng::Ease ease);
  eng::Tween fade_to(float alpha);
  eng::AlphaGroup& group();

  eng::Vec2 shift_;  // this show's move clear of the screen's texts
};
