/*
 * Gathers the register_type calls of nine play classes in one function, so that start-up needs a
 * single call; another play class bound by templates needs its line in this list.
 */
#include "src/play/play_types.h"

#include "src/play/board_view.h"
#include "src/play/game.h"
#include "src/play/game_bars.h"
#include "src/play/level_clock.h"
#include "src/play/link_item.h"
#include "src/play/prop_bar.h"
#include "src/play/side_buttons.h"
#include "src/play/star_counter.h"
#include "src/play/tutorial.h"

void register_play_types() {
  G1_Tavoro_Game::register_type();
  G1_Tavoro_BoardView::register_type();
  G1_Tavoro_StarCounter::register_type();
  G1_Tavoro_LevelClock::register_type();
  G1_Tavoro_PropBar::register_type();
  G1_Tavoro_GameBars::register_type();
  G1_Tavoro_SideButtons::register_type();
  G1_Tavoro_LinkItem::register_type();
  Tutorial::register_type();
}
