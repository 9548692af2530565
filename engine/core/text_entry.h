// TextEntry: the keyboard's text for the one field being edited. A field takes the focus
// with what it does with typed text, the erase key and the enter key; the backend hands
// those over while a field has the focus (and shows the phone's keyboard meanwhile). A
// field that takes the focus takes it from the previous one, which is told it lost it.
//
//   TextEntry::Id id = TextEntry::instance().focus({on_text, on_erase, on_submit, on_blur});
//   TextEntry::instance().type("12");   // what the backend does for typed text
//
// Threads: main thread only.
#pragma once

#include <functional>
#include <string_view>

namespace eng {

class TextEntry {
 public:
  using Id = int;

  // What the focused field does with the keys.
  struct Receiver {
    std::function<void(std::string_view)> text;  // typed text, UTF-8
    std::function<void()> erase;                 // the erase key (one character back)
    std::function<void()> submit;                // the enter key
    std::function<void()> blur;                  // another field took the focus
  };

  // The run's text entry (eng::Run).
  static TextEntry& instance();

  // Gives the keys to a receiver; returns its id (never 0).
  Id focus(Receiver receiver);
  // Takes the keys back from that receiver without telling it; other ids are ignored.
  void release(Id id);
  // True while a field has the focus.
  bool active() const { return focused_ != 0; }

  // From the backend: typed text, the erase key, the enter key (nothing without a focus).
  void type(std::string_view text);
  void erase();
  void submit();

 private:
  Receiver receiver_;
  Id focused_ = 0;
  Id next_id_ = 1;
};

}  // namespace eng
