/*
 * Compares the canvas size with the stored one on each update and, when they differ, measures the
 * layout first and then has a running game refit to it.
 */
#include "src/screens/screen_follow.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "src/play/game.h"
#include "src/screens/loading.h"

void G1_Tavoro_ScreenFollow::start() { canvas_ = eng::Canvas::canvas_size(); }

void G1_Tavoro_ScreenFollow::update(float) {
  eng::Vec2 canvas = eng::Canvas::canvas_size();
  if (canvas == canvas_) return;
  canvas_ = canvas;
  G1_Tavoro_Loading::measureScreen();
  if (eng::Node* canvas = eng::world().find("Canvas"))
    if (auto* game = canvas->get_component<G1_Tavoro_Game>()) game->fitLayout();
}
