// G1_Tavoro_Game: runs one level in the game scene, on its root "Canvas".
//
// A level, tap by tap: set-up makes the level configuration, builds the board (or resumes
// the saved one), lays out the tile views and pops them in. The first tap selects a tile
// (it glows); a second tap on an equal tile asks the link rule for a path: a linked pair
// draws its green path, flies one star per path cell to the counter, fades out and the
// board is checked and saved; an equal pair that cannot link shakes. An empty board wins
// (once); a board without a linkable pair reshuffles itself 0.5 s later. Running out of
// time opens the fail page; a revive grants 90 s on the same board.
//
// The controller holds the rules and the level's state: the board, the selection, the hint
// marks, the win. How the level looks and how its time runs are its parts, the components
// beside it on "Canvas", each with its own scene references:
//   G1_Tavoro_BoardView    tile views, their motions and glows, hint marks, path lines
//   G1_Tavoro_StarCounter  the flying stars and the star counter
//   G1_Tavoro_LevelClock   the clock, its bar and low-time overlay, the idle count-down
//   G1_Tavoro_PropBar      prop buttons, idle tips, the frozen clock's look, the bombs
//   G1_Tavoro_GameBars     the top and bottom bars, the level label, the mode's backgrounds
//   G1_Tavoro_SideButtons  the lucky box and gift buttons
// A scene that lacks a part logs an error, and the level plays without what it shows.
//
// Timers and tweens are bound to the scene's objects and die with the scene. Main thread
// only.
//
// Sections: level | set-up | taps and removals | buttons and props | clock and saved level
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/core/back_key.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "src/board/board.h"
#include "src/play/archive_data.h"
#include "src/play/board_view.h"
#include "src/play/game_bars.h"
#include "src/play/level_clock.h"
#include "src/play/level_mgr.h"
#include "src/play/link_item.h"
#include "src/play/prop_bar.h"
#include "src/play/side_buttons.h"
#include "src/play/star_counter.h"

class G1_Tavoro_Game : public eng::Component {
 public:
  using ArchiveData = ::ArchiveData;

  // Binds topMask, gameConfigLocal and gameConfigLocalEn and the handler btnCall.
  static void register_type();

  // --- level ---
  Board linkConfig;                            // the board of the level
  std::int32_t xNum = 8;                       // tile columns
  std::int32_t yNum = 12;                      // tile rows
  eng::Ref<eng::Node> topMask;                 // blocks taps while shown
  eng::Ref<G1_Tavoro_LinkItem> lastclick;      // the selected tile
  bool isEnd = false;                          // the level is won
  std::vector<eng::Ref<eng::Node>> hintCache;  // the two views the hint marks

  // The clock (ticks of 1/60 s), kept by the level clock.
  std::int32_t totalTime() const { return clock_->totalTime(); }
  std::int32_t curTime() const { return clock_->curTime(); }
  std::int32_t frozenTime() const { return clock_->frozenTime(); }
  std::int32_t totalreviveTime() const { return clock_->totalreviveTime(); }
  std::int32_t heart() const { return clock_->heart(); }
  std::int32_t hintTimer() const { return clock_->hintTimer(); }

  // Centre of cell [n, m] in the stage's space.
  eng::Vec2 getPoByConfig(std::int32_t n, std::int32_t m) const;
  // The active view on an occupied cell; none when there is none.
  G1_Tavoro_LinkItem* getNdByIndex(std::int32_t n, std::int32_t m) const;

  // --- set-up ---
  // Sets up the level stored as current (also the restart).
  void initScene();
  // Tile counts per code (index 0: code 1).
  std::vector<std::int32_t> getGroup();
  // The new board, from the saved level when given; also kept as linkConfig.
  Board getRanData(const std::optional<ArchiveData>& archive);
  void restartGame();
  // After a paid revive: 90 s more on the same board.
  void reviveGame();
  // Fits the board and the bars to the screen again, after it changed size.
  void fitLayout();

  // --- taps and removals ---
  void linkItemClick(G1_Tavoro_LinkItem* linkItem);
  // Places the views on their cells and checks for a win or a dead board.
  void updateStage(bool anima);
  // The first linkable pair, or empty.
  CellList checkHasLink() const;

  // --- buttons and props ---
  // Every button of the scene; type is the button's text.
  void btnCall(const std::string& type);
  // Whether the prop may be used; at 0 the prop offer opens instead. With reduce one is taken.
  bool checkProps(const std::string& key, bool reduce);
  // Marks a linkable pair until the next removal.
  void propHintFun();
  // Shuffles the tiles left and moves the views to their new cells.
  void linkUpsetByProps();
  // Stops the clock for 25 s (refused while it is frozen already).
  void frozenPropFun();
  // Removes every tile of the first tile's picture, one flying bomb and one star each.
  void propBombFun();
  void clearHintAnima();
  void updateProp();

  // --- clock and saved level ---
  void saveArchive();
  // The saved level (none in the challenge); with clear it is deleted instead.
  std::optional<ArchiveData> getArchive(bool clear);
  // Holds the screen for 1.2 s, then calls call.
  void timeChangeCoin(const std::function<void()>& call);

 protected:
  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  // Finds the parts beside the controller (a missing one is logged and added bare) and
  // hooks the clock's moments to the rules.
  void wireParts();
  void showNewPlayerLifes();
  void initOnlineCustomData();
  // The saved level of this grid; a saved level of another grid is deleted.
  std::optional<ArchiveData> resumableArchive();
  void initStage(const std::optional<ArchiveData>& archive);
  // Scales the board into the room between the bars (the stars fly from where it is).
  void fitBoard();
  // Taps and buttons start the idle count-down again and rest the tips.
  void restartIdle();
  std::int32_t tilesLeft() const;

  // Clears the pause flag unless the level is won.
  void checkGameStart();
  void linkPair(G1_Tavoro_LinkItem* selected, G1_Tavoro_LinkItem* tapped, CellList path);
  void clearLinkNd(G1_Tavoro_LinkItem* linkItem);
  // After a removal: pause off, views placed, board checked, level saved.
  void clearCallBack();
  // With upset, shuffles the board and moves the views; with fadeAnima, pops them in.
  void linkUpset(bool fadeAnima, bool upset);
  void showUpsetMask(const std::function<void()>& finish);
  // The win sequence (once per level).
  void clearAllCall();
  void clearScene();
  void timeOut();

  // A prop button; false when the press is ignored (the hint while its marks show), and
  // then nothing else follows.
  bool propBtnCall(const std::string& type);
  // Bomb j of count reached its target.
  void bombHit(G1_Tavoro_LinkItem* target, std::int32_t j, std::int32_t count);

  eng::TextAsset gameConfigLocal;    // level rules in Chinese
  eng::TextAsset gameConfigLocalEn;  // level rules in other languages
  G1_Tavoro_LevelMgr::customDiffModel levelRule;

  eng::Ref<G1_Tavoro_BoardView> board_;
  eng::Ref<G1_Tavoro_StarCounter> stars_;
  eng::Ref<G1_Tavoro_LevelClock> clock_;
  eng::BackKey::Id backListener_ = 0;
  eng::Ref<G1_Tavoro_PropBar> props_;
  eng::Ref<G1_Tavoro_GameBars> bars_;
  eng::Ref<G1_Tavoro_SideButtons> sides_;
};
