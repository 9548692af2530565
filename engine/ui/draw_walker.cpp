#include "engine/ui/draw_walker.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_bounds.h"
#include "engine/ui/renderer.h"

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
  float alpha = parent_alpha;
  if (auto* g = node.get_component<AlphaGroup>(); g && g->enabled())
    alpha = (g->ignore_parent_groups ? 1.0f : parent_alpha) * g->alpha;
  if (alpha <= 0) return;

  Affine m = parent * Affine::trs(node.local_position(), node.rotation(), node.local_scale());
  for (auto& c : node.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled()) g->draw(*renderer_, buffers_, m, alpha);

  auto* mask = node.get_component<Mask>();
  bool clips = mask && mask->enabled();
  if (clips) renderer_->push_clip(transformed_bounds(m, node.local_rect()));
  for (auto& child : node.children()) visit(*child, m, alpha);
  if (clips) renderer_->pop_clip();
}

}  // namespace eng
