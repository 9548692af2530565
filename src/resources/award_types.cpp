/*
 * Ties the names used in templates to members of the reward panel and the prop offer, so a renamed
 * string here must be renamed in the templates too.
 */
#include "src/resources/award_types.h"

#include "engine/core/registry.h"
#include "engine/ui/ui_types.h"
#include "src/resources/award_get_panel.h"
#include "src/resources/get_props.h"
#include "src/ui/dia_base.h"

void register_award_types() {
  using Panel = G1_Tavoro_AwardGetPanel;
  // data, closeCall and formPageName are not bound, as they belong to one opening and are set in
  // code.
  eng::register_type<Panel>("G1_Tavoro_AwardGetPanel")
      .field("propItem", &Panel::propItem)
      .field("icons", &Panel::icons)
      .field("btnGet", &Panel::btnGet)
      .field("btnVideo", &Panel::btnVideo)
      .field("btnGet2", &Panel::btnGet2)
      .field("awardWrap", &Panel::awardWrap)
      .field("panel", &Panel::panel)
      .field("hasDouble", &Panel::hasDouble)
      .handler("btnCall", &Panel::btnCall);
  using Offer = G1_Tavoro_GetProps;
  // This goes through register_dia_type, unlike the panel, because the offer builds on the dialog
  // base.
  register_dia_type<Offer>("G1_Tavoro_GetProps")
      .field("icons", &Offer::icons)
      .field("propSf", &Offer::propSf)
      .field("packNumLab", &Offer::packNumLab)
      .field("titleLab", &Offer::titleLab)
      .field("priceLab", &Offer::priceLab)
      .field("panelRect", &Offer::panelRect)
      .field("shareItem", &Offer::shareItem)
      .handler("btnCall", &Offer::btnCall);
}
