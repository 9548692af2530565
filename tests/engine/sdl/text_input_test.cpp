// SDL's keyboard text reaches the field being edited, and SDL reads text only meanwhile.
#include <string>
#include <vector>

#include "demo_app_fixture.h"
#include "engine/core/text_entry.h"

namespace {

class DemoTextInput : public sdl_test::DemoApp {
 protected:
  // Only queues the event: the field sees nothing until app_->frame() runs. SDL_strlcpy cuts a
  // text that is longer than the event's fixed buffer.
  void push_text(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void push_key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
};

TEST_F(DemoTextInput, TypedTextTheEraseAndTheEnterKeyGoToTheFocusedField) {
  boot();
  EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE) << "no text is read without a field";
  std::string typed;
  std::vector<std::string> submitted;
  eng::TextEntry& keys = eng::TextEntry::instance();
  // Erasing takes off one byte, which is a whole character only because the test types plain
  // digits.
  eng::TextEntry::Id id = keys.focus({[&](std::string_view text) { typed += text; },
                                      [&] { typed.pop_back(); },
                                      [&] { submitted.push_back(typed); },
                                      {}});
  app_->frame();
  EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);

  // All four events wait for one frame and must keep their order: "12" and "3" make "123", the
  // erase leaves "12", and Enter submits that. Handled in another order, the submitted text would
  // differ.
  push_text("12");
  push_text("3");
  push_key(SDL_SCANCODE_BACKSPACE);
  push_key(SDL_SCANCODE_RETURN);
  app_->frame();
  EXPECT_EQ(typed, "12");
  EXPECT_EQ(submitted, std::vector<std::string>{"12"});

  keys.release(id);
  app_->frame();
  EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);
}

}  // namespace
