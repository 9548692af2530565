#include "src/features/features_types.h"

#include "engine/core/registry.h"
#include "engine/ui/ui_types.h"
#include "src/features/album_mgr.h"
#include "src/features/setting.h"

void register_features_types() {
  eng::register_type<G1_Tavoro_AlbumMgr>("G1_Tavoro_AlbumMgr")
      .field("giftAwardTxt", &G1_Tavoro_AlbumMgr::giftAwardTxt)
      .field("albumTxt", &G1_Tavoro_AlbumMgr::albumTxt);

  using Setting = G1_Tavoro_Setting;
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
}
