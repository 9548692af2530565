// Template bindings of the side-feature components (call once at start-up, after the UI
// types):
//
//   G1_Tavoro_AlbumMgr   giftAwardTxt, albumTxt (text asset paths of the gift and album
//                        tables)
//   G1_Tavoro_LuckyBox   the dialog's fields; timeLab, videoTimes, btnTime, btnFree (paths),
//                        diaType (0: lucky box, 1: vault); handler btnCall
//   G1_Tavoro_Turntable  btnFree, btnVideo, btnInvite, table (paths), mask, turnNd, btns,
//                        title (alpha groups); handler btncall
//   G1_Tavoro_SignPage   the dialog's fields; dayWrap, btnVideo, btnGet (paths); handler
//                        btnCall
#pragma once

void register_features_types();
