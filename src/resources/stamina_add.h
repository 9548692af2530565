// G1_Tavoro_StaminaAdd ("staminaAddDia"): the stamina dialog. It shows the units held and
// the countdown, refills one unit for a rewarded video, and raises the maximum by one (with
// one unit) for each friend invited, up to five. It closes itself once stamina is full or
// unlimited.
//
// Template fields: valLab, timeLab (Texts), unlimitNd, stars (one per possible invite; each
// star's parent is the slot that pulses), inviteNd (the invite part), panelRect (the
// panel, resized without the invite part), btnInvite, btnGetAward, btnFinish; handler
// btnCall ("recover", "invite", "close", "getAward", "testadd"). The opener may set
// cancelCall, run when the player closes the dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "src/sdk/platform/sdk_base.h"
#include "src/ui/dia_base.h"

class G1_Tavoro_StaminaAdd : public G1_Tavoro_DiaBase {
 public:
  static constexpr std::int32_t kMaxInvites = 5;
  static constexpr float kPanelHeightWithoutInvite = 550;
  static constexpr const char* kInviteLocation = "lifes";

  eng::Ref<eng::Text> valLab;
  eng::Ref<eng::Text> timeLab;
  eng::Ref<eng::Node> unlimitNd;
  std::vector<eng::Ref<eng::Node>> stars;
  eng::Ref<eng::Node> inviteNd;
  eng::Ref<eng::Node> panelRect;
  eng::Ref<eng::Node> btnInvite;
  eng::Ref<eng::Node> btnGetAward;
  eng::Ref<eng::Node> btnFinish;
  std::function<void()> cancelCall;
  std::int32_t addLifesNum = 0;  // invited friends who count, at most five

  // Hides the invite part and shortens the panel.
  void hideInvite();
  void btnCall(const std::string& type);
  // Shows the units held and the countdown; closes the dialog once stamina is full or
  // unlimited.
  void updateUI();
  // Shows the button for the invite state and pulses the stars not yet rewarded.
  void updateBtn();
  // True while some of inviteNum invited friends are not yet rewarded.
  bool checkCanGet(std::int32_t inviteNum);
  // Rewards the friends not yet rewarded: the raised maximum, then the units.
  void getAward();

 protected:
  void start() override;

 private:
  void onInviteData(bool ok, const CorvaneSDKBase::inviteDataListRespon& respon);
  // Scales the first count stars in, one after the other.
  void showStars(std::int32_t count);
  static void pulse(eng::Node& slot);
  static void stopPulse(eng::Node& slot);
};
