// Toasts: the pool of the toast manager, the four show types and the early exit.
#include "src/sdk/ui/show_toast_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/sdk/runtime/config_data.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "src/sdk/ui/show_toast_base.h"
#include "tests/sdk/ui/canvas_dont_destory_fixture.h"

namespace {

using ToastType = CorvaneSDK_ToasShowType;

class ToastTest : public sdk_test::OverlayTest {
 protected:
  static std::vector<eng::Ref<eng::Node>>& pool() {
    return CorvaneSDK_ShowToastMgr::GetInstance().toastPool;
  }
  static std::string message(const eng::Ref<eng::Node>& toast) {
    return toast->find("txt")->get_component<eng::Text>()->text;
  }
  static bool shown(const eng::Ref<eng::Node>& toast) { return toast->active_self(); }
  // A toast with the default settings, made in code, waiting like a pooled one.
  static CorvaneSDK_ShowToastBase& code_toast() {
    eng::Node* node = overlay().add_child("toast");
    node->set_active(false);
    return *node->add_component<CorvaneSDK_ShowToastBase>();
  }
  static void expect_at(eng::Vec2 got, eng::Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
  }
  // The toast template: entry 0.35 s, stay 1.2 s, exit 0.35 s.
  static constexpr float kTemplateShow = 2.5f;
};

TEST_F(ToastTest, QuickToastsTakeOnePooledObjectEachAndLaterOnesReuseTheFirst) {
  for (const char* des : {"one", "two", "three"}) CorvaneSDK_CommonSimpleTool::ShowToast(des);
  ASSERT_EQ(pool().size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(shown(pool()[i]));
  EXPECT_EQ(message(pool()[0]), "one");
  EXPECT_EQ(message(pool()[2]), "three");
  EXPECT_EQ(pool()[0]->parent(), &overlay());

  h.run_for(kTemplateShow);
  for (const auto& toast : pool()) EXPECT_FALSE(shown(toast));

  eng::Node* first = pool()[0].get();
  CorvaneSDK_CommonSimpleTool::ShowToast("four");
  ASSERT_EQ(pool().size(), 3u);
  EXPECT_EQ(pool()[0].get(), first);
  EXPECT_TRUE(shown(pool()[0]));
  EXPECT_EQ(message(pool()[0]), "four");
  EXPECT_EQ(overlay().children().back().get(), first);  // drawn over the others
}

TEST_F(ToastTest, EachShowTypeEntersStaysAndLeavesTheToastInactiveAndOpaque) {
  struct Case {
    ToastType show, hide;
    eng::Vec2 shown_at;  // from the overlay's centre, once the entry is over
    bool vertical = true;
  };
  const Case cases[] = {
      {ToastType::Scale, ToastType::Scale, {0, 384}},  // 0.3 of the reference height
      {ToastType::Fade, ToastType::Fade, {0, 384}},
      {ToastType::MoveUp, ToastType::MoveUp, {0, 100}},  // initPos + moveDis
      {ToastType::FadeAndMoveUp, ToastType::FadeAndMoveUp, {0, 100}},
      {ToastType::Scale,
       ToastType::FadeAndMoveUp,
       {0, 384}},  // a faded exit must not hide the next entry
      {ToastType::Scale, ToastType::Scale, {0, 216}, false},  // landscape: 0.3 of 720
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.show) * 10 + static_cast<int>(c.hide));
    CorvaneSDK_ConfigData::isVertical = c.vertical;
    CorvaneSDK_ShowToastBase& toast = code_toast();
    toast.showType = c.show;
    toast.hideType = c.hide;
    eng::Node& node = *toast.node();
    for (int round = 0; round < 2; ++round) {
      toast.showToast("hi");
      h.run_for(1.05f);  // entry: time 1 x speed 1
      expect_at(from_centre(node), c.shown_at);
      EXPECT_FLOAT_EQ(node.local_scale().x, 1);
      EXPECT_FLOAT_EQ(eng::AlphaGroup::alpha_of(node), 1);
      h.run_for(0.9f);  // stayTime 1
      EXPECT_TRUE(node.active_self());
      h.run_for(1.2f);  // exit
      EXPECT_FALSE(node.active_self());
      if (toast.canvasGroup) {
        EXPECT_FLOAT_EQ(toast.canvasGroup->alpha, 1);
      }
    }
    node.destroy();
  }
}

// A toast rests the nearest step above or below its place where it and some room around
// it leave the screen's letters clear; the screen under a dialog's dimming layer does not
// count, and the whole motion moves with it.
TEST_F(ToastTest, AToastRestsClearOfTheTextsOfTheScreenUnderIt) {
  eng::Node* screen = addCanvas();
  eng::Node* label = screen->add_child("label");
  label->set_local_position({0, 384});  // where the toast would rest
  label->set_size({400, 40});
  label->add_component<eng::Text>()->text = "Level complete";
  CorvaneSDK_ShowToastBase& toast = code_toast();
  toast.node()->set_size({560, 88});
  toast.showType = toast.hideType = ToastType::MoveUp;
  toast.initPos = {0, 284};
  auto rests_at = [&] {
    toast.showToast("hi");
    h.run_for(1.05f);
    return from_centre(*toast.node());
  };
  expect_at(rests_at(), {0, 456});  // above: 404 + 8 of room + 44, in steps of 8
  h.run_for(3);

  eng::Node* dialog = screen->add_child("dialog");
  dialog->rect().anchor_min = {0, 0};
  dialog->rect().anchor_max = {1, 1};
  eng::Node* dim = dialog->add_child("mask");
  dim->rect().anchor_min = {0, 0};
  dim->rect().anchor_max = {1, 1};
  dim->add_component<eng::Image>()->color = {0, 0, 0, 0.6f};
  expect_at(rests_at(), {0, 384});
}

TEST_F(ToastTest, RangeAndSpeedApplyOnceFromTheFirstShow) {
  CorvaneSDK_ShowToastBase& toast = code_toast();
  toast.showType = ToastType::MoveUp;
  toast.hideType = ToastType::Scale;
  toast.speed = 2;  // animations take time / 2
  toast.range = 2;  // rise 200
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    toast.showToast("hi");
    h.run_for(0.55f);
    expect_at(from_centre(*toast.node()), {0, 200});
    h.run_for(2);
    EXPECT_FALSE(toast.node()->active_self());
  }
}

TEST_F(ToastTest, HideAllStartsTheExitAtOnceAndCancelsTheStay) {
  CorvaneSDK_CommonSimpleTool::ShowToast("long");
  ASSERT_EQ(pool().size(), 1u);
  auto* toast = pool()[0]->get_component<CorvaneSDK_ShowToastBase>();
  toast->stayTime = 3;  // the stay would end 3.35 s after the show
  h.run_for(0.6f);
  CorvaneSDK_CommonSimpleTool::HideAllToast();
  h.run_for(0.5f);
  EXPECT_FALSE(shown(pool()[0]));

  CorvaneSDK_CommonSimpleTool::ShowToast("again");  // reuses it; its own stay ends at 4.45 s
  h.run_for(2.9f);  // past 3.35 s, when the cancelled stay would have ended
  EXPECT_TRUE(shown(pool()[0]));
  EXPECT_EQ(message(pool()[0]), "again");
}

TEST_F(ToastTest, AnotherGameGetsItsOwnToastsAndAMissingTemplateShowsNothing) {
  CorvaneSDK_CommonSimpleTool::ShowToast("first");
  eng::Ref<eng::Node> old = pool()[0];

  CorvaneSDK_GlobalValue::GameName = "OtherGame";  // it has no toast template
  CorvaneSDK_CommonSimpleTool::ShowToast("second");
  EXPECT_TRUE(pool().empty());
  EXPECT_EQ(loggedCount(eng::log::Level::Error, "OtherGame/prefab/other/toastNode"), 1);
  h.step();
  EXPECT_FALSE(old);  // the old game's toast is gone

  CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
  CorvaneSDK_CommonSimpleTool::ShowToast("third");
  ASSERT_EQ(pool().size(), 1u);
  EXPECT_EQ(message(pool()[0]), "third");
}

TEST_F(ToastTest, DestroyedToastsLeaveThePool) {
  CorvaneSDK_CommonSimpleTool::ShowToast("a");
  eng::Ref<eng::Node> gone = pool()[0];
  gone->destroy();
  h.step();
  CorvaneSDK_CommonSimpleTool::ShowToast("b");
  ASSERT_EQ(pool().size(), 1u);
  EXPECT_NE(pool()[0], gone);
  EXPECT_EQ(message(pool()[0]), "b");
}

}  // namespace
