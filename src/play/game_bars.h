// G1_Tavoro_GameBars: the frame of the game scene around the board, on "Canvas" beside the
// game controller. It owns the top bar (level label, clock, star counter) and the bottom bar
// (the prop buttons), which slide in and out, and the backgrounds of the two modes, of which
// the scene keeps one.
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class G1_Tavoro_GameBars : public eng::Component {
 public:
  // Binds topUI, bottomUI, levelLab, bgs and timeBarBgs for templates.
  static void register_type();

  // Keeps the background and the clock bar's background of the mode, destroys the others.
  void showMode(bool challenge);
  void setLevelLab(std::string text);
  // Slides the bars in (show) or out of the screen in `time` seconds.
  void showTopUI(bool show, float time);
  // Whether the bars were last slid in.
  bool shown() const { return shown_; }
  // The middle of the room between the bars (and the banner), in the scene's local space.
  eng::Vec2 boardCentre() const;
  // The height of that room while the bars are shown.
  float boardRoom() const;

  eng::Node* topUI() const { return topUI_.get(); }
  eng::Node* bottomUI() const { return bottomUI_.get(); }
  eng::Text* levelLab() const { return levelLab_.get(); }

 private:
  // The centre of the scene's own rectangle, in its local space.
  eng::Vec2 centre() const;
  // How far the shown bars come in from the screen's edges.
  float inset() const;

  eng::Ref<eng::Node> topUI_;
  eng::Ref<eng::Node> bottomUI_;
  eng::Ref<eng::Text> levelLab_;
  std::vector<eng::Ref<eng::Node>> bgs_;         // 0: normal mode, 1: challenge
  std::vector<eng::Ref<eng::Node>> timeBarBgs_;  // the same for the clock bar
  bool shown_ = false;
};
