#include "tests/screens/layout_check.h"

#if TAVORO_LAYOUT_PIXELS
#include <SDL2/SDL_image.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_bounds.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "src/ui/dia_base.h"

namespace layout_test {
namespace {

// A text counts as covered when this share of its samples lies under something opaque.
constexpr float kCoveredShare = 0.2f;
// Two pictures overlap when both are opaque at this share of the samples they share.
constexpr float kOverlapShare = 0.08f;
// Alpha from which a pixel counts as opaque.
constexpr float kOpaque = 0.5f;

// --- geometry ---

eng::Rect canvasRect(const eng::Node& node) {
  return eng::transformed_bounds(node.local_to_world(), node.local_rect());
}
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}
std::optional<eng::Rect> intersection(const eng::Rect& a, const eng::Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 - x0 <= kSlack || y1 - y0 <= kSlack) return std::nullopt;
  return eng::Rect{x0, y0, x1 - x0, y1 - y0};
}
// Partly over each other: a button wholly inside a larger one (a close button on a backdrop
// that closes too) is drawn over it and takes the taps on it, which is meant.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return intersection(a, b) && !inside(a, b) && !inside(b, a);
}
std::string describe(const eng::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
         std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.w)) +
         " x " + std::to_string(static_cast<int>(r.h)) + ")";
}
// Points spread over a rectangle: columns about every 16 units, three rows.
std::vector<eng::Vec2> samples(const eng::Rect& r) {
  int columns = std::clamp(static_cast<int>(r.w / 16), 2, 12), rows = 3;
  std::vector<eng::Vec2> points;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i)
      points.push_back({r.x + r.w * (static_cast<float>(i) + 0.5f) / static_cast<float>(columns),
                        r.y + r.h * (static_cast<float>(j) + 0.5f) / static_cast<float>(rows)});
  return points;
}

bool isDialog(const eng::Node& node) {
  return std::ranges::any_of(node.components(), [](const auto& component) {
    return dynamic_cast<const G1_Tavoro_DiaBase*>(component.get()) != nullptr;
  });
}
// A scroll view's content or under it: it moves into view when scrolled there.
bool scrolls(const eng::Node& node) {
  for (const eng::Node* up = node.parent(); up; up = up->parent())
    if (auto* scroll = up->get_component<eng::ScrollView>(); scroll && scroll->content)
      for (const eng::Node* in = &node; in != up; in = in->parent())
        if (in == scroll->content.get()) return true;
  return false;
}
const eng::Node* clippingMask(const eng::Node& node) {
  for (const eng::Node* up = node.parent(); up; up = up->parent())
    if (up->get_component<eng::Mask>()) return up;
  return nullptr;
}
bool takesTaps(const eng::Node& node) {
  return std::ranges::any_of(node.components(), [](const auto& component) {
    return component->enabled() && dynamic_cast<const eng::PointerHandler*>(component.get()) &&
           !dynamic_cast<const eng::ScrollView*>(component.get());
  });
}
bool hasHandler(const eng::Node& node, const std::string& handler) {
  return std::ranges::any_of(node.components(), [&](const auto& component) {
    const eng::TypeInfo* type = eng::registry::of(*component);
    return type && type->handlers.contains(handler);
  });
}
// A bound call to a handler its target has, a listener added by code, or another
// component of the node that takes the pointer.
bool reacts(const eng::Button& button) {
  if (button.on_click.size() > 0) return true;
  for (const eng::ButtonCall& call : button.calls) {
    const eng::Node* target = call.target.empty() ? button.node() : call.target_node.get();
    if (target && hasHandler(*target, call.handler)) return true;
  }
  for (const auto& component : button.node()->components())
    if (component.get() != &button && dynamic_cast<const eng::PointerHandler*>(component.get()))
      return true;
  return false;
}

// --- pixels ---

// Without SDL_image no picture is read, and the checks that need pixels are left out.
#if TAVORO_LAYOUT_PIXELS
constexpr bool kReadsPixels = true;
#else
constexpr bool kReadsPixels = false;
#endif

// A picture file's pixels, decoded once for the whole test run.
class Pixels {
 public:
  static const Pixels* of(const std::string& file) {
    static std::map<std::string, std::unique_ptr<Pixels>> decoded;
    auto [it, added] = decoded.try_emplace(file);
#if TAVORO_LAYOUT_PIXELS
    if (added) {
      if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (rgba) it->second.reset(new Pixels(rgba->w, rgba->h, rgba->pixels, rgba->pitch));
        SDL_FreeSurface(rgba);
      }
    }
#endif
    return it->second.get();
  }
  // The texel at x right, y up from the picture's lower-left corner (clamped; a position
  // that is no number reads as the corner).
  eng::Color at(float x, float y) const {
    x = x >= 0 ? std::min(x, static_cast<float>(width_ - 1)) : 0;
    y = y >= 0 ? std::min(y, static_cast<float>(height_ - 1)) : 0;
    int column = static_cast<int>(x);
    int row = height_ - 1 - static_cast<int>(y);
    const unsigned char* p = &rgba_[static_cast<size_t>((row * width_ + column) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }

 private:
  Pixels(int width, int height, const void* rows, int pitch) : width_(width), height_(height) {
    rgba_.resize(static_cast<size_t>(width * height * 4));
    for (int row = 0; row < height; ++row)
      std::copy_n(static_cast<const unsigned char*>(rows) + row * pitch, width * 4,
                  &rgba_[static_cast<size_t>(row * width * 4)]);
  }
  int width_, height_;
  std::vector<unsigned char> rgba_;
};

// Where a 9-slice piece's point at `at` units from its start of `room` falls in a picture
// `size` texels long with borders b0 and b1, as the engine draws it.
float sliced(float at, float room, float b0, float b1, float size) {
  float shrink = b0 + b1 > room ? room / (b0 + b1) : 1;
  if (at < b0 * shrink) return at / shrink;
  if (at > room - b1 * shrink) return size - (room - at) / shrink;
  float middle = room - (b0 + b1) * shrink;
  if (middle <= 0 || size - b1 <= b0) return b0 - 0.5f;
  return b0 + (at - b0 * shrink) / middle * (size - b0 - b1);
}

// The rectangle the image draws in, in its node's space (a kept aspect fits the sprite).
eng::Rect drawnRect(const eng::Image& image) {
  eng::Rect r = image.node()->local_rect();
  eng::Vec2 s = image.sprite ? image.sprite.size() : eng::Vec2{};
  if (!image.preserve_aspect || image.type == eng::ImageType::Sliced || s.x <= 0 || s.y <= 0)
    return r;
  float k = std::min(r.w / s.x, r.h / s.y);
  return {r.x + (r.w - s.x * k) / 2, r.y + (r.h - s.y * k) / 2, s.x * k, s.y * k};
}

// The colour and alpha an image draws at a canvas point (alpha 0 outside it).
eng::Color pixelOf(const eng::Image& image, float groups, const eng::Affine& to_local,
                   const std::vector<eng::Rect>& clipped, eng::Vec2 point) {
  for (const eng::Rect& mask : clipped)
    if (!mask.contains(point)) return eng::Color::clear();
  eng::Vec2 q = to_local.apply(point);
  eng::Rect r = drawnRect(image);
  if (!r.contains(q) || r.w <= 0 || r.h <= 0) return eng::Color::clear();
  float fx = (q.x - r.x) / r.w, fy = (q.y - r.y) / r.h;
  if (image.type == eng::ImageType::Filled && image.fill_method == eng::FillMethod::Horizontal) {
    float amount = std::clamp(image.fill_amount, 0.0f, 1.0f);
    if (image.fill_origin == eng::FillOrigin::Right ? fx < 1 - amount : fx > amount)
      return eng::Color::clear();
  }
  eng::Color texel = eng::Color::white();
  if (const eng::Sprite& sprite = image.sprite) {
    const Pixels* pixels = Pixels::of(sprite.texture->file);
    if (!pixels) return eng::Color::clear();
    const eng::Rect& region = sprite.region;
    const eng::Border& b = sprite.border;
    bool slices = image.type == eng::ImageType::Sliced && !b.empty();
    float u = slices ? sliced(q.x - r.x, r.w, b.left, b.right, region.w) : fx * region.w;
    float v = slices ? sliced(q.y - r.y, r.h, b.bottom, b.top, region.h) : fy * region.h;
    texel = pixels->at(region.x + u, region.y + v);
  }
  const eng::Color& tint = image.color;
  return {texel.r * tint.r, texel.g * tint.g, texel.b * tint.b, texel.a * tint.a * groups};
}

// The canvas rectangles of the masks on a node and above it.
std::vector<eng::Rect> masksAbove(const eng::Node& node) {
  std::vector<eng::Rect> masks;
  for (const eng::Node* up = &node; up; up = up->parent())
    if (up->get_component<eng::Mask>()) masks.push_back(canvasRect(*up));
  return masks;
}

eng::Color over(eng::Color top, eng::Color under) {
  auto mix = [&](float a, float b) { return a * top.a + b * (1 - top.a); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

float luminance(eng::Color c) {
  auto linear = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float contrast(eng::Color a, eng::Color b) {
  float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
std::string oneDecimal(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
  return text;
}

bool isAncestor(const eng::Node& up, const eng::Node& node) {
  for (const eng::Node* at = node.parent(); at; at = at->parent())
    if (at == &up) return true;
  return false;
}
bool underButton(const eng::Node& node) {
  for (const eng::Node* up = &node; up; up = up->parent())
    if (up->get_component<eng::Button>()) return true;
  return false;
}

}  // namespace

std::vector<std::string> LayoutCheck::run(const eng::Node& root,
                                          const std::vector<const eng::Node*>& over) {
  root_ = &root;
  over_ = over;
  screen_ = {0, 0, eng::Canvas::canvas_size().x, eng::Canvas::canvas_size().y};
  visit(root);
  for (const eng::Node* node : over) visit(*node);
  for (size_t i = 0; i < buttons_.size(); ++i)
    for (size_t j = i + 1; j < buttons_.size(); ++j)
      if (overlap(buttons_[i].rect, buttons_[j].rect))
        fail(*buttons_[i].node, "overlaps the button " + buttons_[j].node->path());

  std::vector<eng::Canvas*> canvases;
  eng::Canvas::collect(eng::world(), canvases);
  for (eng::Canvas* canvas : canvases) collect(*canvas->node(), 1, Scope::Other);
  if (kReadsPixels) {
    checkTexts();
    checkPictures();
  }
  return std::move(faults_);
}

// --- boxes and buttons ---

void LayoutCheck::visit(const eng::Node& node) {
  if (!node.active_in_hierarchy() || (&node != root_ && isDialog(node))) return;
  checkTextFits(node);
  if (auto* button = node.get_component<eng::Button>(); button && button->can_click()) {
    if (!reacts(*button)) fail(node, "button has no handler");
    checkTappable(node);
  } else if (takesTaps(node)) {
    checkTappable(node);
  }
  for (const auto& child : node.children()) visit(*child);
}

void LayoutCheck::checkTextFits(const eng::Node& node) {
  auto* text = node.get_component<eng::Text>();
  if (!text || text->text.empty() || text->color.a * eng::AlphaGroup::alpha_of(node) <= 0.01f)
    return;
  eng::Rect box = node.local_rect();
  eng::Vec2 size = renderer_.measure_text(text->text, &text->effective_font(), text->font_size,
                                          text->wrap ? box.w : 0);
  if (size.x > box.w + kSlack)
    fail(node, "text \"" + text->text + "\" is " + std::to_string(static_cast<int>(size.x)) +
                   " wide in a box of " + std::to_string(static_cast<int>(box.w)));
  eng::Rect ink = eng::transformed_bounds(node.local_to_world(), text->ink_rect());
  if (scrolls(node)) return;
  if (!inside(ink, screen_))
    fail(node, "text \"" + text->text + "\" at " + describe(ink) + " is off the screen");
  if (const eng::Node* mask = clippingMask(node); mask && !inside(ink, canvasRect(*mask)))
    fail(node, "text \"" + text->text + "\" is cut by the mask " + mask->path());
}

// A button, or another element the player taps (a tile).
void LayoutCheck::checkTappable(const eng::Node& node) {
  eng::Rect rect = canvasRect(node);
  if (scrolls(node)) return;
  if (!inside(rect, screen_)) fail(node, "button at " + describe(rect) + " is off the screen");
  buttons_.push_back({&node, rect});
}

// --- what is drawn ---

// As the engine draws: active nodes, enabled pictures and texts, alpha groups multiplied.
void LayoutCheck::collect(const eng::Node& node, float alpha, Scope scope) {
  if (!node.active_self() || node.destroying()) return;
  if (&node == root_ || std::ranges::find(over_, &node) != over_.end()) {
    scope = &node == root_ ? Scope::Screen : Scope::Over;
  } else if (scope == Scope::Screen && isDialog(node)) {
    scope = Scope::Other;
  }
  if (auto* group = node.get_component<eng::AlphaGroup>(); group && group->enabled()) {
    alpha = (group->ignore_parent_groups ? 1 : alpha) * group->alpha;
    if (alpha <= 0) return;
  }
  auto* image = node.get_component<eng::Image>();
  if (image && image->enabled() && image->color.a * alpha > 0.01f)
    drawn_.push_back({&node, image, nullptr, alpha, canvasRect(node), scope,
                      node.local_to_world().inverse(), masksAbove(node)});
  auto* text = node.get_component<eng::Text>();
  if (text && text->enabled() && !text->text.empty() && text->color.a * alpha > 0.01f) {
    eng::Rect ink = eng::transformed_bounds(node.local_to_world(), text->ink_rect());
    drawn_.push_back({&node, nullptr, text, alpha, ink, scope, {}, {}});
  }
  for (const auto& child : node.children()) collect(*child, alpha, scope);
}

// --- texts on what is under them ---

void LayoutCheck::checkTexts() {
  // A picture of the screen over all of it is a layer over what is drawn before (a notice's
  // dimming mask): only what comes after it is read.
  size_t layer = 0;
  for (size_t i = 0; i < drawn_.size(); ++i)
    if (drawn_[i].image && drawn_[i].scope == Scope::Screen && inside(screen_, drawn_[i].rect) &&
        drawn_[i].image->color.a * drawn_[i].alpha >= 0.3f)
      layer = i;
  for (size_t t = layer; t < drawn_.size(); ++t) {
    const Drawn& mine = drawn_[t];
    if (!mine.text || mine.scope == Scope::Other || scrolls(*mine.node)) continue;
    const std::string& words = mine.text->text;
    // A copy of the same words drawn over it is its shadow or glow, not what hides it.
    auto echoes = [&](const Drawn& other) {
      auto shared = intersection(other.rect, mine.rect);
      return other.text && other.text->text == words && shared &&
             shared->w * shared->h >= 0.5f * mine.rect.w * mine.rect.h;
    };
    if (std::any_of(drawn_.begin() + static_cast<std::ptrdiff_t>(t) + 1, drawn_.end(), echoes))
      continue;

    Reading read = readAt(t);
    if (read.cover && static_cast<float>(read.covered) >= kCoveredShare * read.samples)
      fail(*mine.node, "text \"" + words + "\" is covered by " + read.cover->node->path());
    if (read.covered == read.samples) continue;

    eng::Color backdrop = read.backdrop;
    const eng::Text& text = *mine.text;
    if (text.outline_width > 0 && text.outline_color.a > 0) {
      eng::Color ring = text.outline_color;
      ring.a *= mine.alpha;
      backdrop = over(ring, backdrop);
    }
    eng::Color letters = text.color;
    letters.a *= mine.alpha;
    bool large = text.font_size >= kLargeLabelSize && underButton(*mine.node);
    float needed = large ? kLargeLabelContrast : kTextContrast;
    float got = contrast(over(letters, backdrop), backdrop);
    if (got < needed)
      fail(*mine.node, "text \"" + words + "\" has a contrast of " + oneDecimal(got) +
                           " : 1 on what is under it, below " + oneDecimal(needed));
  }
}

// What the text drawn t-th covers: at each sample point of its letters, what is drawn over
// it (the first opaque picture or other text), else the pictures under it composed.
LayoutCheck::Reading LayoutCheck::readAt(size_t t) const {
  const Drawn& mine = drawn_[t];
  std::vector<const Drawn*> below, above;
  for (size_t i = 0; i < drawn_.size(); ++i) {
    const Drawn& other = drawn_[i];
    if (i == t || !intersection(other.rect, mine.rect)) continue;
    if (i < t && other.image) below.push_back(&other);
    if (i > t && other.scope != Scope::Other) above.push_back(&other);
  }
  Reading read;
  eng::Color sum{0, 0, 0, 0};
  std::vector<eng::Vec2> points = samples(mine.rect);
  read.samples = static_cast<int>(points.size());
  for (eng::Vec2 p : points) {
    auto hides = std::ranges::find_if(above, [&](const Drawn* other) {
      return other->image ? pixel(*other, p).a >= kOpaque
                          : other->text->text != mine.text->text && other->rect.contains(p);
    });
    if (hides != above.end()) {
      read.cover = read.cover ? read.cover : *hides;
      ++read.covered;
      continue;
    }
    eng::Color under = eng::Color::black();
    for (const Drawn* picture : below) under = over(pixel(*picture, p), under);
    sum = {sum.r + under.r, sum.g + under.g, sum.b + under.b, 1};
  }
  float seen = static_cast<float>(read.samples - read.covered);
  if (seen > 0) read.backdrop = {sum.r / seen, sum.g / seen, sum.b / seen, 1};
  return read;
}

eng::Color LayoutCheck::pixel(const Drawn& picture, eng::Vec2 point) {
  return pixelOf(*picture.image, picture.alpha, picture.to_local, picture.clipped, point);
}

// --- pictures over pictures ---

void LayoutCheck::checkPictures() {
  std::vector<const Drawn*> pictures;
  for (const Drawn& d : drawn_)
    if (d.image && d.image->sprite && d.scope == Scope::Screen && !scrolls(*d.node))
      pictures.push_back(&d);
  for (size_t i = 0; i < pictures.size(); ++i) {
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      const Drawn& a = *pictures[i];
      const Drawn& b = *pictures[j];
      auto shared = intersection(a.rect, b.rect);
      if (!shared || inside(a.rect, b.rect) || inside(b.rect, a.rect)) continue;
      if (a.node->parent() == b.node->parent() || isAncestor(*a.node, *b.node) ||
          isAncestor(*b.node, *a.node))
        continue;
      std::vector<eng::Vec2> points = samples(*shared);
      auto both = std::ranges::count_if(points, [&](eng::Vec2 p) {
        return pixel(a, p).a >= kOpaque && pixel(b, p).a >= kOpaque;
      });
      if (static_cast<float>(both) >= kOverlapShare * static_cast<float>(points.size()))
        fail(*b.node, "picture lies over the picture " + a.node->path());
    }
  }
}

void LayoutCheck::fail(const eng::Node& node, const std::string& what) {
  faults_.push_back(node.path() + ": " + what);
}

}  // namespace layout_test
