// G1_Tavoro_BoardView: the tiles of the level on screen, on the game scene's "Canvas" beside
// the game controller. It owns the stage (the parent of the tile views and their removal
// sparkles, scaled to fit between the bars), the hint-glow layer placed like it, the layer of
// the path lines inside it, and the tile metrics. It lays out the views from the pool, moves
// them to their cells, pops them in, fades removed tiles out, and draws the selection glow,
// the hint marks and the path of a link.
//
// The board is the controller's: a call that needs it takes it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "src/board/board.h"
#include "src/play/link_item.h"

class G1_Tavoro_BoardView : public eng::Component {
 public:
  using TapHandler = std::function<void(G1_Tavoro_LinkItem*)>;

  // Binds stage, btWrap, lineWrap, itemWidth and sparing for templates.
  static void register_type();

  // --- layout ---
  // Puts a view from the pool on every occupied cell of a new board, tapped through onTap.
  void initStage(const Board& link, const TapHandler& onTap);
  // Scales the stage (and the hint layer) to fit a room `room` high around centre, within
  // the screen's width, and places it there.
  void fitStage(eng::Vec2 centre, float room, bool challenge);
  // Centre of cell [n, m] in the stage's space.
  eng::Vec2 getPoByConfig(std::int32_t n, std::int32_t m) const;
  // The same in the world.
  eng::Vec2 cellToWorld(const Pos& cell) const;
  // The active tile views, in the order of the stage's children.
  std::vector<G1_Tavoro_LinkItem*> views() const;
  // The active view on an occupied cell; none when there is none.
  G1_Tavoro_LinkItem* getNdByIndex(const Board& link, std::int32_t n, std::int32_t m) const;

  // --- motion ---
  // Moves every view to the cell of its tile in `seconds` (0: at once); true when one of
  // them had more than 10 units to go.
  bool moveViews(const Board& link, float seconds);
  // Pops the views of the tiles in, one after another, and plays "board_load".
  void playFadeAnima(const Board& link);
  // A removed tile: its sparkle, then its view fades out and goes back to the pool.
  void removeView(G1_Tavoro_LinkItem* item);
  // Hides the views still on the board and every glow and hint (the level is over).
  void clearScene(const Board& link);

  // --- marks ---
  // The frame of the selected tile, which lifts the tile a little (it pops in, glows twice,
  // then rests); nothing for none.
  void setStreak(G1_Tavoro_LinkItem* goal, bool show);
  // An equal pair that does not link shakes.
  void shake(eng::Node* view);
  // A hinted view pulses and glows until clearHintMarks.
  void markHint(eng::Node* view);
  void clearHintMarks(const std::vector<eng::Ref<eng::Node>>& marked);
  // The green line of a path: first cell, turns, last cell.
  void drawPathLine(const CellList& path, const CellList& turn);
  void drawLineOnTowPoint(const Pos& A, const Pos& B);

  eng::Node* stage() const { return stage_.get(); }
  eng::Node* btWrap() const { return btWrap_.get(); }
  eng::Node* lineWrap() const { return lineWrap_.get(); }
  // Tile width plus the gap between tiles.
  float pitch() const { return static_cast<float>(itemWidth_ + sparing_); }

 private:
  // The id of the motion that lifts a selected view or lowers it again.
  static std::string liftId(const eng::Node& view);

  eng::Ref<eng::Node> stage_;
  eng::Ref<eng::Node> btWrap_;    // hint glows, placed like the stage
  eng::Ref<eng::Node> lineWrap_;  // path lines, in the stage's space
  std::int32_t itemWidth_ = 100;
  std::int32_t sparing_ = 0;  // gap between tiles

  std::int32_t xNum_ = 8;   // tile columns of the board laid out
  std::int32_t yNum_ = 12;  // tile rows
};
