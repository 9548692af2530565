// Template bindings of the level-play components (call once at start-up, after the UI and
// motion types):
//
//   G1_Tavoro_Game      the scene references stage, btWrap, flyStartWrap, topUI, bottomUI,
//                       topMask, hintNd, starAnima, starLab, levelLab, timeBar,
//                       btnLuckyTimeLab, stars, lineWrap, giftBtns, frozenEffect,
//                       frozenBtnPartic, hintTipEffect, upsetTipEffect, frozenMask,
//                       timeoutMask, bgs, timeBarBgs, luckyAnima (paths); itemWidth, sparing;
//                       gameConfigLocal, gameConfigLocalEn (text asset paths); handler btnCall
//   G1_Tavoro_LinkItem  its own table (G1_Tavoro_LinkItem::register_type)
#pragma once

void register_play_types();
