// The SDK's overlay object: its canvas above the game's, the components living on it, and
// its survival across scene changes.
#include "src/sdk/ui/canvas_dont_destory.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "src/sdk/ui/loading.h"
#include "src/sdk/ui/show_toast_mgr.h"
#include "tests/sdk/ui/canvas_dont_destory_fixture.h"

namespace {

class CanvasDontDestoryTest : public sdk_test::OverlayTest {};

TEST_F(CanvasDontDestoryTest, OneOverlayAboveTheGameKeepsItsComponentsAcrossScenes) {
  CorvaneSDK_CanvasDontDestory& overlay = CorvaneSDK_CanvasDontDestory::GetInstance();
  eng::Node* node = overlay.GetCanvas();
  EXPECT_EQ(overlay.GetCanvas(), node);
  EXPECT_EQ(node->get_components_in_children<eng::Canvas>().size(), 1u);
  EXPECT_EQ(overlay.canvas->sort_order, 9);
  EXPECT_EQ(node->name(), "CorvaneSDK_CanvasDontDestory");

  CorvaneSDK_ShowToastMgr& toasts = overlay.GetOtherInstance<CorvaneSDK_ShowToastMgr>();
  EXPECT_EQ(&overlay.GetOtherInstance<CorvaneSDK_ShowToastMgr>(), &toasts);
  EXPECT_EQ(&CorvaneSDK_ShowToastMgr::GetInstance(), &toasts);  // the singleton is the same one
  CorvaneSDK_Loading& named = overlay.GetOtherInstance<CorvaneSDK_Loading>("spare");
  EXPECT_EQ(&overlay.GetOtherInstance<CorvaneSDK_Loading>("spare"), &named);
  EXPECT_EQ(named.node()->parent(), node);

  h.world().replace_scene("next", {});
  h.step();
  EXPECT_EQ(&CorvaneSDK_CanvasDontDestory::GetInstance(), &overlay);
  EXPECT_EQ(&overlay.GetOtherInstance<CorvaneSDK_ShowToastMgr>(), &toasts);
  EXPECT_EQ(&overlay.GetOtherInstance<CorvaneSDK_Loading>("spare"), &named);
}

}  // namespace
