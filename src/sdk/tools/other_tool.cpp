/*
 * Picks from weighted tables, fits a parent's children to a wanted count, and orders, resizes and
 * converts between nodes. The functions keep no state between calls; the node helpers work
 * directly on the nodes passed in.
 */
#include "src/sdk/tools/other_tool.h"

#include <algorithm>

#include "engine/core/world.h"

int CorvaneSDK_OtherTool::getChanceByRateTable(const std::vector<CorvaneSDK_ChanceBase>& table) {
  float total = 0;
  for (const CorvaneSDK_ChanceBase& entry : table) total += entry.Chance;
  // Weights 1, 2 and 7 total 10: a draw of 2.5 is past the first sum, 1, but below the second, 3,
  // so position 1 is returned, not that entry's ind.
  float r = eng::random::range(0.0f, total);
  float sum = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    sum += table[i].Chance;
    if (r < sum) return static_cast<int>(i);
  }
  return 0;
}

std::vector<eng::Node*> CorvaneSDK_OtherTool::cloneItemsPool(const Prefab& pre, eng::Node& pa,
                                                             int num) {
  std::vector<eng::Node*> items;
  for (int i = 0; i < num; ++i) {
    eng::Node* item = i < static_cast<int>(pa.child_count()) ? pa.child(i) : pre.instantiate(&pa);
    if (!item) break;  // the template does not build (logged)
    item->set_active(true);
    items.push_back(item);
  }
  // With 5 children and num 3, children 3 and 4 are hidden; num 0 hides them all.
  for (size_t i = items.size(); i < pa.child_count(); ++i) pa.child(i)->set_active(false);
  return items;
}

void CorvaneSDK_OtherTool::SetSlib(const std::vector<eng::Node*>& list, bool isRightHigher,
                                   bool isDownHeigher) {
  // Truncation puts y 10.2 and 10.9 in the same row, so small offsets do not split it.
  auto row = [](const eng::Node* n) { return static_cast<int>(n->local_position().y); };
  auto column = [](const eng::Node* n) { return static_cast<int>(n->local_position().x); };
  std::vector<eng::Node*> order = list;
  std::stable_sort(order.begin(), order.end(), [&](const eng::Node* a, const eng::Node* b) {
    if (row(a) != row(b)) return isDownHeigher ? row(a) > row(b) : row(a) < row(b);
    return isRightHigher ? column(a) < column(b) : column(a) > column(b);
  });
  // Indices are given in rising order so that moving a later sibling forward leaves those already
  // placed undisturbed.
  for (size_t i = 0; i < order.size(); ++i) order[i]->set_sibling_index(static_cast<int>(i));
}

void CorvaneSDK_OtherTool::setHOrW(eng::Node& rectTra, float H, float W) {
  eng::Vec2 size = rectTra.size();
  rectTra.set_size({W > 0 ? W : size.x, H > 0 ? H : size.y});
}

eng::Vec2 CorvaneSDK_OtherTool::relativeOtherPo(const eng::Node& goal, const eng::Node& self,
                                                eng::Vec2 po) {
  eng::Vec2 world = goal.to_world(po);
  return self.parent() ? self.parent()->to_local(world) : world;
}

std::string CorvaneSDK_OtherTool::GetCurSceneName() { return eng::world().scene_name(); }
