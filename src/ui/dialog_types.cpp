/*
 * Ties the dialog classes to the names templates use; the base goes through register_dia_type,
 * while the other class lists its bound members itself.
 */
#include "src/ui/dialog_types.h"

#include "engine/core/registry.h"
#include "src/ui/clear_ad_award.h"
#include "src/ui/dia_base.h"

void register_dialog_types() {
  register_dia_type<G1_Tavoro_DiaBase>("G1_Tavoro_DiaBase");
  eng::register_type<G1_Tavoro_ClearAdAward>("G1_Tavoro_ClearAdAward")
      .field("texts", &G1_Tavoro_ClearAdAward::texts)
      .field("i18nLab", &G1_Tavoro_ClearAdAward::i18nLab)
      .handler("close", &G1_Tavoro_ClearAdAward::close);
}
