// The follower: lifted out of its container with its world position, over its old place
// for followFrame frames, then resting; re-armed it follows again.
#include "src/ui/ui_follow.h"

#include <gtest/gtest.h>

#include "src/sdk/runtime/timer.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "tests/ui/dialog_fixture.h"

namespace {

// Two branches of one canvas: the element starts two levels down in the list, and the layer it is
// to be lifted into sits elsewhere, so moving the list no longer carries it after the lift.
class UIFollowTest : public dialog_test::DialogTest {
 protected:
  UIFollowTest() {
    CorvaneSDK_CanvasDontDestory::GetInstance().GetOtherInstance<CorvaneSDKTimer>().Init();
    list = canvas->add_child("list");
    list->set_local_position({100, 0});
    eng::Node* slot = list->add_child("slot");
    element = slot->add_child("element");
    element->set_local_position({10, 5});
    layer = canvas->add_child("layer")->add_child("inner");
    // The offset makes a lift that kept the local position show up: to stay at (110, 5) in the
    // canvas, the element needs y 45 inside the layer.
    layer->parent()->set_local_position({0, -40});
    // A sibling added after the layer, so the layer is not already last when its drawing order is
    // checked.
    canvas->add_child("later");
    follow = element->add_component<G1_Tavoro_UIFollow>();
    follow->autoRun = false;
    follow->newParent = layer;
  }
  // Where the element is, in the canvas.
  eng::Vec2 at() const { return canvas->to_local(element->world_position()); }
  eng::Node* list = nullptr;
  eng::Node* element = nullptr;
  eng::Node* layer = nullptr;
  G1_Tavoro_UIFollow* follow = nullptr;
};

TEST_F(UIFollowTest, FollowsItsOldPlaceForSixtyFramesThenRests) {
  follow->init();
  EXPECT_EQ(element->parent(), layer);
  EXPECT_EQ(at(), (eng::Vec2{110, 5})) << "lifted where it was";
  for (int frame = 1; frame <= 70; ++frame) {
    list->set_local_position({100, static_cast<float>(-frame)});
    h.step();
    // At frame 60 the list is at -60 and the element at -55; at frame 61 the list moves on and the
    // element stays.
    float expected = frame <= 60 ? static_cast<float>(-frame) + 5 : -55;
    ASSERT_FLOAT_EQ(at().y, expected) << "frame " << frame;
  }
  EXPECT_FALSE(follow->isFollow);
  EXPECT_EQ(canvas->children().back()->name(), "layer") << "the layer is drawn on top";

  // The list still stands at -70 from the loop, so one followed frame gives -70 + 5 = -65.
  follow->rearm();
  h.step();
  EXPECT_FLOAT_EQ(at().y, -65);
}

TEST_F(UIFollowTest, AutoRunLiftsAfterTheDelayAndWithoutNewParentNothingMoves) {
  follow->autoRun = true;
  follow->delay = 0.5f;
  eng::Node* other = canvas->add_child("other")->add_child("plain");
  auto* stay = other->add_component<G1_Tavoro_UIFollow>();
  // 0.3 s falls short of the 0.5 s delay; the second run reaches 0.6 s.
  h.run_for(0.3f);
  EXPECT_NE(element->parent(), layer);
  h.run_for(0.3f);
  EXPECT_EQ(element->parent(), layer);
  EXPECT_EQ(other->parent()->name(), "other");
  EXPECT_FALSE(stay->isFollow);
}

}  // namespace
