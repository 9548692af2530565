// The turning light behind a dialog's chest, wheel or heart, on every template that has one.
#include <gtest/gtest.h>

#include "src/features/gift_box.h"
#include "src/resources/stamina_types.h"
#include "src/ui/tween_action.h"
#include "tests/features/feature_fixture.h"

namespace feature_test {
namespace {

class DialogLightsTest : public FeatureTest {
 protected:
  DialogLightsTest() { register_stamina_types(); }
};

TEST_F(DialogLightsTest, TheLightTurnsOnceTheDialogIsOpen) {
  struct Case {
    const char* dialog;
    const char* light;
  };
  const Case cases[] = {
      {"giftBox", "light"},
      {"turnTable", "turnNd/light"},
      {"staminaAddDia", "panel/glow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    eng::Node* dia = open(c.dialog, [](eng::Node* nd) {
      // The gift box waits for its opener's gift.
      if (auto* box = nd->get_component<G1_Tavoro_GiftBox>()) box->initPanel();
    });
    eng::Node* light = dia->find(c.light);
    ASSERT_NE(light, nullptr);
    auto* action = light->get_component<G1_Tavoro_TweenAction>();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionType, G1_Tavoro_ActionType::lightRotate);
    EXPECT_TRUE(light->active_in_hierarchy());

    float before = light->rotation();
    h.step_frames(10);
    EXPECT_NEAR(light->rotation() - before, 10 * G1_Tavoro_TweenAction::kLightDegreesPerFrame,
                1e-3f);
    dia->destroy();
    h.step();
  }
}

}  // namespace
}  // namespace feature_test
