// The real game scene in a headless harness, with the sound table of the game and helpers
// that play the board the way a player does: by tapping tiles.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/motion/tweens.h"
#include "engine/services/device.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "src/board/link.h"
#include "src/board/pair_search.h"
#include "src/board/path_turns.h"
#include "src/features/album_mgr.h"
#include "src/features/features_types.h"
#include "src/play/game.h"
#include "src/play/level_mgr.h"
#include "src/play/play_types.h"
#include "src/play/pool.h"
#include "src/play/tutorial.h"
#include "src/resources/stamina.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/audio/audio_mgr.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/runtime/mono_mgr.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/coin_data.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "src/sdk/ui/sdk_ui_types.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"
#include "tests/support/game_test.h"

namespace play_test {

class PlayTest : public tavoro_test::GameTest {
 protected:
  PlayTest() {
    useGame();
    register_sdk_ui_types();
    register_features_types();
    register_play_types();
    useSounds({"click", "btn", "sucConnection", "connect-fail", "little_star", "board_load",
               "shuffle", "timer_tick", "dongjie"});
    seenGuide(true);
  }

  // Marks every step of the new player's guide as shown (or none); its overlay takes the
  // taps while a step shows.
  void seenGuide(bool seen) {
    for (auto step : {Tutorial::Step::FirstPair, Tutorial::Step::SecondPair, Tutorial::Step::Hint})
      CorvaneSDK_StorageMgr::GetInstance().SetInt(Tutorial::key(step), seen ? 1 : 0);
  }

  // Opens the game scene and runs its first frame.
  G1_Tavoro_Game& openLevel() {
    h.load_scene("G1_Tavoro_Game");
    h.step();
    return game();
  }
  G1_Tavoro_Game& game() { return *h.component<G1_Tavoro_Game>("Canvas"); }

  // Runs frames of 1/60 s.
  void run(float seconds) {
    int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) frame();
  }
  void frame() { h.step(); }

  // Taps a tile view as a player does, then runs one frame.
  void tap(G1_Tavoro_LinkItem* item) {
    ASSERT_NE(item, nullptr);
    h.pointer().tap(*item->node());
    frame();
  }
  // Taps the first linkable pair (nothing selected before); returns its path length, 0
  // when no pair links.
  int tapLinkablePair() {
    G1_Tavoro_Game& g = game();
    CellList pair = board::checkHasLink(g.linkConfig);
    if (pair.empty()) return 0;
    int cells = static_cast<int>(G1_Tavoro_Link::linkCheck(pair[1], pair[0], g.linkConfig).size());
    G1_Tavoro_LinkItem* first = g.getNdByIndex(pair[0][0], pair[0][1]);
    G1_Tavoro_LinkItem* second = g.getNdByIndex(pair[1][0], pair[1][1]);
    tap(first);
    tap(second);
    return cells;
  }
  // Starts the clock with a tap on a tile and a second one that lets it go again.
  void startClock() {
    G1_Tavoro_Game& g = game();
    CellList pair = board::checkHasLink(g.linkConfig);
    G1_Tavoro_LinkItem* tile = g.getNdByIndex(pair[0][0], pair[0][1]);
    tap(tile);
    tap(tile);
  }
  // The board's codes, -1 for empty cells.
  static std::vector<std::vector<int>> codes(const Board& link) {
    return ArchiveData::of(link, 0, 0, 0).stage;
  }

  std::string storedArchive() {
    return CorvaneSDK_StorageMgr::GetInstance().GetString(ArchiveData::kKey, "", false);
  }
};

}  // namespace play_test
