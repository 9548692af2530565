#include "engine/ui/input_field.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/world.h"

namespace eng {

namespace {

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first bytes of text, at most count, ending between characters.
std::string_view head(std::string_view text, std::size_t count) {
  if (text.size() <= count) return text;
  while (count > 0 && continuation_byte(text[count])) --count;
  return text.substr(0, count);
}

// The last bytes of text, at most count, starting at a character.
std::string_view tail(std::string_view text, std::size_t count) {
  if (text.size() <= count) return text;
  std::size_t from = text.size() - count;
  while (from < text.size() && continuation_byte(text[from])) ++from;
  return text.substr(from);
}

// A byte count of the template; a negative one counts as none.
std::size_t bytes(int count) { return static_cast<std::size_t>(std::max(count, 0)); }

}  // namespace

void InputField::set_value(std::string value) {
  value_ = std::move(value);
  give_up();
  show();
}

void InputField::focus() {
  if (focused()) return;
  Ref<InputField> self = this;
  focus_ = TextEntry::instance().focus({
      [self](std::string_view text) {
        if (self) self->type(text);
      },
      [self] {
        if (self) self->erase();
      },
      [self] {
        if (self) self->submit();
      },
      [self] {
        if (!self) return;
        self->focus_ = 0;
        self->show();
      },
  });
  show();
}

void InputField::type(std::string_view text) {
  if (value_.size() + text.size() > bytes(max_bytes)) return;
  value_ += text;
  show();
}

void InputField::erase() {
  while (!value_.empty() && continuation_byte(value_.back())) value_.pop_back();
  if (!value_.empty()) value_.pop_back();
  show();
}

void InputField::submit() {
  give_up();
  if (!on_submit) return;
  // Copies: the handler may replace itself or change the value.
  auto handler = on_submit;
  std::string text = value_;
  World::guard("input field submit", this, [&] { handler(text); });
}

void InputField::give_up() {
  if (!focused()) return;
  TextEntry::instance().release(std::exchange(focus_, 0));
  show();
}

void InputField::show() {
  if (!label) return;
  const std::size_t shown = bytes(shown_bytes);
  if (!focused()) {
    std::string_view start = head(value_, shown);
    label->text = std::string(start) + (start.size() < value_.size() ? std::string(kCut) : "");
    return;
  }
  std::string_view end = tail(value_, shown);
  label->text = (end.size() < value_.size() ? std::string(kCut) : "") + std::string(end) +
                std::string(kCaret);
}

}  // namespace eng
