// InputField: a one-line text field. A click gives it the keyboard (TextEntry): typed text
// goes at the end, the erase key takes the last character back, and the enter key gives
// the keyboard up and hands the text to on_submit. Its Text (label) shows the value, with
// a caret while it is being edited; a value longer than shown_bytes shows its start, and
// while being edited its end, cut between characters.
//
//   field->on_submit = [](const std::string& text) { ... };
//   field->set_value("12");
//
// The field gives the keyboard up when it is disabled or destroyed. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/text_entry.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/text.h"

namespace eng {

class InputField : public Component, public PointerHandler {
 public:
  static constexpr std::string_view kCaret = "|";
  static constexpr std::string_view kCut = "...";

  Ref<Text> label;
  int max_bytes = 4096;  // typed text that would make the value longer is dropped
  int shown_bytes = 32;  // negative counts as 0
  std::function<void(const std::string&)> on_submit;

  const std::string& value() const { return value_; }
  // Replaces the value; an edit under way ends without submitting.
  void set_value(std::string value);
  // True while the field has the keyboard.
  bool focused() const { return focus_ != 0; }
  // Takes the keyboard (from any other field).
  void focus();

  void on_pointer_click(const PointerEvent&) override { focus(); }

 protected:
  void start() override { show(); }
  void on_disable() override { give_up(); }
  void on_destroy() override { give_up(); }

 private:
  void type(std::string_view text);
  void erase();
  void submit();
  // Gives the keyboard back (when it has it) and shows the value without the caret.
  void give_up();
  void show();

  std::string value_;
  TextEntry::Id focus_ = 0;
};

}  // namespace eng
