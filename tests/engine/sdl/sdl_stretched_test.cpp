#include "engine/backend/sdl/sdl_stretched.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A software renderer drawing into a surface, and a picture to stretch.
class StretchedBudget : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(surface_);
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_TRUE(renderer_);
    source_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STATIC, 16, 16));
    ASSERT_TRUE(source_);
  }

  eng::sdl::SurfacePtr surface_;
  eng::sdl::RendererPtr renderer_;
  eng::sdl::TexturePtr source_;
};

TEST_F(StretchedBudget, TheLeastRecentlyUsedGoPastTheBudgetButNotThoseOfTheLastTwoFrames) {
  std::vector<SDL_Texture*> evicted;
  eng::SdlStretched stretched(renderer_.get(), [&](SDL_Texture* t) { evicted.push_back(t); });
  const SDL_Rect part{0, 0, 16, 16};
  constexpr int kSide = 512;  // 1 MB a copy
  constexpr auto kCopies = static_cast<int>(eng::SdlStretched::kBudgetBytes / (kSide * kSide * 4));
  // One copy a frame, each at its own size, one more than the budget holds.
  long frame = 1;
  std::vector<SDL_Texture*> made_in_order;
  for (int i = 0; i <= kCopies; ++i, ++frame) {
    made_in_order.push_back(stretched.get(source_.get(), part, kSide + i, kSide, frame));
    ASSERT_NE(made_in_order.back(), nullptr);
  }
  EXPECT_LE(stretched.bytes(), eng::SdlStretched::kBudgetBytes);
  ASSERT_FALSE(evicted.empty());
  EXPECT_EQ(evicted.front(), made_in_order.front()) << "what keeps it by address is told";
  int made = stretched.textures_made();
  // The two last made stay; the first made went.
  for (int i : {kCopies, kCopies - 1})
    EXPECT_NE(stretched.get(source_.get(), part, kSide + i, kSide, frame), nullptr) << i;
  EXPECT_EQ(stretched.textures_made(), made);
  EXPECT_NE(stretched.get(source_.get(), part, kSide, kSide, frame), nullptr);
  EXPECT_EQ(stretched.textures_made(), made + 1) << "made again";

  // Copies all asked for in one frame stay, over the budget, as that frame draws them all.
  eng::SdlStretched one_frame(renderer_.get());
  for (int i = 0; i <= kCopies; ++i) one_frame.get(source_.get(), part, kSide + i, kSide, 1);
  EXPECT_GT(one_frame.bytes(), eng::SdlStretched::kBudgetBytes);
  one_frame.evict_unused(1 + eng::SdlStretched::kEvictAfterFrames + 1);
  EXPECT_EQ(one_frame.bytes(), 0u) << "eviction by age counts its bytes out";
}

}  // namespace
