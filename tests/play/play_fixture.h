// The real game scene in a headless harness, with the game's and the SDK's process-wide
// state reset around each test, the sound table of the game, and helpers that play the
// board the way a player does: by tapping tiles.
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
#include "src/resources/stamina.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/audio_mgr.h"
#include "src/sdk/canvas_dont_destory.h"
#include "src/sdk/coin_data.h"
#include "src/sdk/event_center.h"
#include "src/sdk/global_value.h"
#include "src/sdk/mono_mgr.h"
#include "src/sdk/sdk_manager.h"
#include "src/sdk/storage_mgr.h"
#include "src/sdk/timer.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"

namespace play_test {

// Reset before the fixture's members are made, and again after they are gone.
struct FreshStatics {
  FreshStatics() { reset(); }
  ~FreshStatics() { reset(); }
  static void reset() {
    eng::tween::reset();
    CorvaneSDK_EventCenter::reset_instance();
    CorvaneSDK_StorageMgr::reset_instance();
    CorvaneSDK_MonoMgr::reset_instance();
    CorvaneSDKTimer::reset_instance();
    CorvaneSDK_AudioMgr::reset_instance();
    CorvaneSDK_CanvasDontDestory::reset_instance();
    CorvaneSDKManager::reset_statics();
    CorvaneSDK_CoinData::reset_statics();
    CorvaneSDK_GlobalValue::reset_statics();
    G1_Tavoro_Global::reset_statics();
    G1_Tavoro_i18nMgr::reset_statics();
    G1_Tavoro_AlbumMgr::reset_statics();
    G1_Tavoro_LevelMgr::reset_statics();
    G1_Tavoro_Pool::reset_statics();
    G1_Tavoro_Stamina::reset_statics();
  }
};

class PlayTest : public ::testing::Test, private FreshStatics {
 protected:
  PlayTest() {
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
    register_features_types();
    register_play_types();
    eng::Device::instance().set_language_override("ChineseSimplified");
    CorvaneSDK_AudioMgr::AudioTable sounds;
    for (const char* name : {"click", "btn", "sucConnection", "connect-fail", "little_star",
                             "board_load", "shuffle", "timer_tick", "dongjie"})
      sounds.emplace_back(name, CorvaneSDK_musInfo(false, false));
    CorvaneSDK_AudioMgr::GetInstance().Init(sounds, false, false, false);
  }

  // Opens the game scene and runs its first frame.
  G1_Tavoro_Game& openLevel() {
    h.load_scene("G1_Tavoro_Game");
    h.step();
    return game();
  }
  G1_Tavoro_Game& game() { return *h.component<G1_Tavoro_Game>("Canvas"); }

  // Runs frames of 1/60 s, noting every sound that starts.
  void run(float seconds) {
    int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) frame();
  }
  void frame() {
    h.step();
    noteSounds();
  }
  // How often a clip started since the test began.
  int played(std::string_view clip) const {
    return static_cast<int>(std::ranges::count(sounds_, clip));
  }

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

  // Number of logged lines (any level) that contain text.
  int loggedCount(std::string_view text) const {
    int count = 0;
    for (auto level : {eng::log::Level::Info, eng::log::Level::Warning, eng::log::Level::Error})
      for (const std::string& line : h.logged(level))
        if (line.find(text) != std::string::npos) ++count;
    return count;
  }
  // How often the game asked for a panel: the results' templates may be missing (logged as
  // a missing path) or need result components this test does not register (logged with
  // the template's file); either way the request shows.
  int pageAskedFor(std::string_view name) const {
    std::string page(name);
    return loggedCount("prefab/" + page + "资源路径不存在") +
           loggedCount("prefab/" + page + ".prefab");
  }
  std::string storedArchive() {
    return CorvaneSDK_StorageMgr::GetInstance().GetString(ArchiveData::kKey, "", false);
  }

  eng::testing::Harness h;

 private:
  void noteSounds() {
    for (const auto& playing : CorvaneSDK_AudioMgr::GetInstance().audioList) {
      if (playing.source && seen_.insert(playing.source->instance_id()).second)
        sounds_.push_back(playing.name);
    }
  }

  std::set<int> seen_;
  std::vector<std::string> sounds_;
};

}  // namespace play_test
