/*
 * Builds a timeline by handing tweens, pauses and callbacks to the SequenceCore behind the handle.
 * Each call first asks open() whether the sequence may still change and then, for a tween, asks
 * piece_of() whether it may join. If either answers null, the call changes nothing and still
 * returns the handle for chaining.
 */
#include "engine/motion/sequence.h"

#include "engine/core/log.h"
#include "engine/motion/sequence_core.h"

namespace eng {

using detail::SequenceCore;
using detail::TweenCore;

namespace {

// A callback piece: a moment whose completion runs fn.
std::shared_ptr<TweenCore> callback_piece(std::function<void()> fn) {
  // Its duration stays 0, so the piece takes no room and on_complete fires as the playhead reaches
  // it.
  auto piece = std::make_shared<TweenCore>();
  piece->on_complete = std::move(fn);
  return piece;
}

}  // namespace

// The cast needs the handle to hold a SequenceCore, which the constructor does not check.
SequenceCore* Sequence::open() const {
  return static_cast<SequenceCore*>(unstarted_core("a sequence's pieces"));
}

std::shared_ptr<TweenCore> Sequence::piece_of(const TweenRef& tween) const {
  auto piece = tween.core_.lock();
  if (!piece || !piece->alive()) {
    log::warn("tween: a sequence ignores a tween that has ended");
    return nullptr;
  }
  if (piece->parent || piece->started) {
    log::error("tween: a tween that has started or is in a sequence cannot join another");
    return nullptr;
  }
  // Otherwise its parent would point to itself and root() would never return.
  if (piece.get() == core()) {
    log::error("tween: a sequence cannot contain itself");
    return nullptr;
  }
  return piece;
}

Sequence& Sequence::append(const TweenRef& tween) {
  if (SequenceCore* s = open())
    if (auto piece = piece_of(tween)) s->place(std::move(piece), s->duration);
  return *this;
}

Sequence& Sequence::join(const TweenRef& tween) {
  // After append(A) of 1 s and append(B), last_start() is 1, so a joined tween starts at 1 with B.
  if (SequenceCore* s = open())
    if (auto piece = piece_of(tween)) s->place(std::move(piece), s->last_start());
  return *this;
}

Sequence& Sequence::insert(float at, const TweenRef& tween) {
  if (SequenceCore* s = open())
    if (auto piece = piece_of(tween)) s->place(std::move(piece), at);
  return *this;
}

Sequence& Sequence::prepend(const TweenRef& tween) {
  if (SequenceCore* s = open())
    if (auto piece = piece_of(tween)) s->prepend(std::move(piece));
  return *this;
}

Sequence& Sequence::append_interval(float seconds) {
  if (SequenceCore* s = open()) s->append_interval(seconds);
  return *this;
}

Sequence& Sequence::prepend_interval(float seconds) {
  if (SequenceCore* s = open()) s->prepend_interval(seconds);
  return *this;
}

Sequence& Sequence::append_callback(std::function<void()> fn) {
  if (SequenceCore* s = open()) s->place(callback_piece(std::move(fn)), s->duration);
  return *this;
}

Sequence& Sequence::insert_callback(float at, std::function<void()> fn) {
  if (SequenceCore* s = open()) s->place(callback_piece(std::move(fn)), at);
  return *this;
}

}  // namespace eng
