// Template bindings of the reward panel and the prop offer (call once at start-up, after the
// UI and dialog types). register_award_types() registers, under their class names:
//
//   G1_Tavoro_AwardGetPanel  propItem (template path of one tile), icons (pictures: coin,
//                            hint, upset, bomb, frozen), btnGet, btnVideo, btnGet2, awardWrap,
//                            panel (paths), hasDouble; handler btnCall ("get", "double")
//   G1_Tavoro_GetProps       the dialog base's fields and handlers, and icons (paths of
//                            Images), propSf (pictures: hint, upset, bomb, frozen),
//                            packNumLab (paths of Texts), titleLab, priceLab, panelRect,
//                            shareItem (paths); handler btnCall ("coinBuy", "buyVideo",
//                            "btn_djbz")
#pragma once

void register_award_types();
