/*
 * Connects the names used in templates to the members of the loading and home components, so that
 * a template can fill their references and route the home buttons to btnCall.
 */
#include "src/screens/home_types.h"

#include "engine/core/registry.h"
#include "src/screens/home.h"
#include "src/screens/loading.h"

void register_home_types() {
  eng::register_type<G1_Tavoro_Loading>("G1_Tavoro_Loading").field("bar", &G1_Tavoro_Loading::bar);
  using Home = G1_Tavoro_Home;
  // The strings are what templates refer to, so a renamed field must keep its string or the
  // templates must change with it.
  eng::register_type<Home>("G1_Tavoro_Home")
      .field("levelLab", &Home::levelLab)
      .field("btnTurntable", &Home::btnTurntable)
      .field("btnAlbum", &Home::btnAlbum)
      .field("btn_xslb", &Home::btn_xslb)
      .field("btn_fkjx", &Home::btn_fkjx)
      .field("btnGetCoin", &Home::btnGetCoin)
      .field("btnInvitePage", &Home::btnInvitePage)
      .field("staminaFly", &Home::staminaFly)
      .field("btnChall", &Home::btnChall)
      .field("btnChalled", &Home::btnChalled)
      .field("challDot", &Home::challDot)
      .field("challNum", &Home::challNum)
      .handler("btnCall", &Home::btnCall);
}
