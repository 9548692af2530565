// The side features' dialog fixture: the dialog fixture with the reward and feature types,
// the SDK's timers, the shipped album table and the album switched on.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "src/features/album_mgr.h"
#include "src/features/features_types.h"
#include "src/resources/award_types.h"
#include "src/resources/resources_types.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "tests/ui/dialog_fixture.h"

namespace album_test {

using Album = G1_Tavoro_AlbumMgr;
using Ids = std::vector<std::int32_t>;

class AlbumDialogTest : public dialog_test::DialogTest {
 protected:
  AlbumDialogTest() {
    register_resources_types();
    register_award_types();
    register_features_types();
    CorvaneSDK_CanvasDontDestory::GetInstance().GetOtherInstance<CorvaneSDKTimer>().Init();
    Album::albumConfig =
        nlohmann::ordered_json::parse(*h.resources().load_text("G1_Tavoro/config/album"))
            .get<std::vector<albumItem>>();
    G1_Tavoro_Global::showAlbumSystem = true;
    useSounds({"btn", "gift_open", "bonus", "box_show", "reward"});
  }

  // The owned list: the base set followed by these pictures, as won in this order.
  void own(const Ids& won) {
    Ids owned = Album::getUnlockAlbums();
    owned.insert(owned.end(), won.begin(), won.end());
    storage().SetString(Album::kUnlockListKey, nlohmann::json(owned).dump());
  }
  // Every collectable picture owned.
  void ownAll() {
    Ids won;
    for (const albumItem& item : Album::albumConfig)
      if (item.type >= 2) won.push_back(item.id);
    own(won);
  }
  void tap(std::string_view path) { ASSERT_TRUE(h.tap(path)) << path; }
  bool shown(std::string_view path) {
    eng::Node* node = h.find(path);
    return node && node->active_in_hierarchy();
  }
};

}  // namespace album_test
