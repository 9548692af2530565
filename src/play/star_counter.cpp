/*
 * Flies pooled stars from the board to the counter and adds each to the global count on landing.
 * flyStar() launches one star per point, flyStarItem() builds its tweens, and land() moves it from
 * the in-flight count to curLevelStar. Because one number falls as the other rises, earned() stays
 * the same across a landing.
 */
#include "src/play/star_counter.h"

#include <algorithm>
#include <string>

#include "engine/core/registry.h"
#include "engine/motion/tweens.h"
#include "src/play/pool.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/state/global.h"

namespace {

using Global = G1_Tavoro_Global;

}  // namespace

void G1_Tavoro_StarCounter::register_type() {
  using Counter = G1_Tavoro_StarCounter;
  eng::register_type<Counter>("G1_Tavoro_StarCounter")
      .field("flyStartWrap", &Counter::flyStartWrap_)
      .field("stars", &Counter::stars_)
      .field("starAnima", &Counter::starAnima_)
      .field("starLab", &Counter::starLab_);
}

// This writes the numbers alone; the label follows at the next updatePro().
void G1_Tavoro_StarCounter::setUp(std::int32_t stars) {
  Global::curLevelStar = stars;
  starsInFlight_ = 0;
}

void G1_Tavoro_StarCounter::placeLike(const eng::Node& stage) {
  if (!flyStartWrap_) return;
  flyStartWrap_->set_local_scale(stage.local_scale());
  flyStartWrap_->set_local_position(stage.local_position());
}

void G1_Tavoro_StarCounter::flyStar(const std::vector<eng::Vec2>& from, bool isSu) {
  auto total = static_cast<std::int32_t>(from.size());
  for (std::int32_t num = 0; num < total; ++num) flyStarItem(from[num], num, total, isSu);
}

void G1_Tavoro_StarCounter::flyStarItem(eng::Vec2 from, std::int32_t num, std::int32_t /*total*/,
                                        bool isSu) {
  eng::Node* goal = getCurStarNd();
  // The pool is asked only when both the goal and the layer exist, so no star is taken out without
  // a flight to hide it again.
  eng::Node* star = goal && flyStartWrap_ ? G1_Tavoro_Pool::getNd("flyStar") : nullptr;
  if (!star) return;
  star->set_parent(flyStartWrap_.get());
  star->set_local_position(flyStartWrap_->to_local(from));
  // A reused star may still be turning from its last flight, because the turn can outlast it: for
  // num 0 the turn ends at 0.8 s, after the landing.
  eng::tween::kill_target(star);
  eng::Vec2 to = flyStartWrap_->to_local(goal->world_position());
  float a = num % 2 == 0 ? 1.0f : -1.0f;
  // A larger num gives a longer wait and a slower flight, which strings the stars out. The wait
  // and the final move add up to b: 0.03 + 0.27 s for num 0, 0.04 + 0.36 s for num 2.
  float b = num * 0.05f + 0.3f;

  starsInFlight_ += 1;
  star->set_rotation(0);
  eng::tween::rotate(star, -180, 2 * b).delay(0.2f).ease(eng::Ease::Linear);
  star->set_local_scale(0);
  // Even stars hop 35 units one way and odd ones the other, so neighbours separate before heading
  // for the counter.
  eng::Vec2 hop = star->local_position() + (isSu ? eng::Vec2{35 * a, 0} : eng::Vec2{0, 35 * a});
  auto flight = eng::tween::sequence();
  flight.append(eng::tween::scale(star, 1.2f, 0.1f).ease(eng::Ease::InSine))
      .append(eng::tween::scale(star, 1, 0.1f).ease(eng::Ease::OutSine))
      .insert(0, eng::tween::move_local(star, hop, 0.3f).ease(eng::Ease::InSine))
      .append_interval(0.1f * b)
      .append(eng::tween::move_local(star, to, 0.9f * b).ease(eng::Ease::InSine))
      .append_callback([this, star = eng::Ref<eng::Node>(star), goal = eng::Ref<eng::Node>(goal),
                        num] { land(star.get(), goal.get(), num); })
      .target(star);
}

// The star counts and the counter jumps; the second star of a path also plays its animation.
void G1_Tavoro_StarCounter::land(eng::Node* star, eng::Node* goal, std::int32_t num) {
  if (star) star->set_active(false);
  // The clamp at 0 keeps earned() from falling below the stars already landed.
  starsInFlight_ = std::max(0, starsInFlight_ - 1);
  Global::curLevelStar += 1;
  updatePro();
  MO_Tool::playEffect("little_star");
  if (eng::Node* counter = goal && goal->parent() ? goal->parent()->find("Image") : nullptr) {
    auto punch = eng::tween::sequence();
    punch.append(eng::tween::scale(counter, 0.8f, 0.07f))
        .append(eng::tween::scale(counter, 1, 0.1f))
        .target(counter);
  }
  if (num == 1 && starAnima_) starAnima_->play("shouji", false);
}

eng::Node* G1_Tavoro_StarCounter::getCurStarNd() const {
  return stars_.empty() ? nullptr : stars_[0].get();
}

void G1_Tavoro_StarCounter::updatePro() {
  if (starLab_) starLab_->text = std::to_string(Global::curLevelStar);
}

// With 5 stars landed and 3 sent out, this gives 8 at once, and still 6 + 2 = 8 after the first
// landing.
std::int32_t G1_Tavoro_StarCounter::earned() const { return Global::curLevelStar + starsInFlight_; }
