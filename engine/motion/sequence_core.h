// SequenceCore: the timeline of a sequence (internal). Its pieces, kept in order of their
// start times, are moved along with the sequence's playhead, from one piece boundary to
// the next: in start order going forward, in reverse going back, so that of two pieces
// on one value the later has the last word.
#pragma once

#include <memory>
#include <vector>

#include "engine/motion/tween_core.h"

namespace eng::detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  // Places a piece at a time (among equal start times, after the pieces already there).
  void place(std::shared_ptr<TweenCore> piece, float at);
  // Places a piece at the start, moving everything else later by its length.
  void prepend(std::shared_ptr<TweenCore> piece);
  // Adds a pause at the end.
  void append_interval(float seconds);
  // Adds a pause at the start.
  void prepend_interval(float seconds);
  // Start time of the last piece or pause added.
  float last_start() const { return last_start_; }
  void run_on_kill() override;

 protected:
  bool play_loop(int loop, float from, float to, Motion motion) override;

 private:
  struct Piece {
    float start;
    std::shared_ptr<TweenCore> core;
  };

  // Makes the piece this sequence's own (an endless piece is played once).
  void adopt(TweenCore& piece);
  void shift(float seconds);
  // The sequence's time curve applied to a time of one loop.
  float eased_time(float t) const;
  // The first piece boundary (start, end of delay, end) strictly between from and to,
  // in the direction of to; else to.
  float next_boundary(float from, float to) const;
  // Moves every piece, in start order going forward and in reverse going back.
  bool move_pieces(float from, float to, Motion motion);

  std::vector<Piece> pieces_;
  float last_start_ = 0;
};

}  // namespace eng::detail
