// Template bindings of the screens. register_screens_types() registers, under their class
// names, with the dialog base's fields and handlers:
//
//   G1_Tavoro_Gameover       isWin; starNumLab, proLab, titleLab (paths of Texts), bar
//                            (path of an Image), timeNd, topMask, btn_xslb, btn_fkjx (paths
//                            of nodes); handler btnCall
//   G1_Tavoro_GameoverChall  isWin; passLab (path of a Text); handler btnCall
#pragma once

// Registers the screen components for templates (call once at start-up, after the UI,
// dialog, resource and level-play types).
void register_screens_types();
