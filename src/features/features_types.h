// Template bindings of the side-feature components (call once at start-up, after the UI
// types):
//
//   G1_Tavoro_AlbumMgr   giftAwardTxt, albumTxt (text asset paths of the gift and album
//                        tables)
//   G1_Tavoro_Setting    the dialog base's fields; musicSwitch, effectSwitch, panel, btns,
//                        vibSf, vibImg, btnRepair, btnRepairTime; handlers switchClick
//                        ("0" music, "1" sound, "2" vibration), continueGame, restartGame,
//                        albumClick, showPropListDia, homeClick, repairData, close
//   G1_Tavoro_InvitePage jsonText, inviteItem (a template path), content, scroll, tipNd,
//                        totalBar2, totalBar1, totalBarLab; handlers showTip, closePage
//   G1_Tavoro_InviteItem taskDesc, proLab, bar, btnGeted, btnGet, btnInvite, awardCoinLab,
//                        taskAwardLab, bg, barBg, bgImage, braBgImage; handler btnCall
//   G1_Tavoro_LuckyBox   the dialog's fields; timeLab, videoTimes, btnTime, btnFree (paths),
//                        diaType (0: lucky box, 1: vault); handler btnCall
//   G1_Tavoro_Turntable  btnFree, btnVideo, btnInvite, table (paths), mask, turnNd, btns,
//                        title (alpha groups); handler btncall
//   G1_Tavoro_SignPage   the dialog's fields; dayWrap, btnVideo, btnGet (paths); handler
//                        btnCall
//   G1_Tavoro_AlbumPage  part (section template), content, btnMore, titleLayer, loadFirst;
//                        handlers showMore, closePage
//   G1_Tavoro_AlbumPagePart  partBgs, partBg, content, albumItem (cell template), title
//   G1_Tavoro_GiftBox    propItem, albumItem (templates), icons, giftAnima, btnGet,
//                        btnVideo, btnGet2, openMask, mask; handlers openClick, btnCall
#pragma once

void register_features_types();
