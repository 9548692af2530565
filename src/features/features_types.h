// Template bindings of the side-feature components (call once at start-up, after the UI
// types):
//
//   G1_Tavoro_AlbumMgr   giftAwardTxt, albumTxt (text asset paths of the gift and album
//                        tables)
//   G1_Tavoro_AlbumPage  part (section template), content, btnMore, titleLayer, loadFirst;
//                        handlers showMore, closePage
//   G1_Tavoro_AlbumPagePart  partBgs, partBg, content, albumItem (cell template), title
//   G1_Tavoro_GiftBox    propItem, albumItem (templates), icons, giftAnima, btnGet,
//                        btnVideo, btnGet2, openMask, mask; handlers openClick, btnCall
#pragma once

void register_features_types();
