/*
 * Builds each public tween as a ValueTween or SequenceCore, hands it to the TweenManager and
 * returns a handle to the same object. Property tweens pass through launch_on, which ties them to
 * their target; count and the to functions have no target and go straight to launch_value. Each
 * ValueTween carries a read and a write function that convert between the property's type and the
 * four floats of a TweenValue. The read runs when the tween begins and the write whenever it
 * moves. The stopping functions only give the manager a test that picks tweens.
 */
#include "engine/motion/tweens.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/motion/sequence_core.h"
#include "engine/motion/tween_manager.h"
#include "engine/motion/value_tween.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace eng::tween {
namespace {

using detail::TweenManager;
using detail::TweenValue;
using detail::ValueTween;

// Hands a new tween to the manager.
template <class Handle>
Handle launch(std::shared_ptr<detail::TweenCore> core) {
  // The pointer is copied here and moved only on the next line, so the manager and the handle
  // share one tween. Moving it into add would leave the handle empty.
  TweenManager::instance().add(core);
  return Handle(std::move(core));
}

Tween launch_value(std::shared_ptr<ValueTween> core, float seconds) {
  // A negative time becomes 0. ValueTween::play_loop takes a zero duration as full progress, so
  // such a tween writes its end value at its first move.
  core->duration = std::max(seconds, 0.0f);
  return launch<Tween>(std::move(core));
}

// A tween of a property of target, tied to it.
Tween launch_on(Object* target, const char* what, int size, ValueTween::Read read,
                ValueTween::Write write, TweenValue end, float seconds) {
  // Checked before anything is built, since the read and write functions use the target without a
  // check of their own.
  if (!target) {
    log::error("tween::", what, ": the target is null");
    return Tween();
  }
  // size says how many of the four floats are interpolated; play_loop leaves the rest at 0.
  auto core = std::make_shared<ValueTween>(size, std::move(read), std::move(write), end);
  // Set before the manager gets the tween, because begin looks for a lost target before it reads
  // the start. kill_target also finds tweens by this field.
  core->target = target;
  core->has_target = true;
  return launch_value(std::move(core), seconds);
}

// These casts are unchecked. They hold because each function below gives launch_on a pointer of
// the very type that its read and write functions cast back to; keep the two in step when adding a
// property.
Node& node(Object* o) { return *static_cast<Node*>(o); }
AlphaGroup& group(Object* o) { return *static_cast<AlphaGroup*>(o); }
Graphic& graphic(Object* o) { return *static_cast<Graphic*>(o); }
Image& image(Object* o) { return *static_cast<Image*>(o); }

}  // namespace

// --- nodes ---

Tween move_local(Node* n, Vec2 to, float seconds) {
  // The functions capture nothing and get the object from the tween's own target, so no raw
  // pointer to the node is kept in them.
  return launch_on(
      n, "move_local", 2, [](Object* o) { return detail::value_of(node(o).local_position()); },
      [](Object* o, const TweenValue& v) { node(o).set_local_position(detail::vec2_of(v)); },
      detail::value_of(to), seconds);
}

Tween move_local_x(Node* n, float to, float seconds) {
  return launch_on(
      n, "move_local_x", 1, [](Object* o) { return detail::value_of(node(o).local_position().x); },
      [](Object* o, const TweenValue& v) {
        // y is read again at every write, so another tween or game code can change it meanwhile.
        // If y has become 12 when x reaches 5, the node goes to {5, 12}, not back to the y it had
        // at the start.
        node(o).set_local_position({v[0], node(o).local_position().y});
      },
      detail::value_of(to), seconds);
}

Tween move_local_y(Node* n, float to, float seconds) {
  return launch_on(
      n, "move_local_y", 1, [](Object* o) { return detail::value_of(node(o).local_position().y); },
      [](Object* o, const TweenValue& v) {
        node(o).set_local_position({node(o).local_position().x, v[0]});
      },
      detail::value_of(to), seconds);
}

// Start and end are both world positions and each write sets the world position anew, so the path
// does not depend on the node's local position under its parent.
Tween move(Node* n, Vec2 to, float seconds) {
  return launch_on(
      n, "move", 2, [](Object* o) { return detail::value_of(node(o).world_position()); },
      [](Object* o, const TweenValue& v) { node(o).set_world_position(detail::vec2_of(v)); },
      detail::value_of(to), seconds);
}

Tween scale(Node* n, Vec2 to, float seconds) {
  return launch_on(
      n, "scale", 2, [](Object* o) { return detail::value_of(node(o).local_scale()); },
      [](Object* o, const TweenValue& v) { node(o).set_local_scale(detail::vec2_of(v)); },
      detail::value_of(to), seconds);
}

// Both axes get the same end but keep their own starts: from {1, 2} to 3, half progress gives {2,
// 2.5}.
Tween scale(Node* n, float to, float seconds) { return scale(n, Vec2{to, to}, seconds); }

Tween scale_x(Node* n, float to, float seconds) {
  return launch_on(
      n, "scale_x", 1, [](Object* o) { return detail::value_of(node(o).local_scale().x); },
      [](Object* o, const TweenValue& v) {
        // Keeps the current y scale, so scale_x and scale_y can run together on one node.
        node(o).set_local_scale(Vec2{v[0], node(o).local_scale().y});
      },
      detail::value_of(to), seconds);
}

Tween scale_y(Node* n, float to, float seconds) {
  return launch_on(
      n, "scale_y", 1, [](Object* o) { return detail::value_of(node(o).local_scale().y); },
      [](Object* o, const TweenValue& v) {
        node(o).set_local_scale(Vec2{node(o).local_scale().x, v[0]});
      },
      detail::value_of(to), seconds);
}

// The angle is interpolated as a plain number, with no search for the shorter way: from 350 to 10
// it turns back through 340 degrees.
Tween rotate(Node* n, float degrees, float seconds) {
  return launch_on(
      n, "rotate", 1, [](Object* o) { return detail::value_of(node(o).rotation()); },
      [](Object* o, const TweenValue& v) { node(o).set_rotation(v[0]); }, detail::value_of(degrees),
      seconds);
}

Tween size(Node* n, Vec2 to, float seconds) {
  return launch_on(
      n, "size", 2, [](Object* o) { return detail::value_of(node(o).size()); },
      [](Object* o, const TweenValue& v) { node(o).set_size(detail::vec2_of(v)); },
      detail::value_of(to), seconds);
}

// --- graphics ---

Tween fade(AlphaGroup* g, float to, float seconds) {
  return launch_on(
      g, "fade", 1, [](Object* o) { return detail::value_of(group(o).alpha); },
      [](Object* o, const TweenValue& v) { group(o).alpha = v[0]; }, detail::value_of(to), seconds);
}

// A color tween writes the alpha too, so when both run on one graphic, the alpha is that of the
// last write.
Tween fade(Graphic* g, float to, float seconds) {
  return launch_on(
      g, "fade", 1, [](Object* o) { return detail::value_of(graphic(o).color.a); },
      [](Object* o, const TweenValue& v) { graphic(o).color.a = v[0]; }, detail::value_of(to),
      seconds);
}

// Alpha is the fourth number; to keep it unchanged, pass a colour with the graphic's present
// alpha.
Tween color(Graphic* g, Color to, float seconds) {
  return launch_on(
      g, "color", 4, [](Object* o) { return detail::value_of(graphic(o).color); },
      [](Object* o, const TweenValue& v) { graphic(o).color = detail::color_of(v); },
      detail::value_of(to), seconds);
}

Tween fill(Image* i, float to, float seconds) {
  return launch_on(
      i, "fill", 1, [](Object* o) { return detail::value_of(image(o).fill_amount); },
      [](Object* o, const TweenValue& v) { image(o).fill_amount = v[0]; }, detail::value_of(to),
      seconds);
}

// --- numbers and custom values ---

Tween count(float from, float to, float seconds, std::function<void(float)> on_value) {
  // Calling an empty std::function throws, so it is refused here instead of failing at the first
  // move.
  if (!on_value) {
    log::error("tween::count: no function to call with the value");
    return Tween();
  }
  auto core = std::make_shared<ValueTween>(
      1, nullptr, [on_value](Object*, const TweenValue& v) { on_value(v[0]); },
      detail::value_of(to));
  // Stands in for the null read function above: begin takes from_value first, and without it would
  // start from zero.
  core->from_value = detail::value_of(from);
  return launch_value(std::move(core), seconds);
}

// Both functions are copied into the tween. With no target to end it early, whatever they refer to
// must live until the tween ends or is killed.
Tween to(std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
  if (!get || !set) {
    log::error("tween::to: a getter and a setter are needed");
    return Tween();
  }
  return launch_value(std::make_shared<ValueTween>(
                          1, [get](Object*) { return detail::value_of(get()); },
                          [set](Object*, const TweenValue& v) { set(v[0]); }, detail::value_of(to)),
                      seconds);
}

Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds) {
  if (!get || !set) {
    log::error("tween::to: a getter and a setter are needed");
    return Tween();
  }
  return launch_value(
      std::make_shared<ValueTween>(
          2, [get](Object*) { return detail::value_of(get()); },
          [set](Object*, const TweenValue& v) { set(detail::vec2_of(v)); }, detail::value_of(to)),
      seconds);
}

// --- sequences ---

Sequence sequence() { return launch<Sequence>(std::make_shared<detail::SequenceCore>()); }

// --- stopping ---

int kill(const TweenId& id, bool complete) {
  // An empty id names no tween, so it ends nothing.
  if (id.empty()) return 0;
  return TweenManager::instance().kill_if([&](const detail::TweenCore& t) { return t.id == id; },
                                          complete);
}

int kill_target(const Object* target, bool complete) {
  // Tweens made by count and to have a null target, so without this check a null argument would
  // match and end them all.
  if (!target) return 0;
  return TweenManager::instance().kill_if(
      [&](const detail::TweenCore& t) { return t.target.get() == target; }, complete);
}

int kill_all(bool complete) {
  return TweenManager::instance().kill_if([](const detail::TweenCore&) { return true; }, complete);
}

int active_count() { return TweenManager::instance().active_count(); }

}  // namespace eng::tween
