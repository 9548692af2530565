// Animator: plays the named clips of animation_clip.h on its node's subtree, standing in
// for a skeletal animation player. Each track plays one clip at a time, looping or once,
// with a queue of clips to follow; later tracks win on a property both animate.
//
//   anim->play("01-appear", false);
//   anim->queue("02-idle", true);          // after "01-appear" ends
//   anim->play("shouji", false, [this] { counted(); });
//
// Template fields: "clips" (see animation_clip.h) and "autoplay" (a clip played with its
// own loop flag when the component starts, unless something was played before).
// Callbacks may play, queue or stop clips on any track; the track then follows the
// newest call.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/motion/animation_clip.h"

namespace eng {

class AlphaGroup;
class Graphic;
class Image;

class Animator : public Component {
 public:
  static constexpr int kTracks = 4;

  AnimationClips clips;  // add clips freely; do not remove one that is playing
  std::string autoplay;
  // Runs each time a looping clip ends a loop (a queued clip then may follow).
  std::function<void(int track, const std::string& clip)> on_loop;

  // Plays a clip from its start now, replacing the track's clip and queue; on_done runs
  // once when a clip that does not loop reaches its end. False (logged) for an unknown
  // clip or track.
  bool play(std::string_view clip, bool loop, std::function<void()> on_done = {}, int track = 0);
  // Plays a clip with its own loop flag, on track 0.
  bool play(std::string_view clip);
  // Plays a clip after the track's current one ends (a looping one: after its current
  // loop); at once when nothing plays there.
  bool queue(std::string_view clip, bool loop, std::function<void()> on_done = {}, int track = 0);
  // Stops a track and drops its queue; with to_start its nodes first take the clip's
  // pose at time 0.
  void stop(int track = 0, bool to_start = false);
  // The clip on a track, "" when none (a clip played to its end stays until replaced).
  const std::string& current_clip(int track = 0) const;
  // True while a clip plays on the track (not once it has played to its end).
  bool is_playing(int track = 0) const;
  // Seconds into the track's clip.
  float time(int track = 0) const;

 protected:
  void start() override;
  void update(float dt) override;

 private:
  struct Entry {
    std::string name;
    const AnimationClip* clip = nullptr;
    bool loop = false;
    std::function<void()> on_done;
  };
  // What one channel drives, found when its clip starts.
  struct Binding {
    Ref<Node> node;
    Ref<AlphaGroup> group;
    Ref<Graphic> graphic;
    Ref<Image> image;
  };
  struct Track {
    Entry current;
    bool playing = false;
    float time = 0;
    unsigned epoch = 0;  // changes with every play and stop, so callbacks can take over
    std::vector<Entry> queue;
    std::vector<Binding> bindings;
  };

  // The entry for a clip on a valid track, or an entry without a clip (logged).
  Entry entry_for(std::string_view clip, bool loop, std::function<void()> on_done, int track) const;
  void begin(Track& track, Entry entry, float time);
  void bind(Track& track);
  void advance(int index, float dt);
  // Handles the end of a loop or of the clip; false when a callback took the track over.
  bool end_cycle(int index);
  void apply(Track& track, float time);
  void apply_channel(const AnimationClip::Channel& channel, const Binding& binding, float time);

  std::array<Track, kTracks> tracks_;
};

}  // namespace eng
