// Template bindings of the start-up and home screens. register_home_types() registers, under
// their class names:
//
//   G1_Tavoro_Loading  bar (path of the filled Image)
//   G1_Tavoro_Home     levelLab, challNum (paths of Texts), btnTurntable, btnAlbum, btn_xslb,
//                      btn_fkjx, btnGetCoin, btnInvitePage, btnChall, btnChalled, challDot
//                      (paths of nodes), staminaFly (path of a G1_Tavoro_StaminaFly);
//                      handler btnCall
#pragma once

// Registers the start-up and home components for templates (call once at start-up, after
// the UI types).
void register_home_types();
