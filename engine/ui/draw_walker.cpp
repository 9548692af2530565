#include "engine/ui/draw_walker.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_bounds.h"
#include "engine/ui/renderer.h"
#include "engine/ui/ui_role.h"

namespace eng {

void DrawWalker::draw(const World& world, Renderer& renderer) {
  renderer_ = &renderer;
  Canvas::collect(world, canvases_);
  renderer.begin_frame(Canvas::canvas_size());
  for (Canvas* canvas : canvases_) visit(*canvas->node(), Affine{}, 1.0f);
  renderer.end_frame();
  renderer_ = nullptr;
}

void DrawWalker::visit(const Node& node, const Affine& parent, float parent_alpha) {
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
        static_cast<const Graphic&>(*c).draw(*renderer_, buffers_, m, alpha);

  bool clips = roles & kMaskRole;
  if (clips) renderer_->push_clip(transformed_bounds(m, node.local_rect()));
  for (auto& child : node.children()) visit(*child, m, alpha);
  if (clips) renderer_->pop_clip();
}

}  // namespace eng
