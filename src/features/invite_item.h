// G1_Tavoro_InviteItem: one row of the invite page. It shows a task's goal and progress and
// offers, by the player's count of invites, the share button (goal not reached), the claim
// button (reached) or the claimed mark. A claim is forgotten when the count falls back
// below the goal. Claimed flags are stored as "invite_task_geted_" + task id.
//
// Template fields: taskDesc, proLab, bar, btnGeted, btnGet, btnInvite, awardCoinLab,
// taskAwardLab, bg and barBg (coin look, ad-free look), bgImage, braBgImage. Handler
// btnCall ("get" / "invite"). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/features/invite_page.h"

class G1_Tavoro_InviteItem : public eng::Component {
 public:
  static constexpr std::int64_t kDaySeconds = 86400;
  static constexpr std::int32_t kAdFreeBannerH = 40;

  eng::Ref<eng::Text> taskDesc;
  eng::Ref<eng::Text> proLab;
  eng::Ref<eng::Image> bar;
  eng::Ref<eng::Node> btnGeted;
  eng::Ref<eng::Node> btnGet;
  eng::Ref<eng::Node> btnInvite;
  eng::Ref<eng::Text> awardCoinLab;
  eng::Ref<eng::Text> taskAwardLab;
  G1_Tavoro_InvitePage::configItem data;
  std::int32_t totalInviteNum = 0;
  std::vector<eng::Sprite> bg;
  std::vector<eng::Sprite> barBg;
  eng::Ref<eng::Image> bgImage;
  eng::Ref<eng::Image> braBgImage;

  // Shows the task for this count of invites.
  void updateItem(std::int32_t inviteNum);
  // "get" claims the reward, "invite" shares an invite link.
  void btnCall(const std::string& type);
  // Grants the task's reward and marks it claimed.
  void getAward();

  // The stored key of the task's claimed flag.
  static std::string getedKey(std::int32_t taskId);

 private:
  bool adFree() const { return data.type == G1_Tavoro_InvitePage::kAdFreeTask; }
};
