// G1_Tavoro_AwardGetPanel: the common reward panel ("awardGetPanel"). It shows the positive
// amounts of a reward as a row of bobbing tiles, offers to double them for a rewarded video,
// and books them (props to the stock, coins to the balance) when the player takes them.
//
//   G1_Tavoro_Global::showUiPrefab("awardGetPanel", true, [](eng::Node* nd) {
//     auto* panel = nd->get_component<G1_Tavoro_AwardGetPanel>();
//     panel->data.coin = 10;
//     panel->getType = "normal";
//     panel->initPanel("giftBox");
//   });
//
// The reward is booked once: the panel destroys itself when it is taken. An opener that
// stored the reward as owed (PendingAwards, with its day's mark) sets pendingId, and Claim
// books it in the step that removes it. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "src/resources/gift_award_item.h"

class G1_Tavoro_AwardGetPanel : public eng::Component {
 public:
  // The kinds in the order their tiles are shown.
  static constexpr const auto& kShowOrder = kAwardKinds;
  static constexpr float kTileSpacing = 150;
  static constexpr float kScaleInSeconds = 0.2f;
  static constexpr float kCountSeconds = 0.3f;

  GiftAwardItem data;                             // what is shown and granted; set by the opener
  std::string propItem;                           // template of one tile: an image and a child text
  std::vector<eng::Sprite> icons;                 // coin, hint, upset, bomb, frozen
  eng::Ref<eng::Node> btnGet, btnVideo, btnGet2;  // take, double by video, take without doubling
  eng::Ref<eng::Node> awardWrap;                  // parent of the tiles
  eng::Ref<eng::Node> panel;                      // scales in when the panel starts
  bool hasDouble = true;
  std::function<void()> closeCall;  // after the reward is taken
  std::int32_t awardMultiple = 1;   // 2 after a watched doubling video
  std::string getType;              // "video", "normal", "invite" or "exchange"
  std::string formPageName;         // names the analytics events
  std::int32_t pendingId = 0;       // the reward's entry of PendingAwards; 0: none
  std::vector<eng::Ref<eng::Node>> awardItemNds;

  // The field of the reward for a key ("coin", "hint", ...); nullptr for another key.
  static std::int32_t* amountOf(GiftAwardItem& item, std::string_view key);

  // Shows the reward for the page that opened it.
  void initPanel(const std::string& page);
  // "get" takes the reward, "double" asks for the doubling video.
  void btnCall(const std::string& type);
  // One tile per positive amount, centred on awardWrap.
  void showAward();
  // A new tile for an amount under awardWrap.
  eng::Node* getAwardItem(std::string_view key, std::int32_t value);
  // Books the reward (times awardMultiple) and closes the panel.
  void getCall();
  // Asks for the doubling video.
  void doubleCall();
  // Counts every tile's label up to its doubled amount.
  void updateItem();

 protected:
  void start() override;

 private:
  void showButtons();
  // Coins of the reward fly from their tile to the coin counter on screen, if there is one.
  void flyCoins() const;
  void event(std::string_view what, std::string_view how) const;
};
