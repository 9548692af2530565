// Template bindings of the stamina components. register_stamina_types() registers, under
// their class names:
//
//   G1_Tavoro_StaminaItem    valLab, timeLab (paths of Texts), unlimitNd, add (paths of
//                            nodes), updateAdd (bool); handler showAddDia
//   G1_Tavoro_StaminaFly     flyItem, formNd, toNd, partic (paths of nodes)
//   G1_Tavoro_StaminaAdd     the dialog base's fields; valLab, timeLab, unlimitNd, stars
//                            (a list of paths), inviteNd, panelRect, btnInvite,
//                            btnGetAward, btnFinish; handlers btnCall, hideInvite
//   G1_Tavoro_StaminaTipDia  the dialog base's fields; xin (path of an Animator); handler
//                            btnCall
#pragma once

// Registers the stamina components for templates (call once at start-up, after the UI and
// dialog types).
void register_stamina_types();
