// Autoplay: the game plays itself through the pointer input, the way a player's taps
// arrive, so that a run of the real program covers the whole loop.
//
// Once a frame it looks at what is on the screen:
//   - a result page ("winPage", "failPage" under "Canvas"): after kPageWait it taps the
//     page's button "continue" on a win (or "home" once the level budget is spent) and
//     "restart" on a loss, so a lost level is played again and the level never moves back;
//     the tap repeats every kPageWait while the page stays (a page ignores a second leave);
//   - the gift box over a page ("giftBox" under "Canvas"): after kPageWait it taps the closed
//     chest, then the button "get", so the gift is taken without doubling;
//   - a dialog that the home screen or a level opens by itself (the turntable, the sign-in,
//     the offers, their reward panel, the new player's gift): every kPageWait it takes what
//     is free (each free button once: a free spin, the sign-in, a free card, "get" on a
//     reward) and then taps the dialog's close button, so no video is asked for; with the
//     budget spent, the home screen's dialogs are left as they are and the run quits;
//   - the home screen: after kPageWait it taps "enterGame"; with the budget spent it asks
//     the program to quit kHomeLinger later instead;
//   - the game scene, its controller ready (no mask up, the level neither won nor timed
//     out): every kTapEvery it taps both tile views of the first linkable pair. The new
//     player's guide points at that same pair and lets those taps through; a guide step on
//     anything else takes them as a tap elsewhere and ends.
// Only the top-most of these under "Canvas" is served. Nothing else is tapped, and nothing off
// the screen: a button a player cannot reach stops the run.
//
// Each screen and each pair tapped is logged as "autoplay: <what> at frame <n>" (board,
// pair, winPage, failPage, home, dialog <name>), so that a screenshot of frame n + k shows that
// moment.
//
// Testing options: a level budget, and a cap on the level clock (seconds) that makes the
// fail page reachable. A run with a budget that stays on one screen for kStuck cannot
// finish: it logs an error and quits. Main thread only.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_input.h"

class G1_Tavoro_Game;

// The tile views of the first linkable pair while the board takes taps (the level neither
// won nor timed out, no mask up); none otherwise.
std::optional<std::pair<eng::Node*, eng::Node*>> linkablePair(const G1_Tavoro_Game& game);

class Autoplay {
 public:
  static constexpr float kTapEvery = 0.4f;    // seconds between two pairs
  static constexpr float kPageWait = 1.0f;    // a page or screen settles before its button
  static constexpr float kHomeLinger = 2.0f;  // the home screen stays this long before quitting
  static constexpr float kStuck = 60.0f;      // a bounded run gives up on a screen after this

  // How a dialog that opens by itself is served: the call bound to its free buttons and to
  // its close button (a button's text, or its handler when it has no text); "" for none.
  struct DialogWay {
    std::string_view name;
    std::string_view take;
    std::string_view close;
  };
  // The way of the dialog of this name; null for any other node.
  static const DialogWay* dialogWay(std::string_view name);

  struct Settings {
    long levels = 0;                   // won levels before going home and quitting; 0: endless
    std::optional<float> level_clock;  // seconds every level's clock is held to
  };

  // Listens to the world's frames until destroyed.
  Autoplay(eng::World& world, eng::PointerInput& pointer, Settings settings);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

 private:
  enum class Screen { None, Board, WinPage, FailPage, Home, GiftBox, Dialog };

  void frame(float dt);
  // The screen shown now; page is set for a result page.
  Screen look(G1_Tavoro_Game*& game, eng::Node*& page) const;
  // Logs a new screen and restarts the wait on it.
  void enter(Screen screen, eng::Node* page);
  static std::string_view name(Screen screen);
  void onPage(eng::Node& page, bool win);
  void onGiftBox(eng::Node& box);
  void onHome();
  void onDialog(eng::Node& dialog);
  void onBoard(G1_Tavoro_Game& game);
  void holdClock(G1_Tavoro_Game& game) const;
  bool budgetSpent() const { return settings_.levels > 0 && wins_ >= settings_.levels; }
  // Taps the first clickable button on the screen under root bound to arg (see findButton);
  // false when there is none.
  bool tapButton(const eng::Node& root, std::string_view arg);
  // The first clickable button on the screen under root bound to call (see DialogWay), or null.
  eng::Node* findButton(const eng::Node& root, std::string_view call) const;
  // True when a tap on the node's centre lands on the screen: a player reaches nothing else.
  bool onScreen(const eng::Node& node) const;
  void mark(std::string_view what) const;

  eng::World& world_;
  eng::PointerInput& pointer_;
  Settings settings_;
  eng::ListenerId listener_ = 0;
  Screen screen_ = Screen::None;
  eng::Ref<eng::Node> page_;
  eng::Ref<eng::Node> lastWin_;  // a win page counts once, also when a box was over it
  float waited_ = 0;             // seconds on the current screen since its last action
  float shown_ = 0;              // seconds on the current screen
  long wins_ = 0;
  std::vector<eng::Ref<eng::Node>> taken_;  // free buttons tapped already
};
