/*
 * Checks how text fields take the keyboard, edit, show and submit their text. A tap gives a field
 * the keys, and from then on the test types, erases and submits through the single TextEntry
 * instance, which both fields share. Submitted text lands in one vector with the field's name in
 * front, and the label shows what the user would see.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/run.h"
#include "engine/core/text_entry.h"
#include "engine/ui/pointer_input.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// Two fields: name at (100..500, 100..160), age at (100..500, 300..360).
class InputFieldTest : public ::testing::Test, public UiScene {
 protected:
  InputFieldTest() {
    name = add_field("name", {100, 100, 400, 60});
    age = add_field("age", {100, 300, 400, 60});
  }
  InputField* add_field(const std::string& field, Rect r) {
    Node* n = image_box(canvas, field, r);
    auto* input = n->add_component<InputField>();
    input->label = n->add_child("label")->add_component<Text>();
    input->on_submit = [this, field](const std::string& text) {
      submitted.push_back(field + "=" + text);
    };
    return input;
  }
  void tap(Vec2 at) {
    ui.pointer().press(at);
    ui.pointer().release(at);
    step();
  }
  // One instance serves the whole process, so only one field at a time can be edited.
  TextEntry& keys() { return TextEntry::instance(); }

  InputField* name;
  InputField* age;
  std::vector<std::string> submitted;
};

TEST_F(InputFieldTest, ATapTakesTheKeysAndEnterHandsTheTextOver) {
  step();
  keys().type("x");
  EXPECT_EQ(name->value(), "") << "no field has the keys before a tap";

  tap({300, 130});
  ASSERT_TRUE(name->focused());
  EXPECT_TRUE(keys().active());
  keys().type("Ta");
  // One character of three bytes in UTF-8, so the erase below must take back all three.
  keys().type("存");
  EXPECT_EQ(name->label->text, "Ta存|") << "a caret while being edited";
  keys().erase();
  EXPECT_EQ(name->value(), "Ta") << "erase takes a whole character back";
  keys().submit();
  EXPECT_EQ(submitted, std::vector<std::string>{"name=Ta"});
  EXPECT_FALSE(name->focused());
  EXPECT_FALSE(keys().active());
  EXPECT_EQ(name->label->text, "Ta");

  keys().type("more");
  keys().submit();
  EXPECT_EQ(name->value(), "Ta") << "the keys were given up";
  EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(InputFieldTest, AnotherFieldTakesTheKeysAndTheFirstStopsEditing) {
  step();
  tap({300, 130});
  keys().type("a");
  tap({300, 330});
  EXPECT_FALSE(name->focused());
  // Losing the keys keeps the typed text and drops the caret, but does not submit: only age
  // appears in the vector below.
  EXPECT_EQ(name->label->text, "a");
  EXPECT_TRUE(age->focused());
  keys().type("7");
  keys().submit();
  EXPECT_EQ(submitted, std::vector<std::string>{"age=7"});
  EXPECT_EQ(name->value(), "a");
}

TEST_F(InputFieldTest, SettingTheValueOrDestroyingTheFieldEndsTheEdit) {
  step();
  tap({300, 130});
  name->set_value("fresh");
  EXPECT_FALSE(keys().active());
  EXPECT_EQ(name->label->text, "fresh");

  tap({300, 130});
  name->node()->destroy();
  step();
  EXPECT_FALSE(keys().active());
  keys().type("x");  // nothing left to hear it
  keys().submit();
  EXPECT_TRUE(submitted.empty());
}

TEST_F(InputFieldTest, LongValuesShowTheirStartAndWhileEditedTheirEndCutBetweenCharacters) {
  step();
  // "a" and the first 存 take 4 bytes and the next would need 7, so the start is cut back to 4.
  // While editing, the last 6 of the 10 bytes begin exactly on a character, which leaves two.
  name->shown_bytes = 6;
  std::string chinese = "a存存存";  // 1 + 3 * 3 bytes
  name->set_value(chinese);
  EXPECT_EQ(name->label->text, "a存...") << "6 bytes end inside the second character";
  tap({300, 130});
  EXPECT_EQ(name->label->text, "...存存|") << "its end, from a character on";
  // The last 5 bytes begin inside a character, so the cut moves forward to the next one and only 3
  // bytes are shown.
  name->shown_bytes = 5;
  keys().type("");  // nothing typed, shown again
  EXPECT_EQ(name->label->text, "...存|") << "5 bytes start inside the second character";
}

TEST_F(InputFieldTest, TypedTextBeyondTheLimitIsDropped) {
  step();
  name->max_bytes = 4;
  tap({300, 130});
  keys().type("abc");
  // With 3 of 4 bytes used, this three-byte character is dropped whole, and the one-byte "d" after
  // it still fits.
  keys().type("存");
  keys().type("d");
  EXPECT_EQ(name->value(), "abcd");
}

}  // namespace
}  // namespace eng::test
