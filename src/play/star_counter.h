// G1_Tavoro_StarCounter: the stars of the level, on the game scene's "Canvas" beside the game
// controller. It owns the layer the stars fly in (placed like the stage), their landing spot,
// the counter's animation and label, and the count of stars still on their way. A star
// counts (the global curLevelStar) when it lands; the level's save counts those in flight
// as well, since they are earned already.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/motion/animator.h"
#include "engine/ui/text.h"

class G1_Tavoro_StarCounter : public eng::Component {
 public:
  // Binds flyStartWrap, stars, starAnima and starLab for templates.
  static void register_type();

  // A new level that starts with `stars`, none in flight.
  void setUp(std::int32_t stars);
  // The star layer takes the stage's scale and position.
  void placeLike(const eng::Node& stage);
  // One star from each point of the world, later ones leaving later; isSu: the path's first
  // step is vertical, so the stars fan out sideways.
  void flyStar(const std::vector<eng::Vec2>& from, bool isSu);
  // Star num of total, from a point of the world to the counter.
  void flyStarItem(eng::Vec2 from, std::int32_t num, std::int32_t total, bool isSu);
  // Where the stars land.
  eng::Node* getCurStarNd() const;
  // Shows the stars landed.
  void updatePro();
  // The stars landed and those on their way.
  std::int32_t earned() const;

  eng::Text* starLab() const { return starLab_.get(); }
  eng::Animator* starAnima() const { return starAnima_.get(); }

 private:
  void land(eng::Node* star, eng::Node* goal, std::int32_t num);

  eng::Ref<eng::Node> flyStartWrap_;
  std::vector<eng::Ref<eng::Node>> stars_;  // element 0: where flying stars land
  eng::Ref<eng::Animator> starAnima_;
  eng::Ref<eng::Text> starLab_;

  std::int32_t starsInFlight_ = 0;
};
