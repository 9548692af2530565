#include "src/features/features_types.h"

#include "engine/core/registry.h"
#include "src/features/album_mgr.h"
#include "src/features/lucky_box.h"
#include "src/features/sign_page.h"
#include "src/features/turntable.h"

void register_features_types() {
  eng::register_type<G1_Tavoro_AlbumMgr>("G1_Tavoro_AlbumMgr")
      .field("giftAwardTxt", &G1_Tavoro_AlbumMgr::giftAwardTxt)
      .field("albumTxt", &G1_Tavoro_AlbumMgr::albumTxt);
  using LuckyBox = G1_Tavoro_LuckyBox;
  register_dia_type<LuckyBox>("G1_Tavoro_LuckyBox")
      .field("timeLab", &LuckyBox::timeLab)
      .field("videoTimes", &LuckyBox::videoTimes)
      .field("btnTime", &LuckyBox::btnTime)
      .field("btnFree", &LuckyBox::btnFree)
      .field("diaType", &LuckyBox::diaType)
      .handler("btnCall", &LuckyBox::btnCall);
  using Turntable = G1_Tavoro_Turntable;
  eng::register_type<Turntable>("G1_Tavoro_Turntable")
      .field("btnFree", &Turntable::btnFree)
      .field("btnVideo", &Turntable::btnVideo)
      .field("btnInvite", &Turntable::btnInvite)
      .field("table", &Turntable::table)
      .field("mask", &Turntable::mask)
      .field("turnNd", &Turntable::turnNd)
      .field("btns", &Turntable::btns)
      .field("title", &Turntable::title)
      .handler("btncall", &Turntable::btncall);
  using SignPage = G1_Tavoro_SignPage;
  register_dia_type<SignPage>("G1_Tavoro_SignPage")
      .field("dayWrap", &SignPage::dayWrap)
      .field("btnVideo", &SignPage::btnVideo)
      .field("btnGet", &SignPage::btnGet)
      .handler("btnCall", &SignPage::btnCall);
}
