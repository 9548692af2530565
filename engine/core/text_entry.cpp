#include "engine/core/text_entry.h"

#include <utility>

#include "engine/core/run.h"

namespace eng {

TextEntry& TextEntry::instance() { return Run::current().get<TextEntry>(); }

TextEntry::Id TextEntry::focus(Receiver receiver) {
  // The previous field hears of it only after the new one has the keys, so that it may
  // not take them back.
  Receiver previous = std::exchange(receiver_, std::move(receiver));
  focused_ = next_id_++;
  if (previous.blur) previous.blur();
  return focused_;
}

void TextEntry::release(Id id) {
  if (id == 0 || id != focused_) return;
  focused_ = 0;
  receiver_ = {};
}

// Each call runs a copy: the field may release the focus, or go, while it handles a key.
void TextEntry::type(std::string_view text) {
  if (auto call = receiver_.text; active() && call) call(text);
}

void TextEntry::erase() {
  if (auto call = receiver_.erase; active() && call) call();
}

void TextEntry::submit() {
  if (auto call = receiver_.submit; active() && call) call();
}

}  // namespace eng
