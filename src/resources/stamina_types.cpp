/*
 * Binds the stamina components to their template names: each chain links a string to the member it
 * fills or calls. The strings are the contract with the templates. Renaming a member in C++ needs
 * no template change while its string stays, but a changed string cuts off the templates that use
 * it.
 */
#include "src/resources/stamina_types.h"

#include "engine/core/registry.h"
#include "src/resources/stamina_add.h"
#include "src/resources/stamina_fly.h"
#include "src/resources/stamina_item.h"
#include "src/resources/stamina_tip_dia.h"

void register_stamina_types() {
  eng::register_type<G1_Tavoro_StaminaItem>("G1_Tavoro_StaminaItem")
      .field("valLab", &G1_Tavoro_StaminaItem::valLab)
      .field("timeLab", &G1_Tavoro_StaminaItem::timeLab)
      .field("unlimitNd", &G1_Tavoro_StaminaItem::unlimitNd)
      .field("add", &G1_Tavoro_StaminaItem::add)
      .field("updateAdd", &G1_Tavoro_StaminaItem::updateAdd)
      .handler("showAddDia", &G1_Tavoro_StaminaItem::showAddDia);
  // There is no handler here: fly takes a callback and is called from code, as the home screen
  // does.
  eng::register_type<G1_Tavoro_StaminaFly>("G1_Tavoro_StaminaFly")
      .field("flyItem", &G1_Tavoro_StaminaFly::flyItem)
      .field("formNd", &G1_Tavoro_StaminaFly::formNd)
      .field("toNd", &G1_Tavoro_StaminaFly::toNd)
      .field("partic", &G1_Tavoro_StaminaFly::partic);
  // Dialogs go through register_dia_type, which also binds the fields of the dialog base.
  register_dia_type<G1_Tavoro_StaminaAdd>("G1_Tavoro_StaminaAdd")
      .field("valLab", &G1_Tavoro_StaminaAdd::valLab)
      .field("timeLab", &G1_Tavoro_StaminaAdd::timeLab)
      .field("unlimitNd", &G1_Tavoro_StaminaAdd::unlimitNd)
      .field("stars", &G1_Tavoro_StaminaAdd::stars)
      .field("inviteNd", &G1_Tavoro_StaminaAdd::inviteNd)
      .field("panelRect", &G1_Tavoro_StaminaAdd::panelRect)
      .field("btnInvite", &G1_Tavoro_StaminaAdd::btnInvite)
      .field("btnGetAward", &G1_Tavoro_StaminaAdd::btnGetAward)
      .field("btnFinish", &G1_Tavoro_StaminaAdd::btnFinish)
      .handler("btnCall", &G1_Tavoro_StaminaAdd::btnCall)
      .handler("hideInvite", &G1_Tavoro_StaminaAdd::hideInvite);
  register_dia_type<G1_Tavoro_StaminaTipDia>("G1_Tavoro_StaminaTipDia")
      .field("xin", &G1_Tavoro_StaminaTipDia::xin)
      .handler("btnCall", &G1_Tavoro_StaminaTipDia::btnCall);
}
