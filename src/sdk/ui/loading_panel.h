// CorvaneSDK_LoadingPanel: the busy overlay. It stays at least lessShowTime seconds and
// until it is asked to hide, and never longer than totleTime seconds, whatever the callers
// do. The two conditions count in finishedStemp: the end of lessShowTime and the host's
// hide request each add one, and the panel hides once it passes 1.
//
// A derived panel may type a text into txt while shown (aniText); the base panel types
// nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/motion/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class CorvaneSDK_LoadingPanel : public eng::Component {
 public:
  // Seconds per typed character.
  static constexpr float kTypingStep = 0.3f;

  eng::Ref<eng::Text> txt;
  float lessShowTime = 0;     // shortest time shown, in seconds
  eng::Ref<eng::Image> icon;  // turns by one degree every frame
  eng::Sequence sequence;     // the typing
  bool isShow = false;
  float totleTime = 5;  // longest time shown, in seconds
  float time = 0;       // seconds shown so far

  int finishedStemp() const { return _finishedStemp; }
  // Sets the count; above 1 the panel hides.
  void finishedStemp(int value);

  // Shows the panel at the overlay's centre and starts the shortest-time wait.
  void showLoading();
  // The shortest time has passed.
  void loadOver() { finishedStemp(_finishedStemp + 1); }

  // Starts (the first time: builds) the typing of aniText() into txt.
  virtual void showAni();
  // Hides the panel now.
  virtual void hideLoading();

 protected:
  void update(float dt) override;
  // What showAni types.
  virtual std::string aniText() const { return {}; }

 private:
  void build_typing(const std::string& text);

  int _finishedStemp = 0;
  std::int32_t loadOverTimer = 0;
};
