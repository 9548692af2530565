// G1_Tavoro_Game: runs one level in the game scene, on its root "Canvas".
//
// A level, tap by tap: set-up makes the level configuration, builds the board (or resumes
// the saved one), lays out the tile views and pops them in. The first tap selects a tile
// (it glows); a second tap on an equal tile asks the link rule for a path: a linked pair
// draws its green path, flies one star per path cell to the counter, fades out and the
// board is checked and saved; an equal pair that cannot link shakes. An empty board wins
// (once); a board without a linkable pair reshuffles itself 0.5 s later.
//
// The clock runs in ticks of 1/60 s, at most one per frame, while the global pause flag is
// clear; it waits for the first tap after a win or a fresh start. The last 20 s pulse a
// red overlay and tick each second; running out opens the fail page.
//
// Timers and tweens are bound to the scene's objects and die with the scene. Main thread
// only.
//
// Sections: scene | level | clock and stars | set-up | taps and removals | board views and
// effects | bars and buttons | props | saved level
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/motion/animator.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/board/board.h"
#include "src/play/archive_data.h"
#include "src/play/level_mgr.h"
#include "src/play/link_item.h"

class G1_Tavoro_Game : public eng::Component {
 public:
  using ArchiveData = ::ArchiveData;

  // Ticks per second of the level clock.
  static constexpr std::int32_t kTicksPerSecond = 60;
  // Below this many ticks the clock warns (20 s).
  static constexpr std::int32_t kLowTime = 1200;
  // Time a revive grants (90 s).
  static constexpr std::int32_t kReviveTime = 5400;
  // Idle ticks before the prop tips (5 s).
  static constexpr std::int32_t kIdleTicks = 300;

  // --- scene ---
  eng::Ref<eng::Node> stage;         // parent of the tile views; scaled to fit the screen
  eng::Ref<eng::Node> btWrap;        // hint glows, placed like the stage
  Board linkConfig;                  // the board of the level
  eng::Ref<eng::Node> flyStartWrap;  // flying stars, placed like the stage
  eng::Ref<eng::Node> topUI;         // level label, clock, star counter
  eng::Ref<eng::Node> bottomUI;      // prop buttons under "props"
  eng::Ref<eng::Node> topMask;       // blocks taps while shown
  eng::Ref<eng::AlphaGroup> hintNd;  // the hint button; "cover" while a hint shows
  eng::Ref<eng::Animator> starAnima;
  eng::Ref<eng::Text> starLab;
  eng::Ref<eng::Text> levelLab;
  eng::Ref<eng::Image> timeBar;  // filled with remaining / total time
  eng::Ref<eng::Text> btnLuckyTimeLab;

  // --- level ---
  std::int32_t xNum = 8;   // tile columns
  std::int32_t yNum = 12;  // tile rows

  // --- clock and stars (ticks) ---
  std::int32_t totalTime = 100;
  std::int32_t curTime = 0;
  std::int32_t frozenTime = 0;

  std::vector<eng::Ref<eng::Node>> stars;  // element 0: where flying stars land
  std::int32_t itemWidth = 100;
  std::int32_t sparing = 0;                   // gap between tiles
  eng::Ref<eng::Node> lineWrap;               // path lines, in the stage's space
  std::vector<eng::Ref<eng::Node>> giftBtns;  // 0: lucky box, 2: crazy gift
  std::vector<eng::Ref<eng::AlphaGroup>> frozenEffect;
  eng::Ref<eng::Node> frozenBtnPartic;
  eng::Ref<eng::Animator> hintTipEffect;
  eng::Ref<eng::Node> upsetTipEffect;
  eng::Ref<eng::AlphaGroup> frozenMask;
  eng::Ref<eng::AlphaGroup> timeoutMask;
  std::vector<eng::Ref<eng::Node>> bgs;         // 0: normal mode, 1: challenge
  std::vector<eng::Ref<eng::Node>> timeBarBgs;  // the same for the clock bar
  eng::TextAsset gameConfigLocal;               // level rules in Chinese
  eng::TextAsset gameConfigLocalEn;             // level rules in other languages
  eng::Ref<G1_Tavoro_LinkItem> lastclick;       // the selected tile
  eng::Ref<eng::Animator> luckyAnima;
  bool luckyAnimaShow = false;
  G1_Tavoro_LevelMgr::customDiffModel levelRule;
  std::int32_t totalreviveTime = 0;
  bool isEnd = false;  // the level is won
  std::vector<eng::Ref<eng::Node>> hintCache;
  std::int32_t propRamTipIndex = 0;
  std::int32_t heart = 0;  // ticks processed
  float dt = 0;            // seconds since the scene started
  std::int32_t hintTimer = -1;

  // --- set-up ---
  // Loads the level rules into levelRule.
  void initOnlineCustomData();
  // Sets up the level stored as current (also the restart).
  void initScene();
  // Tile counts per code (index 0: code 1).
  std::vector<std::int32_t> getGroup();
  // The new board, from the saved level when given; also kept as linkConfig.
  Board getRanData(const std::optional<ArchiveData>& archive);
  void restartGame();
  // After a paid revive: 90 s more on the same board.
  void reviveGame();

  // --- taps and removals ---
  void linkItemClick(G1_Tavoro_LinkItem* linkItem);
  // Clears the pause flag unless the level is won.
  void checkGameStart();
  void clearLinkNd(G1_Tavoro_LinkItem* linkItem);
  // After a removal: pause off, views placed, board checked, level saved.
  void clearCallBack();
  // Places the views on their cells and checks for a win or a dead board.
  void updateStage(bool anima);
  // With upset, shuffles the board and moves the views; with fadeAnima, pops them in.
  void linkUpset(bool fadeAnima, bool upset);
  void showUpsetMask(const std::function<void()>& finish);
  // The win sequence (once per level).
  void clearAllCall();
  // The first linkable pair, or empty.
  CellList checkHasLink() const;

  // --- board views and effects ---
  // Centre of cell [n, m] in the stage's space.
  eng::Vec2 getPoByConfig(std::int32_t n, std::int32_t m) const;
  // The active view on an occupied cell; none when there is none.
  G1_Tavoro_LinkItem* getNdByIndex(std::int32_t n, std::int32_t m) const;
  void drawPathLine(const CellList& path, const CellList& turn);
  void drawLineOnTowPoint(const Pos& A, const Pos& B);
  void flyStar(const CellList& arr);
  void flyStarItem(eng::Node* star, std::int32_t num, std::int32_t total, bool isSu);
  eng::Node* getCurStarNd() const;
  void setStreak(G1_Tavoro_LinkItem* goal, bool show);
  void playFadeAnima();

  // --- bars and buttons ---
  void showTopUI(bool show, float time);
  // Every button of the scene; type is the button's text.
  void btnCall(const std::string& type);
  void updateLuckyBox();
  void updateGiftBtn();
  void updatePro();

  // --- props ---
  // A prop button ("prop_hint", "prop_upset", "prop_frozen", "prop_bomb"); false when the
  // press is ignored (the hint while its marks show), and then nothing else follows.
  bool propBtnCall(const std::string& type);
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
  void updateProp();
  void doPropTip(bool clear);
  void clearHintAnima();
  void showFrozenEffect(bool show);
  void showFrozenBtnEffect(bool show);

  // --- saved level ---
  void saveArchive();
  // The saved level (none in the challenge); with clear it is deleted instead.
  std::optional<ArchiveData> getArchive(bool clear);
  void showTimeoutMask(bool show);
  // Holds the screen for 1.2 s, then calls call.
  void timeChangeCoin(const std::function<void()>& call);

 protected:
  void start() override;
  void update(float frameTime) override;

 private:
  void showNewPlayerLifes();
  // One tick of the clock.
  void tickClock();
  void timeOut();
  // The saved level of this grid; a saved level of another grid is deleted.
  std::optional<ArchiveData> resumableArchive();
  void initStage(const std::optional<ArchiveData>& archive);
  void placeViews();
  void fitStage();
  void clearScene();
  void shake(eng::Node* view);
  // Runs the particles and the "animation" clip of an effect from the pool.
  static void playEffectNode(eng::Node* effect);
  // The centre of the game's own rectangle, in its local space.
  eng::Vec2 centre() const;
  // A point of the stage's space in the space of another layer.
  eng::Vec2 stageToLayer(eng::Vec2 point, const eng::Node& layer) const;
  std::vector<G1_Tavoro_LinkItem*> views() const;
  // Props: the looping marks of a hinted view, the views' moves after the shuffle prop, one
  // bomb's flight from its button to target j of count and its explosion there.
  void markHint(eng::Node* view);
  void propUpsetAnima();
  void flyBomb(G1_Tavoro_LinkItem* target, std::int32_t j, std::int32_t count);
  void explodeBomb(G1_Tavoro_LinkItem* target, std::int32_t j, std::int32_t count);

  // Stars on their way to the counter: they are earned already, so a saved level counts them.
  std::int32_t starsInFlight = 0;
};
