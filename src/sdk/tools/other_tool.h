// CorvaneSDK_OtherTool: weighted random choice, list shuffles and small layout helpers.
// Random draws come from eng::random. Main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/ui/graphic.h"
#include "src/sdk/assets/prefab.h"
#include "src/sdk/tools/chance_base.h"

class CorvaneSDK_OtherTool {
 public:
  // The position of an entry drawn with probability proportional to its Chance; 0 when
  // the draw lands on the total or the weights are all 0 (or there are none).
  static int getChanceByRateTable(const std::vector<CorvaneSDK_ChanceBase>& table);

  // Shuffles in place, swapping each position in turn with a uniformly drawn one; returns list.
  template <class T>
  static std::vector<T>& RandomList(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) std::swap(list[i], list[eng::random::range(0, count)]);
    return list;
  }

  // Makes exactly num children of pa active, reusing existing children and adding copies of
  // pre for the missing ones; later children are deactivated. Returns the active ones in order.
  static std::vector<eng::Node*> cloneItemsPool(const Prefab& pre, eng::Node& pa, int num);

  // Orders the objects' draw order by rows of their truncated local y (high to low when
  // isDownHeigher), then by truncated local x within a row (low to high when isRightHigher):
  // they get sibling indices 0, 1, ... in that order, so later ones draw on top.
  static void SetSlib(const std::vector<eng::Node*>& list, bool isRightHigher, bool isDownHeigher);

  // Sets the rectangle's height when H > 0 and its width when W > 0.
  static void setHOrW(eng::Node& rectTra, float H, float W);
  // Sets the alpha of the graphic's colour, keeping red, green and blue.
  static void setOpacity(eng::Graphic& gra, float opa) { gra.color.a = opa; }
  // The point po of goal's local space in the local space of self's parent.
  static eng::Vec2 relativeOtherPo(const eng::Node& goal, const eng::Node& self, eng::Vec2 po);
  // Name of the active scene.
  static std::string GetCurSceneName();
};
