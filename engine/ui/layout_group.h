// LayoutGroup: the base of components that position their node's active children
// (VerticalLayoutGroup, HorizontalLayoutGroup, GridLayoutGroup). The UI system lays out
// every active canvas once a frame before drawing (ContentSizeFitter first, then the group,
// top-down); rebuild_now() / rebuild() do it at once for code that reads positions right away.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/renderer.h"

namespace eng {

class Node;

// Space kept free inside the group's rectangle.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Where the children sit inside the group when they do not fill it.
using Alignment = TextAlign;

class LayoutGroup : public Component {
 public:
  Padding padding;
  Alignment child_alignment = Alignment::UpperLeft;

  // Positions (and, where asked, sizes) the node's active children now.
  virtual void arrange() = 0;
  // Size the group would like for its children, padding included.
  virtual Vec2 preferred_size() const = 0;

  // Lays out this group's node and everything below it now.
  void rebuild_now();
  // Lays out a subtree now: on each active node its fitter, then its group, top-down.
  static void rebuild(Node* root);
  // Size a node would like in a layout: its group's, else its graphic's, else 0 x 0
  // (nothing to size by: a controlling group gives it only its share of free space).
  static Vec2 preferred_size_of(const Node& node);

 protected:
  // The node's active children, in order (into a reused buffer).
  const std::vector<Node*>& layout_children() const;
  // The node's rectangle minus the padding (local space).
  Rect inner_rect() const;
  // Alignment as fractions of the free space: x from the left, y from the top.
  static Vec2 alignment_fraction(Alignment alignment);
  // Size a child takes part with: per axis its preferred size where the group controls
  // that axis or the child's own fitter fits it, else its current size.
  static Vec2 layout_size_of(const Node& child, bool control_width, bool control_height);
  // Moves and sizes child so that its rectangle is r (in this node's space).
  static void place(Node& child, Rect r);

 private:
  mutable std::vector<Node*> children_;
};

}  // namespace eng
