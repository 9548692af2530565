// G1_Tavoro_InvitePage ("invitePage2"): the friends who joined through the player's share
// links. It asks the SDK for the player's invites, counts those of the locations "coin" and
// "clearAd", shows the count against 10 on a bar and a vertical line, and lists the invite
// tasks of its table (jsonText), one row per frame in the table's order.
//
// A failed query counts 0 invites. Template fields: jsonText, inviteItem (the row
// template), content (holds one fixed child before the rows), scroll, tipNd, totalBar2,
// totalBar1, totalBarLab. Handlers: showTip ("true" / "false"), closePage. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "src/sdk/assets/prefab.h"
#include "src/sdk/platform/sdk_base.h"

class G1_Tavoro_InvitePage : public eng::Component {
 public:
  // One invite task: reach inviteNum invites for value coins (type 1) or value days without
  // advertisements (type 2).
  struct configItem {
    std::int32_t id = 0;
    std::int32_t inviteNum = 0;
    std::int32_t type = 0;
    std::int32_t value = 0;
    std::string descKey;
  };
  static constexpr std::int32_t kCoinTask = 1;
  static constexpr std::int32_t kAdFreeTask = 2;
  static constexpr std::int32_t kGoal = 10;    // the bar's full count
  static constexpr float kLinePerGoal = 1440;  // the line's length at the full count
  static constexpr float kLineWidth = 17;
  static constexpr float kBarSeconds = 0.3f;
  static constexpr std::size_t kMostTasks = 100;  // rows the page builds at most

  eng::TextAsset jsonText;
  Prefab inviteItem;
  eng::Ref<eng::Node> content;
  eng::Ref<eng::ScrollView> scroll;
  eng::Ref<eng::Node> tipNd;
  eng::Ref<eng::Node> totalBar2;
  eng::Ref<eng::Image> totalBar1;
  eng::Ref<eng::Text> totalBarLab;
  std::int32_t inviteNum = 0;
  bool rendering = false;
  std::vector<configItem> config;

  // Reads the table, shows zero progress and asks the SDK for the invites.
  void initPanel();
  void showTip(bool show);
  // The template's form: "true" or "false".
  void showTip(const std::string& show);
  void closePage();

  // The table of a text: a JSON array of tasks. A text that is not an array gives no
  // tasks, an entry that does not read is left out, and only the first kMostTasks are
  // read; each is logged.
  static std::vector<configItem> parseConfig(const std::string& text);
  // The invites that count: those of the locations "coin" and "clearAd".
  static std::int32_t countInvites(const CorvaneSDKBase::inviteDataListRespon& respon);

 protected:
  void start() override;
  void update(float dt) override;

 private:
  void showProgress();
  void addRow();
};
