#include "src/features/features_types.h"

#include "engine/core/registry.h"
#include "engine/motion/motion_types.h"
#include "engine/ui/ui_types.h"
#include "src/features/album_mgr.h"
#include "src/features/album_page.h"
#include "src/features/album_page_part.h"
#include "src/features/gift_box.h"

void register_features_types() {
  eng::register_type<G1_Tavoro_AlbumMgr>("G1_Tavoro_AlbumMgr")
      .field("giftAwardTxt", &G1_Tavoro_AlbumMgr::giftAwardTxt)
      .field("albumTxt", &G1_Tavoro_AlbumMgr::albumTxt);
  using Page = G1_Tavoro_AlbumPage;
  eng::register_type<Page>("G1_Tavoro_AlbumPage")
      .field("part", &Page::part)
      .field("content", &Page::content)
      .field("btnMore", &Page::btnMore)
      .field("titleLayer", &Page::titleLayer)
      .field("loadFirst", &Page::loadFirst)
      .handler("showMore", &Page::showMore)
      .handler("closePage", &Page::closePage);
  using Part = G1_Tavoro_AlbumPagePart;
  eng::register_type<Part>("G1_Tavoro_AlbumPagePart")
      .field("partBgs", &Part::partBgs)
      .field("partBg", &Part::partBg)
      .field("content", &Part::content)
      .field("albumItem", &Part::albumItem)
      .field("title", &Part::title);
  using Box = G1_Tavoro_GiftBox;
  eng::register_type<Box>("G1_Tavoro_GiftBox")
      .field("propItem", &Box::propItem)
      .field("albumItem", &Box::albumItem)
      .field("icons", &Box::icons)
      .field("giftAnima", &Box::giftAnima)
      .field("btnGet", &Box::btnGet)
      .field("btnVideo", &Box::btnVideo)
      .field("btnGet2", &Box::btnGet2)
      .field("openMask", &Box::openMask)
      .field("mask", &Box::mask)
      .handler("openClick", &Box::openClick)
      .handler("btnCall", &Box::btnCall);
}
