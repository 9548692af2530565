#include "src/play/play_types.h"

#include "engine/assets/text_asset.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_types.h"
#include "src/play/game.h"
#include "src/play/side_buttons.h"
#include "src/play/game_bars.h"
#include "src/play/star_counter.h"
#include "src/play/board_view.h"
#include "src/play/prop_bar.h"
#include "src/play/level_clock.h"
#include "src/play/link_item.h"

void register_play_types() {
  using Game = G1_Tavoro_Game;
  eng::register_type<Game>("G1_Tavoro_Game")
      .field("stage", &Game::stage)
      .field("btWrap", &Game::btWrap)
      .field("flyStartWrap", &Game::flyStartWrap)
      .field("topUI", &Game::topUI)
      .field("bottomUI", &Game::bottomUI)
      .field("topMask", &Game::topMask)
      .field("hintNd", &Game::hintNd)
      .field("starAnima", &Game::starAnima)
      .field("starLab", &Game::starLab)
      .field("levelLab", &Game::levelLab)
      .field("timeBar", &Game::timeBar)
      .field("btnLuckyTimeLab", &Game::btnLuckyTimeLab)
      .field("stars", &Game::stars)
      .field("itemWidth", &Game::itemWidth)
      .field("sparing", &Game::sparing)
      .field("lineWrap", &Game::lineWrap)
      .field("giftBtns", &Game::giftBtns)
      .field("frozenEffect", &Game::frozenEffect)
      .field("frozenBtnPartic", &Game::frozenBtnPartic)
      .field("hintTipEffect", &Game::hintTipEffect)
      .field("upsetTipEffect", &Game::upsetTipEffect)
      .field("frozenMask", &Game::frozenMask)
      .field("timeoutMask", &Game::timeoutMask)
      .field("bgs", &Game::bgs)
      .field("timeBarBgs", &Game::timeBarBgs)
      .field("gameConfigLocal", &Game::gameConfigLocal)
      .field("gameConfigLocalEn", &Game::gameConfigLocalEn)
      .field("luckyAnima", &Game::luckyAnima)
      .handler("btnCall", &Game::btnCall);
  G1_Tavoro_LevelClock::register_type();
  G1_Tavoro_PropBar::register_type();
  G1_Tavoro_BoardView::register_type();
  G1_Tavoro_StarCounter::register_type();
  G1_Tavoro_GameBars::register_type();
  G1_Tavoro_SideButtons::register_type();
  G1_Tavoro_LinkItem::register_type();
}
