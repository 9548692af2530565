/*
 * Exercises SdlText on an offscreen window's renderer: which requests share a cached texture, how
 * measured sizes agree with drawn blocks, when unused texts leave the cache, and what a missing
 * font does. Tests pass the frame number to block themselves, so ageing is driven without real
 * frames. The last test also covers a picture that SdlTextures cannot load, with a log sink
 * catching the messages of both.
 */
#include "engine/backend/sdl/sdl_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_textures.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/log.h"

namespace {

const std::string kFont = std::string(TAVORO_ASSETS_DIR) + "/fonts/DroidSansFallbackFull.ttf";

// Text textures of an offscreen renderer.
class SdlTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto w = eng::SdlWindow::open({64, 64, true});
    ASSERT_TRUE(w) << w.error();
    window_ = std::move(w).value();
    text_ = std::make_unique<eng::SdlText>(window_->renderer(), eng::FontFiles{kFont, {}, ""});
  }
  eng::TextStyle style(int size = 30, SDL_Color color = {255, 255, 255, 255}) {
    eng::TextStyle s;
    s.pixel_size = size;
    s.color = color;
    return s;
  }

  // The text holds textures of the window's renderer, so it is declared after the window and
  // destroyed before it.
  std::unique_ptr<eng::SdlWindow> window_;
  std::unique_ptr<eng::SdlText> text_;
};

TEST_F(SdlTextTest, SameTextAndStyleReuseTheTextureAlphaAside) {
  const auto* a = text_->block("你好", style(), 1);
  ASSERT_TRUE(a);
  // Same pointer as before: alpha 40 instead of 255 must not make a second texture.
  EXPECT_EQ(text_->block("你好", style(30, {255, 255, 255, 40}), 2), a)
      << "alpha comes from the vertices";
  EXPECT_EQ(text_->textures_made(), 1);
  EXPECT_NE(text_->block("你好", style(30, {255, 0, 0, 255}), 3), a);
  EXPECT_NE(text_->block("你好", style(31), 3), a);
  EXPECT_NE(text_->block("你们", style(), 3), a);
  // The first texture plus one each for the new colour, the new size and the new text.
  EXPECT_EQ(text_->textures_made(), 4);
}

TEST_F(SdlTextTest, MeasureMatchesTheBlockAndWrapsToTheWidth) {
  const auto* one_line = text_->block("你好世界你好世界", style(), 1);
  ASSERT_TRUE(one_line);
  EXPECT_EQ(text_->measure("你好世界你好世界", style()),
            (eng::Vec2{float(one_line->width), float(one_line->height)}));
  eng::TextStyle narrow = style();
  // Room for 0.6 of eight equally wide characters is 4.8 of them, so four fit and the text takes
  // exactly two lines.
  narrow.wrap_width = static_cast<float>(one_line->width) * 0.6f;
  const auto* wrapped = text_->block("你好世界你好世界", narrow, 1);
  ASSERT_TRUE(wrapped);
  EXPECT_LE(wrapped->width, narrow.wrap_width);
  EXPECT_EQ(wrapped->height, 2 * one_line->height);
  // Sizes are cached: each style keeps its own.
  EXPECT_EQ(text_->measure("你好世界你好世界", narrow),
            (eng::Vec2{float(wrapped->width), float(wrapped->height)}));
  EXPECT_LT(text_->measure("你好世界你好世界", style(20)).x, float(one_line->width));
  EXPECT_EQ(text_->measure("你好世界你好世界", style(30, {255, 0, 0, 255})),
            text_->measure("你好世界你好世界", style()));
}

TEST_F(SdlTextTest, UnusedTextsAreEvicted) {
  text_->block("kept", style(), 1);
  text_->block("dropped", style(), 1);
  // Asking for a block again renews its last use; "dropped" stays at frame 1.
  text_->block("kept", style(), eng::SdlText::kEvictAfterFrames + 1);
  // "dropped" is now exactly kEvictAfterFrames old, which still keeps it; one frame later it goes,
  // while "kept" is one frame old.
  text_->evict_unused(eng::SdlText::kEvictAfterFrames + 1);
  EXPECT_EQ(text_->cached(), 2u) << "not unused long enough yet";
  text_->evict_unused(eng::SdlText::kEvictAfterFrames + 2);
  EXPECT_EQ(text_->cached(), 1u);
}

TEST_F(SdlTextTest, MissingFontOrPictureDrawsNothingAndSaysSo) {
  std::string logged;
  eng::log::set_sink(
      [&](eng::log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
  eng::TextStyle s = style();
  s.font_file = "/nonexistent/font.ttf";
  EXPECT_EQ(text_->block("abc", s, 1), nullptr);
  EXPECT_GT(text_->measure("abc", s).x, 0) << "estimated instead";

  eng::SdlTextures textures(window_->renderer());
  eng::Texture broken{99, "demo/broken", kFont};  // a file that is no picture
  EXPECT_EQ(textures.get(broken, 1), nullptr);
  // The second request, in a later frame, must fail without logging again.
  EXPECT_EQ(textures.get(broken, 2), nullptr);
  // The sink refers to the local string, so it is taken off before that string goes out of scope.
  eng::log::set_sink(nullptr);
  EXPECT_NE(logged.find("/nonexistent/font.ttf"), std::string::npos) << logged;
  EXPECT_NE(logged.find("demo/broken"), std::string::npos) << logged;
  // The first and last occurrence are the same one.
  EXPECT_EQ(logged.find("demo/broken"), logged.rfind("demo/broken")) << "logged once";
}

}  // namespace
