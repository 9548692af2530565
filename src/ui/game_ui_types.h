// Template bindings of the game's UI components. register_game_ui_types() registers, under
// their class names:
//
//   G1_Tavoro_i18nLabel   i8n_string (the key), i18n_params (a list of texts; null is an
//                         entry without text)
//   G1_Tavoro_i18nSprite  i8n_string (the picture's path in the language's folder)
//   G1_Tavoro_TweenAction actionType (0 none, 1 turnBtn, 2 scaleAnima, 3 lightRotate,
//                         4 homeBtn)
//   G1_Tavoro_IpadScaler  no fields
//   G1_Tavoro_UIFollow    newParent, delay, autoRun, followFrame
#pragma once

// Registers the game's UI components for templates (call once at start-up).
void register_game_ui_types();
