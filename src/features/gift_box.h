// G1_Tavoro_GiftBox: the star chest's dialog ("giftBox"). The opener sets the gift (`data`,
// from G1_Tavoro_AlbumMgr::getBoxAwardData) and closeCall, then calls initPanel. A tap on
// the closed chest opens it: the gift's cells rise out of it, and the player takes the gift
// ("get") or first doubles its coins and props by a rewarded video ("double"). A gift with
// album pictures, and any gift in audit mode, can only be taken; taking pictures owns them
// and rebuilds the board's pictures, so that they come first in the next level.
//
//   G1_Tavoro_Global::showUiPrefab("giftBox", true, [](eng::Node* nd) {
//     auto* box = nd->get_component<G1_Tavoro_GiftBox>();
//     box->data = G1_Tavoro_AlbumMgr::getBoxAwardData();
//     box->initPanel();
//     box->closeCall = [] { spendStars(); };
//   });
//
// Taking the gift is the only way the dialog closes; it is booked once. Main thread only.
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
#include "engine/motion/animator.h"
#include "engine/ui/alpha_group.h"
#include "src/resources/gift_award_item.h"

class G1_Tavoro_GiftBox : public eng::Component {
 public:
  // The amounts the chest pays, in the order their cells are shown.
  static constexpr const auto& kShowOrder = kChestAwardKinds;
  static constexpr float kMaskSeconds = 0.2f;
  static constexpr float kOpenSeconds = 0.85f;  // from the tap to the gift
  static constexpr float kButtonLift = 100;     // channels whose banner covers the buttons
  static constexpr float kCellSpacing = 200;
  static constexpr float kCellRise = 240;
  static constexpr float kOddCellRise = 50;  // extra rise of every second cell of three or more
  static constexpr float kCellStagger = 0.1f;
  static constexpr float kCellSeconds = 0.3f;
  static constexpr float kBobDistance = 20;
  static constexpr float kBobSeconds = 0.8f;
  static constexpr float kCountSeconds = 0.3f;

  GiftAwardItem data;                 // the gift on offer; set by the opener
  std::string propItem;               // template of a coin or prop cell: an image and a child text
  std::string albumItem;              // template of a picture cell, with a child "icon"
  std::vector<eng::Sprite> icons;     // coin, hint, shuffle, bomb
  eng::Ref<eng::Animator> giftAnima;  // the chest: "00-idle", "01-appear", "02-idle"
  eng::Ref<eng::Node> btnGet, btnVideo, btnGet2;
  eng::Ref<eng::Node> openMask;     // the tap-to-open cover
  std::function<void()> closeCall;  // after the gift was taken
  eng::Ref<eng::AlphaGroup> mask;
  std::vector<eng::Ref<eng::Node>> awardItemNds;  // the coin and prop cells, in order

  // The field of the gift for a cell's key; nullptr for another key.
  static std::int32_t* amountOf(GiftAwardItem& item, std::string_view key);

  // The closed chest, no buttons.
  void initPanel();
  // Opens the chest; the gift and its buttons follow.
  void openClick();
  // "get" takes the gift, "double" asks for the doubling video.
  void btnCall(const std::string& type);
  // Books the gift and closes the dialog.
  void getCall();
  void doubleCall();
  // The gift's cells rise out of the chest and bob.
  void showAward();
  // A new cell under the dialog: "album_<id>" a picture, else a coin or prop amount.
  eng::Node* getAwardItem(std::string_view key, std::int32_t value);
  // Counts every coin and prop cell up to its amount in `data`.
  void updateItem();

 protected:
  void start() override;

 private:
  void showButtons();
  bool opened_ = false;
};
