/*
 * Slides the two bars of the level scene in and out by tween and works out from their sizes where
 * the board fits. Positions start from the middle of the scene's own rectangle, so after it
 * changes size the bars need another slide. The shown bars and the board's room use the same
 * inset, which keeps them in step. Missing scene references are skipped or count as height 0.
 */
#include "src/play/game_bars.h"

#include <utility>

#include "engine/core/registry.h"
#include "engine/motion/tweens.h"
#include "src/state/global.h"

namespace {

using Global = G1_Tavoro_Global;

}  // namespace

void G1_Tavoro_GameBars::register_type() {
  using Bars = G1_Tavoro_GameBars;
  eng::register_type<Bars>("G1_Tavoro_GameBars")
      .field("topUI", &Bars::topUI_)
      .field("bottomUI", &Bars::bottomUI_)
      .field("levelLab", &Bars::levelLab_)
      .field("bgs", &Bars::bgs_)
      .field("timeBarBgs", &Bars::timeBarBgs_);
}

void G1_Tavoro_GameBars::showMode(bool challenge) {
  std::size_t unused = challenge ? 0 : 1;
  for (auto* looks : {&bgs_, &timeBarBgs_})
    if (unused < looks->size() && (*looks)[unused]) (*looks)[unused]->destroy();
}

void G1_Tavoro_GameBars::setLevelLab(std::string text) {
  if (levelLab_) levelLab_->text = std::move(text);
}

void G1_Tavoro_GameBars::showTopUI(bool show, float time) {
  if (!topUI_ || !bottomUI_) return;
  // Set as the slide starts, not when it ends; without both bars it keeps its old value.
  shown_ = show;
  float a = node()->size().y * 0.5f;
  float mid = centre().y;
  float topHeight = topUI_->size().y;
  if (show) {
    eng::tween::move_local_y(topUI_.get(), mid + a - inset(), time);
    eng::tween::move_local_y(bottomUI_.get(), mid + Global::bannerH - a + inset(), time);
  } else {
    eng::tween::move_local_y(topUI_.get(), mid + a + topHeight, time);
    eng::tween::move_local_y(bottomUI_.get(), mid - a - bottomUI_->size().y - 50, time);
  }
}

eng::Vec2 G1_Tavoro_GameBars::boardCentre() const {
  float bars =
      (bottomUI_ ? bottomUI_->size().y : 0) + Global::bannerH - (topUI_ ? topUI_->size().y : 0);
  // With a bottom bar of 200, a banner of 100 and a top bar of 160 the middle moves up by 70. The
  // inset cancels out, as both bars come in equally.
  return centre() + eng::Vec2{0, bars * 0.5f};
}

float G1_Tavoro_GameBars::boardRoom() const {
  float bars = (topUI_ ? topUI_->size().y : 0) + (bottomUI_ ? bottomUI_->size().y : 0);
  return node()->size().y - bars - Global::bannerH - 2 * inset();
}

// The bars stay on the screen at every scale; on screens taller than 1440 they come in by
// a fifth of the extra height, so that they do not sit far from the board.
float G1_Tavoro_GameBars::inset() const {
  float height = node()->size().y;
  return height > 1440 ? (height - 1440) * 0.2f : 0;
}

eng::Vec2 G1_Tavoro_GameBars::centre() const { return node()->local_rect().center(); }
