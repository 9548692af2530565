/*
 * Registers the feature components with the engine, tying a type name, field names and handler
 * names to C++ member pointers. Each type is one chained expression: register_type() or
 * register_dia_type() starts it, and field() and handler() calls extend it. The strings stand
 * apart from the C++ names, so renaming a member leaves its string as it was, and the compiler
 * does not notice when the two no longer match. Members that code fills in at run time, such as
 * the album page's total, are not listed.
 */
#include "src/features/features_types.h"

#include "engine/core/registry.h"
#include "engine/motion/motion_types.h"
#include "engine/ui/ui_types.h"
#include "src/features/album_mgr.h"
#include "src/features/album_page.h"
#include "src/features/album_page_part.h"
#include "src/features/crazy_gift.h"
#include "src/features/crazy_gift_item.h"
#include "src/features/gift_box.h"
#include "src/features/invite_item.h"
#include "src/features/invite_page.h"
#include "src/features/lucky_box.h"
#include "src/features/setting.h"
#include "src/features/sign_page.h"
#include "src/features/store_page.h"
#include "src/features/time_pack_dia.h"
#include "src/features/turntable.h"

// The aliases are local and merely shorten the member pointers. The registered name is the full
// string, so an alias can be changed without touching it.
void register_features_types() {
  // Three fields and no handler. albumConfig, which the album page reads as a static member, is
  // not registered.
  eng::register_type<G1_Tavoro_AlbumMgr>("G1_Tavoro_AlbumMgr")
      .field("giftAwardTxt", &G1_Tavoro_AlbumMgr::giftAwardTxt)
      .field("albumTxt", &G1_Tavoro_AlbumMgr::albumTxt)
      .field("crazyTxt", &G1_Tavoro_AlbumMgr::crazyTxt);

  using Setting = G1_Tavoro_Setting;
  // The static_cast on switchClick selects the form that takes a const std::string&. The address
  // of an overloaded name has no single type of its own, so the cast has to stay in step with that
  // signature.
  register_dia_type<Setting>("G1_Tavoro_Setting")
      .field("musicSwitch", &Setting::musicSwitch)
      .field("effectSwitch", &Setting::effectSwitch)
      .field("panel", &Setting::panel)
      .field("btns", &Setting::btns)
      .field("vibSf", &Setting::vibSf)
      .field("vibImg", &Setting::vibImg)
      .field("btnRepair", &Setting::btnRepair)
      .field("btnRepairTime", &Setting::btnRepairTime)
      .handler("switchClick",
               static_cast<void (Setting::*)(const std::string&)>(&Setting::switchClick))
      .handler("continueGame", &Setting::continueGame)
      .handler("restartGame", &Setting::restartGame)
      .handler("albumClick", &Setting::albumClick)
      .handler("showPropListDia", &Setting::showPropListDia)
      .handler("homeClick", &Setting::homeClick)
      .handler("repairData", &Setting::repairData)
      .handler("close", &Setting::close);

  using Page = G1_Tavoro_InvitePage;
  // Page stands for the invite page here; the album page has the alias AlbumPage further down.
  // showTip is cast to its string form in the same way as switchClick above.
  eng::register_type<Page>("G1_Tavoro_InvitePage")
      .field("jsonText", &Page::jsonText)
      .field("inviteItem", &Page::inviteItem)
      .field("content", &Page::content)
      .field("scroll", &Page::scroll)
      .field("tipNd", &Page::tipNd)
      .field("totalBar2", &Page::totalBar2)
      .field("totalBar1", &Page::totalBar1)
      .field("totalBarLab", &Page::totalBarLab)
      .handler("showTip", static_cast<void (Page::*)(const std::string&)>(&Page::showTip))
      .handler("closePage", &Page::closePage);
  using Item = G1_Tavoro_InviteItem;
  // bg, barBg, bgImage and braBgImage are four separate members with similar names. Two pointers
  // of the same type swapped between them would still compile and bind the wrong members.
  eng::register_type<Item>("G1_Tavoro_InviteItem")
      .field("taskDesc", &Item::taskDesc)
      .field("proLab", &Item::proLab)
      .field("bar", &Item::bar)
      .field("btnGeted", &Item::btnGeted)
      .field("btnGet", &Item::btnGet)
      .field("btnInvite", &Item::btnInvite)
      .field("awardCoinLab", &Item::awardCoinLab)
      .field("taskAwardLab", &Item::taskAwardLab)
      .field("bg", &Item::bg)
      .field("barBg", &Item::barBg)
      .field("bgImage", &Item::bgImage)
      .field("braBgImage", &Item::braBgImage)
      .handler("btnCall", &Item::btnCall);
  using LuckyBox = G1_Tavoro_LuckyBox;
  // The string "btnFree" is used here, for the turntable and for the crazy-gift card. In each
  // chain it is bound to that class's own member.
  register_dia_type<LuckyBox>("G1_Tavoro_LuckyBox")
      .field("timeLab", &LuckyBox::timeLab)
      .field("videoTimes", &LuckyBox::videoTimes)
      .field("btnTime", &LuckyBox::btnTime)
      .field("btnFree", &LuckyBox::btnFree)
      .field("diaType", &LuckyBox::diaType)
      .handler("btnCall", &LuckyBox::btnCall);
  using Turntable = G1_Tavoro_Turntable;
  // The handler is spelled btncall with a small c, in the string and in the member, unlike btnCall
  // in the types around it. Mind this when copying a line from one of them.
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
  // nextCardFun() is not a handler: it takes the node of the card just paid and is meant to be
  // called from code, through the card's nextFun. closeAct belongs to the dialog base and is
  // likewise set from code.
  register_dia_type<Crazy>("G1_Tavoro_CrazyGift")
      .field("title", &Crazy::title)
      .field("content", &Crazy::content)
      .field("topMask", &Crazy::topMask)
      .handler("closePage", &Crazy::closePage);

  using Card = G1_Tavoro_CrazyGiftItem;
  // One handler serves both buttons: btnCall() gets "video" or "free" and passes the tap to
  // videoClick() or freeClick(), so those two are not registered. data is absent because
  // initItem() sets it, and nextFun because the ladder's code supplies it.
  eng::register_type<Card>("G1_Tavoro_CrazyGiftItem")
      .field("hint", &Card::hint)
      .field("upset", &Card::upset)
      .field("bomb", &Card::bomb)
      .field("btnLockLab", &Card::btnLockLab)
      .field("btnVideoTimes", &Card::btnVideoTimes)
      .field("btnFree", &Card::btnFree)
      .field("finish", &Card::finish)
      .handler("btnCall", &Card::btnCall);

  using AlbumPage = G1_Tavoro_AlbumPage;
  // loadFirst is a field, so the 2 in the header is just its default. total is left out, as
  // initParts() works it out again on every run.
  eng::register_type<AlbumPage>("G1_Tavoro_AlbumPage")
      .field("part", &AlbumPage::part)
      .field("content", &AlbumPage::content)
      .field("btnMore", &AlbumPage::btnMore)
      .field("titleLayer", &AlbumPage::titleLayer)
      .field("loadFirst", &AlbumPage::loadFirst)
      .handler("showMore", &AlbumPage::showMore)
      .handler("closePage", &AlbumPage::closePage);
  using Part = G1_Tavoro_AlbumPagePart;
  // list is left out because the page assigns it before calling initPart(). albumItem here is the
  // string member that names the cell template, not the record type of the same name.
  eng::register_type<Part>("G1_Tavoro_AlbumPagePart")
      .field("partBgs", &Part::partBgs)
      .field("partBg", &Part::partBg)
      .field("content", &Part::content)
      .field("albumItem", &Part::albumItem)
      .field("title", &Part::title);
  using Box = G1_Tavoro_GiftBox;
  // openClick and btnCall are bound without a cast, which works while neither name is overloaded.
  // A second form of either would need a static_cast like the one for switchClick.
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
