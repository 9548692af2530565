/*
 * Runs a dialog from opening to destruction. Enabling it listens for the back key, hooks up the
 * mask tap and starts the opening motion; closeDia plays the closing motion, whose end destroys
 * the node, and that runs closeAct. closing_ lets only the first closeDia through, and the two
 * listener ids, zero while nothing is registered, keep a repeated enable from adding a listener
 * twice. Both motions work on the same mask and panel, so each one first kills what still runs
 * there.
 */
#include "src/ui/dia_base.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/motion/tweens.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/button.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/runtime/event_center.h"
#include "src/state/global.h"

namespace {

constexpr std::string_view kAutoHidePartic = "auto_hide_partic";

// The node's alpha group, added when it has none.
eng::AlphaGroup& alpha_group_of(eng::Node& node) {
  auto* group = node.get_component<eng::AlphaGroup>();
  return group ? *group : *node.add_component<eng::AlphaGroup>();
}

void publish_auto_hide_partic(bool dialogClosed) {
  CorvaneSDK_EventCenter::GetInstance().EventTrigger<bool>(kAutoHidePartic, dialogClosed);
}

}  // namespace

void G1_Tavoro_DiaBase::start() {
  const eng::Rect& screen = G1_Tavoro_Global::screenRect;
  // Before the first scene has measured the screen the template's own size stays.
  if (screen.w > 0 && screen.h > 0) node()->set_size({screen.w, screen.h});
}

void G1_Tavoro_DiaBase::on_enable() {
  if (backListener_ == 0)
    backListener_ = eng::BackKey::instance().listen([this] { return onBack(); });
  addMaskEvent();
  animaPanel(true, true);
  publish_auto_hide_partic(false);
}

void G1_Tavoro_DiaBase::on_disable() { stopBackKey(); }

void G1_Tavoro_DiaBase::on_destroy() {
  stopBackKey();
  if (closeAct) closeAct();
}

void G1_Tavoro_DiaBase::stopBackKey() {
  if (backListener_ == 0) return;
  eng::BackKey::instance().remove(backListener_);
  backListener_ = 0;
}

bool G1_Tavoro_DiaBase::onBack() {
  // During the closing motion the key is still consumed, but no button is clicked.
  if (closing_) return true;
  // The first name that leads to a clickable button wins; a missing node, or one without such a
  // button, passes the search on to the next name.
  for (const char* name : {"btnClose", "closeBtn"}) {
    eng::Node* close = node()->find_descendant(name);
    auto* button = close ? close->get_component<eng::Button>() : nullptr;
    if (button && button->can_click()) {
      button->click();
      break;
    }
  }
  return true;
}

void G1_Tavoro_DiaBase::addMaskEvent() {
  if (!closeMaskClose || maskListener_ != 0) return;
  eng::Node* mask = node()->find("mask");
  if (!mask) return;
  auto* button = mask->get_component<eng::Button>();
  if (!button) button = mask->add_component<eng::Button>();
  maskListener_ = button->on_click.add([this] { onMaskClick(); });
}

void G1_Tavoro_DiaBase::onMaskClick() {
  closeDia();
  eng::log::info("closeMaskClose:", closeMaskClose ? "true" : "false");
  if (closeMaskCall) closeMaskCall();
}

void G1_Tavoro_DiaBase::closeDia() {
  if (closing_) return;
  closing_ = true;
  try {
    publish_auto_hide_partic(true);
    MO_Tool::playEffect("btn");
    // Matches part of the name, so a node name with something added before or after it counts too.
    if (node()->name().find("albumTipsDia") != std::string::npos)
      G1_Tavoro_Global::SetString("album_old_tips_first_show", "true");
    animaPanel(false, true);
  } catch (const std::exception& e) {
    // Closing never fails the caller; the dialog may stay up.
    eng::log::error("closeDia ", node()->name(), " failed: ", e.what());
  } catch (...) {
    eng::log::error("closeDia ", node()->name(), " failed");
  }
}

void G1_Tavoro_DiaBase::Sure() {
  // Emptied before the call, so a sureFun that calls Sure again does not run twice, and one that
  // sets a new sureFun keeps it.
  Callback fun = std::exchange(sureFun, nullptr);
  if (fun) fun();
}

void G1_Tavoro_DiaBase::animaPanel(bool show, bool hide) {
  if (hide && !show && readyCloseAct) readyCloseAct();
  if (show && !autoAnima) return;
  eng::Tween mask = animaMask(show);
  eng::Sequence panel = animaContent(show);
  if (show || !hide) return;
  // The dialog goes when its last motion ends; without mask and panel, at once.
  auto destroyDia = [dia = eng::Ref<eng::Node>(node())] {
    // The dialog may have been destroyed by other means while the motion ran.
    if (dia) dia->destroy();
  };
  // Mask and panel both move for kAnimaSeconds, so waiting for one of them is enough; the mask's
  // end counts only when there is no panel motion.
  if (panel.is_active()) {
    panel.on_complete(destroyDia);
  } else if (mask.is_active()) {
    mask.on_complete(destroyDia);
  } else {
    destroyDia();
  }
}

eng::Tween G1_Tavoro_DiaBase::animaMask(bool show) {
  eng::Node* mask = node()->find("mask");
  if (!mask) return {};
  eng::AlphaGroup& group = alpha_group_of(*mask);
  eng::tween::kill_target(&group);
  // Closing fades out from where the mask is, the reverse of the opening.
  if (show) group.alpha = 0;
  return eng::tween::fade(&group, show ? maskAlpha : 0, kAnimaSeconds);
}

eng::Sequence G1_Tavoro_DiaBase::animaContent(bool show) {
  eng::Node* panel = node()->find("panel");
  if (!panel) return {};
  eng::AlphaGroup& group = alpha_group_of(*panel);
  eng::tween::kill_target(panel);
  eng::tween::kill_target(&group);
  // Relative moves keep the template's own position: a panel at y 20 jumps to 120 in no time and
  // slides back to 20 as it opens, then slides from 20 to 120 as it closes.
  eng::Sequence seq = eng::tween::sequence();
  if (show) {
    group.alpha = 0.01f;
    seq.append(eng::tween::move_local_y(panel, kSlide, 0).relative())
        .append(eng::tween::move_local_y(panel, -kSlide, kAnimaSeconds).relative())
        .join(eng::tween::fade(&group, 1, kAnimaSeconds));
  } else {
    seq.append(eng::tween::move_local_y(panel, kSlide, kAnimaSeconds).relative())
        .join(eng::tween::fade(&group, 0, kAnimaSeconds));
  }
  // Lets the kill_target(panel) above find this sequence when the next motion starts.
  seq.target(panel);
  return seq;
}
