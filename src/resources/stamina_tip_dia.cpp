/*
 * Plays the heart's entrance, then turns the player's answer into either a delayed trip to the
 * home scene or a plain close.
 */
#include "src/resources/stamina_tip_dia.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/motion/tweens.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/assets/scenes_mgr.h"
#include "src/sdk/platform/sdk_manager.h"

namespace {

void goHome() {
  CorvaneSDK_ScenesMgr::GetInstance().LoadScene(G1_Tavoro_StaminaTipDia::kHomeScene, [] {
    CorvaneSDKManager::GetInstance().CustomEventDot("click_quit_setting");
  });
}

}  // namespace

void G1_Tavoro_StaminaTipDia::start() {
  G1_Tavoro_DiaBase::start();
  MO_Tool::playEffect("exit");
  if (!xin) return;
  xin->play("03-before-start", true);
  // Hidden until the sequence below shows it again 0.3 s later.
  xin->node()->set_active(false);
  eng::Ref<eng::Animator> heart = xin;
  // Bound to the dialog's node, unlike the trip home; the callback still tests the heart, which
  // may go on its own.
  eng::tween::sequence()
      .append_interval(kHeartDelay)
      .append_callback([heart] {
        if (!heart) return;
        heart->node()->set_active(true);
        heart->play("01-start", true);
      })
      .target(node());
}

void G1_Tavoro_StaminaTipDia::btnCall(const std::string& type) {
  if (type == "sure") {
    MO_Tool::playEffect("btn");
    // Not bound to the dialog: sureCall may close it, the way home must still be taken.
    MO_Tool::delayOnce(kLeaveDelay, goHome);
    // Runs at once, so the opener's action comes before goHome, which waits 0.1 s.
    if (sureCall) sureCall();
  } else if (type == "cancel") {
    // Closes first, so cancelCall runs after the close was asked for.
    closeDia();
    if (cancelCall) cancelCall();
  } else {
    eng::log::warn("staminaTipDia: unknown button ", type);
  }
}
