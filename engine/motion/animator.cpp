/*
 * Plays clips on separate tracks by writing sampled values into the nodes they name. play and
 * queue turn a name into an entry, begin makes it current and looks up its targets, and update
 * moves the tracks on, passing leftover time from one cycle or clip to the next. Callbacks may
 * call play or stop on the same track; the track's epoch counter is how end_cycle notices.
 */
#include "engine/motion/animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"

namespace eng {
namespace {

using Property = AnimationClip::Property;

const std::string kNoClip;

bool same_sprite(const Sprite& a, const Sprite& b) {
  return a.texture == b.texture && a.region == b.region && a.border == b.border;
}

}  // namespace

Animator::Entry Animator::entry_for(std::string_view clip, bool loop, std::function<void()> on_done,
                                    int track) const {
  if (track < 0 || track >= kTracks) {
    log::error("Animator on ", node()->path(), ": no track ", track);
    return {};
  }
  auto it = clips.find(clip);
  if (it == clips.end()) {
    log::error("Animator on ", node()->path(), ": no clip \"", clip, "\"");
    return {};
  }
  // The entry points into clips, so a clip must stay in the map while it is playing or queued.
  return {it->first, &it->second, loop, std::move(on_done)};
}

bool Animator::play(std::string_view clip, bool loop, std::function<void()> on_done, int track) {
  // Checked before the track is touched: an unknown clip leaves the current one and its queue as
  // they were.
  Entry entry = entry_for(clip, loop, std::move(on_done), track);
  if (!entry.clip) return false;
  Track& t = tracks_[track];
  t.queue.clear();
  begin(t, std::move(entry), 0);
  return true;
}

bool Animator::play(std::string_view clip) {
  auto it = clips.find(clip);
  return play(clip, it != clips.end() && it->second.loop);
}

bool Animator::queue(std::string_view clip, bool loop, std::function<void()> on_done, int track) {
  Entry entry = entry_for(clip, loop, std::move(on_done), track);
  if (!entry.clip) return false;
  Track& t = tracks_[track];
  // A looping clip of nonzero length also gives way to the queue, at the end of its current cycle.
  if (t.playing) {
    t.queue.push_back(std::move(entry));
  } else {
    begin(t, std::move(entry), 0);
  }
  return true;
}

void Animator::stop(int track, bool to_start) {
  if (track < 0 || track >= kTracks) return;
  Track& t = tracks_[track];
  // Needs the current clip, so it comes before the reset; on_done is dropped without being called.
  if (to_start && t.current.clip) apply(t, 0);
  t.current = {};
  t.playing = false;
  t.queue.clear();
  ++t.epoch;
}

const std::string& Animator::current_clip(int track) const {
  return track >= 0 && track < kTracks ? tracks_[track].current.name : kNoClip;
}

bool Animator::is_playing(int track) const {
  return track >= 0 && track < kTracks && tracks_[track].playing;
}

float Animator::time(int track) const {
  return track >= 0 && track < kTracks ? tracks_[track].time : 0;
}

void Animator::start() {
  if (!autoplay.empty() && current_clip().empty()) play(autoplay);
}

void Animator::update(float dt) {
  for (int i = 0; i < kTracks; ++i) advance(i, dt);
}

void Animator::begin(Track& track, Entry entry, float time) {
  track.current = std::move(entry);
  track.playing = true;
  track.time = time;
  ++track.epoch;
  bind(track);
  // The time carried over can exceed this clip's length; the pose is clamped, while track.time
  // keeps the rest for advance to use up.
  apply(track, std::min(time, track.current.clip->duration));
}

void Animator::bind(Track& track) {
  const auto& channels = track.current.clip->channels;
  // One binding per channel, at the same index. A missing node leaves its binding empty, and
  // apply_channel skips it.
  track.bindings.assign(channels.size(), {});
  for (size_t i = 0; i < channels.size(); ++i) {
    Node* n = node()->find(channels[i].node);
    if (!n) {
      log::error("Animator on ", node()->path(), ": clip \"", track.current.name,
                 "\" animates a missing node \"", channels[i].node, "\"");
      continue;
    }
    Binding& b = track.bindings[i];
    b.node = n;
    b.group = n->get_component<AlphaGroup>();
    b.graphic = n->get_component<Graphic>();
    b.image = n->get_component<Image>();
  }
}

void Animator::advance(int index, float dt) {
  Track& t = tracks_[index];
  if (!t.playing) return;
  // With a 1.0 s loop at 0.9 s and nothing queued, a dt of 1.3 gives 2.2 s: two cycles end,
  // on_loop is called twice and the pose is taken at about 0.2 s.
  t.time += dt;
  for (;;) {
    float duration = t.current.clip->duration;
    // A looping clip of length 0 just holds its pose.
    bool cycle_ended = t.time >= duration && (duration > 0 || !t.current.loop);
    if (!cycle_ended) break;
    if (!end_cycle(index) || !t.playing) return;
  }
  apply(t, t.time);
}

bool Animator::end_cycle(int index) {
  Track& t = tracks_[index];
  float duration = t.current.clip->duration;
  unsigned epoch = t.epoch;
  if (t.current.loop && t.queue.empty()) {
    t.time -= duration;
    if (on_loop) on_loop(index, t.current.name);
    return t.epoch == epoch;
  }
  // The clip ends here: land on its last pose, then the queue goes on.
  float leftover = t.time - duration;
  apply(t, duration);
  t.time = duration;
  // Cleared before the callback, so a queue call from it begins its clip at once.
  t.playing = false;
  // on_done is moved out before the call, since the callback may replace t.current and with it the
  // function being run.
  if (t.current.loop) {
    if (on_loop) on_loop(index, t.current.name);
  } else if (auto done = std::move(t.current.on_done)) {
    done();
  }
  // The callback played or stopped something on this track; starting the queue now would override
  // it.
  if (t.epoch != epoch) return false;
  if (!t.queue.empty()) {
    Entry next = std::move(t.queue.front());
    t.queue.erase(t.queue.begin());
    begin(t, std::move(next), leftover);
  }
  return true;
}

void Animator::apply(Track& track, float time) {
  const auto& channels = track.current.clip->channels;
  for (size_t i = 0; i < channels.size(); ++i) apply_channel(channels[i], track.bindings[i], time);
}

void Animator::apply_channel(const AnimationClip::Channel& channel, const Binding& binding,
                             float time) {
  Node* n = binding.node.get();
  if (!n) return;
  switch (channel.property) {
    case Property::Position:
      n->set_local_position(channel.sample(time));
      break;
    case Property::Scale:
      n->set_local_scale(channel.sample(time));
      break;
    case Property::Rotation:
      n->set_rotation(channel.sample(time).x);
      break;
    case Property::Alpha:
      if (AlphaGroup* g = binding.group.get()) {
        g->alpha = channel.sample(time).x;
      } else if (Graphic* g = binding.graphic.get()) {
        g->color.a = channel.sample(time).x;
      }
      break;
    case Property::Sprite: {
      int key = channel.key_at(time);
      Image* image = binding.image.get();
      // Before the first sprite key the picture is left alone.
      if (key >= 0 && image && !same_sprite(image->sprite, channel.keys[key].sprite))
        image->sprite = channel.keys[key].sprite;
      break;
    }
  }
}

}  // namespace eng
