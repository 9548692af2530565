/*
 * Binds the coin counter's type, its two references and its click handler to the names that
 * templates use.
 */
#include "src/resources/resources_types.h"

#include "engine/core/registry.h"
#include "src/resources/coin_item.h"

void register_resources_types() {
  eng::register_type<G1_Tavoro_CoinItem>("G1_Tavoro_CoinItem")
      .field("numLab", &G1_Tavoro_CoinItem::numLab)
      .field("addBtn", &G1_Tavoro_CoinItem::addBtn)
      .handler("addClickCall", &G1_Tavoro_CoinItem::addClickCall);
}
