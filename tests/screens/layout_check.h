// LayoutCheck: what is wrong with the layout of one open screen (a scene or a dialog), as
// the player would see it. It walks every canvas of the world in drawing order, as the
// engine draws them, and names, one line per fault opening with the node's path:
// - a visible text wider than its box, off the screen or cut by a mask (unless it scrolls);
// - a button off the screen, overlapping another one or without a handler;
// - a text covered by something drawn after it (a picture, another text, a toast);
// - a text below the contrast bound against the pixels of the pictures under its box
//   (4.5 : 1, or 3 : 1 for a large label on a button); an outline is what the letters are
//   read against, when the text has one;
// - a picture whose visible pixels lie over those of a picture it does not belong to (one
//   neither its ancestor, its descendant nor its sibling: a side icon over the logo).
// Only the screen's own subtree (without the dialogs opened over it) and the nodes given as
// drawn over it (toasts) are checked; everything drawn is counted for the pixels.
//
// Limits: text sizes are those the renderer measures (the null backend estimates them); a
// text's box is sampled at a few points, its letters are taken as its colour and its
// backdrop as the mean of the pictures under those points (pictures composed in drawing
// order, tinted, with their alpha groups, 9-slices and horizontal fills; radial fills count
// whole); a drop shadow below a text does not count for its contrast; what the check sees
// is the screen at rest, after the motions it waited for; without SDL_image (a build
// without the SDL backend) the checks that need pixels are left out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Image;
class Node;
class Renderer;
class Text;
}  // namespace eng

namespace layout_test {

// Layout slack in canvas units: rounding of anchors and of text measures.
constexpr float kSlack = 1.0f;
// Contrast bounds of a text against what is under it, and what makes a label large.
constexpr float kTextContrast = 4.5f;
constexpr float kLargeLabelContrast = 3.0f;
constexpr int kLargeLabelSize = 32;

class LayoutCheck {
 public:
  explicit LayoutCheck(eng::Renderer& renderer) : renderer_(renderer) {}

  // The faults of root's subtree and of the nodes drawn over it, in the current world.
  std::vector<std::string> run(const eng::Node& root,
                               const std::vector<const eng::Node*>& over = {});

 private:
  struct Placed {
    const eng::Node* node;
    eng::Rect rect;
  };
  // Where something drawn belongs: the screen checked, a node drawn over it, or neither
  // (the screens under it, the dialogs opened over it).
  enum class Scope { Other, Screen, Over };
  // A picture or a text in drawing order.
  struct Drawn {
    const eng::Node* node;
    const eng::Image* image;  // one of the two
    const eng::Text* text;
    float alpha;     // of its alpha groups
    eng::Rect rect;  // canvas bounds; a text's: its letters
    Scope scope;
    eng::Affine to_local;            // canvas units to the node's own space
    std::vector<eng::Rect> clipped;  // canvas rectangles of the masks above it
  };

  void visit(const eng::Node& node);
  void checkTextFits(const eng::Node& node);
  void checkTappable(const eng::Node& node);
  void collect(const eng::Node& node, float alpha, Scope scope);
  void checkTexts();
  // What a text's letters lie on, and what lies over them.
  struct Reading {
    const Drawn* cover = nullptr;  // the first that hides some of it
    int covered = 0;               // sample points hidden
    int samples = 0;
    eng::Color backdrop;  // the mean colour under the points not hidden
  };
  Reading readAt(size_t t) const;
  void checkPictures();
  // The colour and alpha a picture draws at a canvas point.
  static eng::Color pixel(const Drawn& picture, eng::Vec2 point);
  void fail(const eng::Node& node, const std::string& what);

  eng::Renderer& renderer_;
  const eng::Node* root_ = nullptr;
  std::vector<const eng::Node*> over_;
  eng::Rect screen_;
  std::vector<std::string> faults_;
  std::vector<Placed> buttons_;
  std::vector<Drawn> drawn_;
};

}  // namespace layout_test
