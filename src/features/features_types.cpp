#include "src/features/features_types.h"

#include "engine/core/registry.h"
#include "src/features/album_mgr.h"
#include "src/features/crazy_gift.h"
#include "src/features/crazy_gift_item.h"
#include "src/features/store_page.h"
#include "src/features/time_pack_dia.h"

void register_features_types() {
  eng::register_type<G1_Tavoro_AlbumMgr>("G1_Tavoro_AlbumMgr")
      .field("giftAwardTxt", &G1_Tavoro_AlbumMgr::giftAwardTxt)
      .field("albumTxt", &G1_Tavoro_AlbumMgr::albumTxt)
      .field("crazyTxt", &G1_Tavoro_AlbumMgr::crazyTxt);

  using Store = G1_Tavoro_StorePage;
  eng::register_type<Store>("G1_Tavoro_StorePage")
      .field("storeWrap", &Store::storeWrap)
      .field("head", &Store::head)
      .field("scrollNd", &Store::scrollNd)
      .handler("btnCall", &Store::btnCall);

  using TimePack = G1_Tavoro_TimePackDia;
  register_dia_type<TimePack>("G1_Tavoro_TimePackDia")
      .field("timeLab", &TimePack::timeLab)
      .field("title", &TimePack::title)
      .field("can", &TimePack::can)
      .field("canList", &TimePack::canList)
      .field("cardList", &TimePack::cardList)
      .field("cardLabList", &TimePack::cardLabList)
      .field("timeRect", &TimePack::timeRect)
      .field("cardFinish", &TimePack::cardFinish)
      .handler("btnCall", &TimePack::btnCall)
      .handler("closePage", &TimePack::closePage);

  using Crazy = G1_Tavoro_CrazyGift;
  register_dia_type<Crazy>("G1_Tavoro_CrazyGift")
      .field("title", &Crazy::title)
      .field("content", &Crazy::content)
      .field("topMask", &Crazy::topMask)
      .handler("closePage", &Crazy::closePage);

  using Card = G1_Tavoro_CrazyGiftItem;
  eng::register_type<Card>("G1_Tavoro_CrazyGiftItem")
      .field("hint", &Card::hint)
      .field("upset", &Card::upset)
      .field("bomb", &Card::bomb)
      .field("btnLockLab", &Card::btnLockLab)
      .field("btnVideoTimes", &Card::btnVideoTimes)
      .field("btnFree", &Card::btnFree)
      .field("finish", &Card::finish)
      .handler("btnCall", &Card::btnCall);
}
