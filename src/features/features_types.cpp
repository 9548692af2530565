#include "src/features/features_types.h"

#include "engine/core/registry.h"
#include "src/features/album_mgr.h"

void register_features_types() {
  eng::register_type<G1_Tavoro_AlbumMgr>("G1_Tavoro_AlbumMgr")
      .field("giftAwardTxt", &G1_Tavoro_AlbumMgr::giftAwardTxt)
      .field("albumTxt", &G1_Tavoro_AlbumMgr::albumTxt);
}
