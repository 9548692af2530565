// Template bindings of the player-resource components (call once at start-up, after the
// UI types):
//
//   G1_Tavoro_CoinItem   numLab (path of the number's Text), addBtn (path of the plus
//                        button); handler addClickCall
#pragma once

void register_resources_types();
