/*
 * Keeps pieces sorted by start time and plays them by translating the sequence's playhead into
 * each piece's own time. Adding a piece or pause updates the length and the start time that join()
 * uses. During play, a move is eased, cut at the piece boundaries, and passed to the pieces step
 * by step until one answers false.
 */
#include "engine/motion/sequence_core.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng::detail {

void SequenceCore::adopt(TweenCore& piece) {
  piece.parent = this;
  // Must come before full_duration() is read: an endless piece would make the sequence's length
  // infinite.
  if (piece.loops < 0) {
    log::warn("tween: an endless tween inside a sequence plays once");
    piece.loops = 1;
  }
}

void SequenceCore::place(std::shared_ptr<TweenCore> piece, float at) {
  adopt(*piece);
  at = std::max(at, 0.0f);
  // With a length of 1, a 0.3 s piece at 0.5 leaves it at 1, while at 0.9 it gives 1.2.
  duration = std::max(duration, at + piece->full_duration());
  auto after = std::upper_bound(pieces_.begin(), pieces_.end(), at,
                                [](float t, const Piece& p) { return t < p.start; });
  pieces_.insert(after, {at, std::move(piece)});
  last_start_ = at;
}

void SequenceCore::prepend(std::shared_ptr<TweenCore> piece) {
  adopt(*piece);
  shift(piece->full_duration());
  pieces_.insert(pieces_.begin(), {0, std::move(piece)});
  last_start_ = 0;
}

void SequenceCore::append_interval(float seconds) {
  last_start_ = duration;
  duration += std::max(seconds, 0.0f);
}

void SequenceCore::prepend_interval(float seconds) { shift(std::max(seconds, 0.0f)); }

void SequenceCore::shift(float seconds) {
  for (auto& p : pieces_) p.start += seconds;
  duration += seconds;
  last_start_ += seconds;
}

float SequenceCore::eased_time(float t) const {
  // Infinite times pass unchanged, so kBefore still lies before a callback at time 0.
  if (ease == Ease::Linear || duration <= 0 || !std::isfinite(t)) return t;
  return eased(ease, t / duration) * duration;
}

bool SequenceCore::play_loop(int /*loop*/, float from, float to, Motion motion) {
  from = eased_time(from);
  to = eased_time(to);
  // Stepping from one piece boundary to the next keeps callbacks and values in time
  // order even when one move spans many pieces (a long frame, a completion).
  while (from != to) {
    // With pieces at 0..1 and 1..2, a move from 0.5 to 1.5 goes 0.5 to 1, then 1 to 1.5.
    float step = next_boundary(from, to);
    if (!move_pieces(from, step, motion)) return false;
    from = step;
  }
  return true;
}

float SequenceCore::next_boundary(float from, float to) const {
  bool up = to > from;
  float next = to;
  for (auto& p : pieces_) {
    for (float b : {p.start, p.start + p.core->delay, p.start + p.core->full_duration()}) {
      if (up ? (b > from && b < next) : (b < from && b > next)) next = b;
    }
  }
  return next;
}

bool SequenceCore::move_pieces(float from, float to, Motion motion) {
  if (to > from) {
    for (auto& p : pieces_)
      if (!p.core->move(from - p.start, to - p.start, motion)) return false;
  } else {
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it)
      if (!it->core->move(from - it->start, to - it->start, motion)) return false;
  }
  return true;
}

void SequenceCore::run_on_kill() {
  TweenCore::run_on_kill();
  for (auto& p : pieces_) p.core->run_on_kill();
}

}  // namespace eng::detail
