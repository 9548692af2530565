// Template bindings of the side-feature components (call once at start-up, after the UI
// types):
//
//   G1_Tavoro_AlbumMgr   giftAwardTxt, albumTxt (text asset paths of the gift and album
//                        tables)
#pragma once

void register_features_types();
