// Tour: `tavoro --tour DIR` visits every screen and dialog a player can reach and writes a
// picture of each into DIR as <name>.png. Every tap goes the way a player's does: a mouse
// press and release at the button's place in the window, put into SDL's event queue, so the
// window's input, the raycast and the button's own rules decide what it does.
//
// The steps are a table (tour.cpp): the picture's name, how the player gets there (a tap on
// a node, by itself, playing the level to its end, or letting the level clock run out),
// the node whose showing on top proves the screen is open, and the taps that leave it for
// the next step. The guide's step (Way::Guide) makes the level in play level 1 again for a
// new player's guide and, after its picture, a tap beside the guide ends it and the seeded
// level is played on. A tap waits until its button is shown, clickable and the topmost thing at
// its centre; a picture is taken kSettle after its proof holds, while it still holds.
//
// The tour starts from a fresh data folder and seeds it through the game's storage before
// the first scene loads: level 60 (the time pack, the crazy gift, the turntable and the
// challenge are open), the album found, no frozen clock left (its button offers more), a
// gift chest one star short of full, today's free spin taken and the offers marked as seen
// (so that nothing opens by itself that the tour means to tap). The level clock of the
// level after the win is cut to kRunOutSeconds to reach the fail page.
//
// The run quits after the last picture; result() is then 0, else 1 with the first step that
// was not reached named on the standard error and in the log, with the reason its last tap
// could not be made (its button hidden, or under another node). Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/backend/sdl/desktop_options.h"
#include "engine/core/world.h"

class G1_Tavoro_Game;

namespace eng {
class DesktopApp;
class Node;
}  // namespace eng

class Tour {
 public:
  static constexpr float kSettle = 1.2f;      // seconds a screen takes to slide or fade in
  static constexpr float kPairEvery = 0.15f;  // seconds between two pairs while playing
  static constexpr float kStepLimit = 30;     // seconds a step may take to be reached
  static constexpr float kPlayLimit = 180;    // the same for playing a level to its end
  static constexpr float kRunOutSeconds = 1;  // the level clock of the lost level
  static constexpr std::int32_t kLevel = 60;  // the player's level in the seeded folder

  // Checks the options for a tour and gives it its data folder: the --data-dir when it is
  // new or empty, else a new temporary folder. A player's folder is never used, as the tour
  // writes into it. An error text, else "".
  static std::string prepare(eng::DesktopOptions& options);

  // Seeds the app's store and listens to its frames; dir is made when missing. The app has
  // a window (prepare refuses --headless).
  Tour(eng::DesktopApp& app, std::filesystem::path dir);
  ~Tour();
  Tour(const Tour&) = delete;
  Tour& operator=(const Tour&) = delete;

  // The exit code of the program once the app has run and ended with app_code.
  int result(int app_code) const;

  enum class Way { Arrive, Tap, Play, RunOut, Guide };
  enum class Mode { Any, Level, Challenge };
  struct Step {
    std::string_view name;  // the picture: DIR/<name>.png
    Way way;
    std::string_view tap;            // Way::Tap: the node tapped
    std::string_view proof;          // the node shown on top while the screen is open
    std::string_view leave[2] = {};  // taps that leave the screen, in order (as tap() takes them)
    Mode mode = Mode::Any;           // the game mode the proof also needs
  };

 private:
  enum class Phase { Reach, Settle, Shot, Leave, Done };

  static void seed();
  void frame(float dt);
  void reach(const Step& step);
  // The level's controller, when the game scene is up.
  G1_Tavoro_Game* level() const;
  // Taps both tiles of a linkable pair, kPairEvery after the last tap.
  void playPair();
  bool proven(const Step& step) const;
  void shoot(const Step& step);
  void leave(const Step& step);
  void next();
  // Taps the node at the path when a player could: false while it is not there, not shown,
  // not clickable or under something else. Paths split by '|' are alternatives (a dialog
  // shows one of two buttons): the first a player could tap is.
  bool tap(std::string_view paths);
  // Why a player could not tap the node now, else "".
  std::string blocker(const eng::Node& node) const;
  void press(const eng::Node& node);
  // The same at a point of the canvas.
  void press(eng::Vec2 canvas_pos);
  // Way::Guide: level 1 in play, or the seeded level again.
  void replayAs(std::int32_t level);
  void fail(std::string why);
  std::filesystem::path picture(const Step& step) const;

  eng::DesktopApp& app_;
  std::filesystem::path dir_;
  eng::ListenerId listener_ = 0;
  std::size_t step_ = 0;
  Phase phase_ = Phase::Reach;
  bool tapped_ = false;
  std::size_t left_ = 0;  // leave taps done
  float idle_ = 0;        // seconds since the last tap or change of phase
  float spent_ = 0;       // seconds on this step
  std::string blocked_;   // why the last tap could not be made
  std::string failure_;
};
