/*
 * Records the frame's UI into one of two draw lists; while the renderer stays the same, the other
 * list holds the last frame drawn there and serves for comparison. The recursive walk hands
 * transform and alpha down, so each node is placed and faded by what its ancestors passed on. The
 * lists swap roles only after a replay.
 */
#include "engine/ui/draw_walker.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_bounds.h"
#include "engine/ui/renderer.h"
#include "engine/ui/ui_role.h"

namespace eng {

bool DrawWalker::draw(const World& world, Renderer& renderer) {
  DrawList& list = lists_[current_];
  list.measure_with(&renderer);
  Canvas::collect(world, canvases_);
  list.begin_frame(Canvas::canvas_size());
  for (Canvas* canvas : canvases_) visit(*canvas->node(), Affine{}, 1.0f);
  list.end_frame();
  if (drawn_into_ != &renderer) {
    renderer.redraw_whole();
  } else if (!renderer.needs_frame()) {
    std::optional<Rect> changed = list.changed_area(lists_[1 - current_]);
    // An empty area means nothing changed. Returning before the swap keeps the last drawn list for
    // the next comparison, and the list just recorded is reused.
    if (changed && changed->w <= 0 && changed->h <= 0) return false;
    if (changed) renderer.redraw_only(*changed);
  }
  list.replay(renderer);
  drawn_into_ = &renderer;
  current_ = 1 - current_;
  return renderer.presented();
}

void DrawWalker::visit(const Node& node, const Affine& parent, float parent_alpha) {
  DrawList& list = lists_[current_];
  if (!node.active_self() || node.destroying()) return;
  unsigned roles = enabled_ui_roles(node);
  float alpha = parent_alpha;
  if (roles & kAlphaGroupRole) {
    auto* g = enabled_ui_component<AlphaGroup>(node);
    alpha = (g->ignore_parent_groups ? 1.0f : parent_alpha) * g->alpha;
    if (alpha <= 0) return;
  }

  Affine m = parent * Affine::trs(node.local_position(), node.rotation(), node.local_scale());
  if (roles & kGraphicRole)
    for (auto& c : node.components())
      if ((ui_roles(*c) & kGraphicRole) && c->enabled())
        static_cast<const Graphic&>(*c).draw(list, buffers_, m, alpha);

  bool clips = roles & kMaskRole;
  // Pushed after the node's own graphics, so the mask clips only its children.
  if (clips) list.push_clip(transformed_bounds(m, node.local_rect()));
  for (auto& child : node.children()) visit(*child, m, alpha);
  if (clips) list.pop_clip();
}

}  // namespace eng
