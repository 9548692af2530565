// The burst of joy over the win page, through the page's real template: it waits for the
// page to slide in, bursts once with its sound, and leaves the page's buttons to the player.
#include <vector>

#include "engine/motion/particle_emitter.h"
#include "src/screens/celebration.h"
#include "tests/screens/result_fixture.h"

namespace result_test {
namespace {

class CelebrationTest : public ResultTest {
 protected:
  CelebrationTest() { useSounds({"btn", "win", "little_star", "celebrate"}); }

  std::vector<eng::ParticleEmitter*> emitters() {
    eng::Node* burst = h.find("Canvas/winPage/celebrate");
    return burst ? burst->get_components_in_children<eng::ParticleEmitter>()
                 : std::vector<eng::ParticleEmitter*>{};
  }
  int playing() {
    int n = 0;
    for (eng::ParticleEmitter* e : emitters()) n += e->is_playing();
    return n;
  }
};

TEST_F(CelebrationTest, AWinBurstsOnceWithItsSoundAfterThePageSlidesIn) {
  openLevel(7);
  openPage("winPage");
  ASSERT_GE(emitters().size(), 3u) << "the win page has no burst";
  EXPECT_EQ(playing(), 0);
  EXPECT_EQ(played("celebrate"), 0);

  run(Celebration::kDelay + 0.05f);
  EXPECT_EQ(playing(), static_cast<int>(emitters().size()));
  EXPECT_EQ(played("celebrate"), 1);
  EXPECT_EQ(played("win"), 1) << "the page's own sound stays";

  run(2);
  EXPECT_EQ(playing(), 0) << "a burst, not a loop";
  EXPECT_EQ(played("celebrate"), 1);
}

TEST_F(CelebrationTest, ThePageButtonsTakeTheirTapsThroughTheBurst) {
  openLevel(7);
  openPage("winPage");
  run(Celebration::kDelay + 0.2f);
  ASSERT_GT(playing(), 0);
  tap("Canvas/winPage/panel/btnContinue");
  run(0.5f);
  EXPECT_EQ(h.find("Canvas/winPage"), nullptr);
}

}  // namespace
}  // namespace result_test
