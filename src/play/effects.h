// Effects shared by the parts of the level: the breathing of the low-time and frozen
// overlays, and the playback of a pooled effect (the removal sparkle, the bomb's blast).
#pragma once

namespace eng {
class AlphaGroup;
class Node;
}  // namespace eng

// An opacity and the seconds to reach it.
struct Fade {
  float alpha;
  float seconds;
};

// Fades group to `in`, then pulses it to `first`, to `second` and round again for ever;
// every step carries the group's instance id, so that killing that id stops it.
void fadeThenPulse(eng::AlphaGroup* group, Fade in, Fade first, Fade second);

// Runs the particles of an effect and its "animation" clip once.
void playEffectNode(eng::Node* effect);
