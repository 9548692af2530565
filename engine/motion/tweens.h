// Making and stopping tweens. Each function starts a tween that runs from the next frame
// update on (in the world's Update phase) until it ends by itself; chain settings on the
// returned handle (tween.h). A tween of a destroyed object stops quietly.
//
// Sections: nodes | graphics | numbers and custom values | sequences | stopping
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tween.h"
#include "engine/motion/tween_id.h"

namespace eng {

class AlphaGroup;
class Graphic;
class Image;

namespace tween {

// A null target logs an error and gives an inactive handle.

// --- nodes ---
// Moves the node's local position (its pivot in the parent's space) to a point.
Tween move_local(Node* node, Vec2 to, float seconds);
// Moves only the local x.
Tween move_local_x(Node* node, float to, float seconds);
// Moves only the local y.
Tween move_local_y(Node* node, float to, float seconds);
// Moves the node's position in its root's space (canvas units under a canvas).
Tween move(Node* node, Vec2 to, float seconds);
// Scales the node.
Tween scale(Node* node, Vec2 to, float seconds);
Tween scale(Node* node, float to, float seconds);
// Scales only x (or y).
Tween scale_x(Node* node, float to, float seconds);
Tween scale_y(Node* node, float to, float seconds);
// Turns the node's z rotation to an angle in degrees (no wrapping: -360 turns once).
Tween rotate(Node* node, float degrees, float seconds);
// Changes the size of the node's rectangle.
Tween size(Node* node, Vec2 to, float seconds);

// --- graphics ---
// Fades an alpha group.
Tween fade(AlphaGroup* group, float to, float seconds);
// Fades an image or text (the alpha of its colour).
Tween fade(Graphic* graphic, float to, float seconds);
// Changes the colour of an image or text (alpha included).
Tween color(Graphic* graphic, Color to, float seconds);
// Changes an image's fill amount.
Tween fill(Image* image, float to, float seconds);

// --- numbers and custom values ---
// Counts from one number to another, calling on_value with the value every frame; the
// last call gets exactly `to`.
Tween count(float from, float to, float seconds, std::function<void(float)> on_value);
// Tweens anything through a getter (read at the start) and a setter.
Tween to(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds);

// --- sequences ---
// An empty sequence; add its pieces before the next frame update, when it starts.
Sequence sequence();

// --- stopping ---
// Ends every tween with this id (with complete: jumping to its end first); returns how many.
int kill(const TweenId& id, bool complete = false);
// Ends every tween whose target is this object.
int kill_target(const Object* target, bool complete = false);
// Ends every tween.
int kill_all(bool complete = false);
// Number of running tweens and sequences (not counting those inside sequences).
int active_count();

}  // namespace tween
}  // namespace eng
