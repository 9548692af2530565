/*
 * Runs the star chest's dialog from the closed chest to the booked gift. The gift in `data` is the
 * shared state: the cells are built from it, the video doubles it in place, and taking the gift
 * pays whatever it then holds. A tap on the cover starts the opening animation, and a delayed call
 * then builds the cells and shows the buttons. The opener must therefore set `data` before the
 * chest can be tapped, and closeCall before the gift is taken.
 */
#include "src/features/gift_box.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/features/album_mgr.h"
#include "src/resources/coin_mgr.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/assets/prefab.h"
#include "src/sdk/platform/channel_rules.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"

namespace {

// Starts the key of a picture cell, as in "album_7"; getAwardItem tells pictures from coins and
// props by it.
constexpr std::string_view kAlbumKey = "album";
// Both sound delays count from showAward, which itself runs 0.85 s after the tap, so the sounds
// come about 0.92 s and 1.35 s after it.
constexpr float kBonusDelay = 0.07f;
constexpr float kBoxShowDelay = 0.5f;

void set_active(const eng::Ref<eng::Node>& node, bool active) {
  if (node) node->set_active(active);
}

std::string times(std::int32_t value) { return "x" + std::to_string(value); }

// The channels whose banner would cover the buttons.
bool liftsButtons(std::string_view platform) { return channel_rules::showsNativeSpots(platform); }

// Doubles in 64 bits and caps the result, so that a huge amount cannot wrap to a negative one:
// 1,500,000,000 gives 2,147,483,647.
std::int32_t doubled(std::int32_t value) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{value} * 2, INT32_MAX));
}

void sent(std::string_view event) { CorvaneSDKManager::GetInstance().CustomEventDot(event); }

}  // namespace

// The pointer leads into `item` itself, so it must not outlive the gift it was taken from.
std::int32_t* G1_Tavoro_GiftBox::amountOf(GiftAwardItem& item, std::string_view key) {
  return awardAmount(kShowOrder, item, key);
}

void G1_Tavoro_GiftBox::start() {
  if (mask) {
    mask->alpha = 0;
    eng::tween::fade(mask.get(), 1, kMaskSeconds);
  }
  sent("gain_starchest");
  if (!liftsButtons(CorvaneSDKManager::GetInstance().platformString)) return;
  // The lift is added to the current position, so this loop must run just once per dialog; a
  // second pass would raise the buttons by 200 in all.
  for (const eng::Ref<eng::Node>& button : {btnGet, btnVideo, btnGet2})
    if (button) button->set_local_position(button->local_position() + eng::Vec2{0, kButtonLift});
}

void G1_Tavoro_GiftBox::initPanel() {
  set_active(btnGet, false);
  set_active(btnGet2, false);
  set_active(btnVideo, false);
  if (giftAnima) giftAnima->play("00-idle", true);
}

void G1_Tavoro_GiftBox::openClick() {
  if (opened_) return;  // one gift per chest, however often the cover is tapped
  opened_ = true;
  set_active(openMask, false);
  if (giftAnima) {
    giftAnima->play("01-appear", false);
    giftAnima->queue("02-idle", true);
  }
  // The Ref is tested when the delay ends, as the dialog may be gone by then.
  eng::Ref<G1_Tavoro_GiftBox> self = this;
  MO_Tool::delayOnce(
      kOpenSeconds,
      [self] {
        if (!self) return;
        MO_Tool::playEffect("gift_open");
        self->showAward();
        self->showButtons();
      },
      node());
}

void G1_Tavoro_GiftBox::showButtons() {
  // A gift with pictures, or audit mode, shows btnGet2 alone; otherwise btnGet and btnVideo appear
  // together.
  bool takeOnly = !data.albumList.empty() || CorvaneSDK_GlobalValue::isAudit;
  set_active(btnGet2, takeOnly);
  set_active(btnGet, !takeOnly);
  set_active(btnVideo, !takeOnly);
  // Once a gift could have held pictures, the album entries are shown.
  if (takeOnly) CorvaneSDK_StorageMgr::GetInstance().SetInt("album_first_get", 1);
}

void G1_Tavoro_GiftBox::showAward() {
  MO_Tool::delayOnce(
      kBonusDelay, [] { MO_Tool::playEffect("bonus"); }, node());
  MO_Tool::delayOnce(
      kBoxShowDelay, [] { MO_Tool::playEffect("box_show"); }, node());

  std::vector<std::pair<std::string, std::int32_t>> cells;
  // Kinds with an amount of zero get no cell, so they leave no gap in the row.
  for (const AwardKind& kind : kShowOrder)
    if (data.*(kind.amount) > 0) cells.emplace_back(kind.key, data.*(kind.amount));
  for (std::int32_t id : data.albumList)
    cells.emplace_back(std::string(kAlbumKey) + "_" + std::to_string(id), id);

  auto n = static_cast<float>(cells.size());
  eng::Vec2 chest = giftAnima ? giftAnima->node()->world_position() : node()->world_position();
  for (std::size_t a = 0; a < cells.size(); ++a) {
    eng::Node* cell = getAwardItem(cells[a].first, cells[a].second);
    if (!cell) continue;
    // The relative tweens below add to this start: scale 0 plus 1 ends at full size, and the move
    // is an offset from the chest, not a place in the dialog.
    cell->set_world_position(chest);
    cell->set_local_scale(0);
    auto index = static_cast<float>(a);
    // With three cells the rises are 240, 290 and 240; with two, both rise 240.
    float rise = kCellRise + (cells.size() < 3 ? 0 : static_cast<float>(a % 2) * kOddCellRise);
    // Centres the row on the chest: three cells get x offsets of -200, 0 and 200, two get -100 and
    // 100, and a single one gets 0.
    eng::Vec2 move{(1 - n) * kCellSpacing * 0.5f + index * kCellSpacing, rise};
    eng::Sequence out = eng::tween::sequence();
    // Cell 0 starts at once, cell 1 after 0.1 s, cell 2 after 0.2 s; move and scale then run
    // together.
    out.append_interval(index * kCellStagger)
        .append(
            eng::tween::move_local(cell, move, kCellSeconds).relative().ease(eng::Ease::OutSine))
        .join(eng::tween::scale(cell, eng::Vec2{1, 1}, kCellSeconds)
                  .relative()
                  .ease(eng::Ease::OutSine))
        .append_callback([cell = eng::Ref<eng::Node>(cell)] {
          if (!cell) return;
          // The bob goes 20 down and 20 back up, so each loop ends where it began and the cell
          // does not drift. It starts only after the rise, as both tweens move the same cell.
          eng::Sequence bob = eng::tween::sequence();
          bob.append(eng::tween::move_local_y(cell.get(), -kBobDistance, kBobSeconds)
                         .relative()
                         .ease(eng::Ease::InOutSine))
              .append(eng::tween::move_local_y(cell.get(), kBobDistance, kBobSeconds)
                          .relative()
                          .ease(eng::Ease::InOutSine));
          bob.loops(-1).target(cell.get());
        });
    out.target(cell);
  }
}

// Picture cells return before awardItemNds is reached, so updateItem later counts up only coins
// and props.
eng::Node* G1_Tavoro_GiftBox::getAwardItem(std::string_view key, std::int32_t value) {
  if (key.find(kAlbumKey) != std::string_view::npos) {
    eng::Node* cell = Prefab(albumItem).instantiate(node());
    if (!cell) return nullptr;
    eng::Node* icon = cell->find("icon");
    G1_Tavoro_AlbumMgr::setAlbumPageItem(icon ? icon->get_component<eng::Image>() : nullptr, value);
    return cell;
  }
  auto kind = std::ranges::find(kShowOrder, key, &AwardKind::key);
  if (kind == kShowOrder.end()) {
    eng::log::error("giftBox: no cell for ", key);
    return nullptr;
  }
  eng::Node* cell = Prefab(propItem).instantiate(node());
  if (!cell) return nullptr;
  // updateItem passes this name to amountOf to find the cell's amount again, so it has to stay the
  // kind's key.
  cell->set_name(std::string(key));
  // An icon index past the end of `icons` leaves the template's own picture.
  if (auto* image = cell->get_component<eng::Image>(); image && kind->icon < icons.size())
    image->sprite = icons[kind->icon];
  if (auto* label = cell->get_component_in_children<eng::Text>(true)) label->text = times(value);
  awardItemNds.push_back(cell);
  return cell;
}

void G1_Tavoro_GiftBox::btnCall(const std::string& type) {
  if (type == "get") {
    getCall();
    sent("click_chest_collect");
  } else if (type == "double") {
    sent("click_chest_double");
    doubleCall();
  } else {
    eng::log::error("giftBox: unknown button ", type);
  }
  MO_Tool::playEffect("btn");
}

void G1_Tavoro_GiftBox::getCall() {
  // A second tap before the dialog is gone must not pay the gift again.
  if (node()->destroying()) return;
  // The gift, its pictures and the box's spent stars and next gift (closeCall): one step.
  auto step = CorvaneSDK_StorageMgr::GetInstance().transaction();
  G1_Tavoro_Global::getPropNumByKey("bomb", data.bomb);
  G1_Tavoro_Global::getPropNumByKey("hint", data.hint);
  G1_Tavoro_Global::getPropNumByKey("upset", data.upset);
  G1_Tavoro_CoinMgr::add(data.coin);
  if (!data.albumList.empty()) {
    // Unlocking comes before the rebuild, so that the rebuild can take the new pictures in.
    G1_Tavoro_AlbumMgr::unlockAlbum(data.albumList);
    G1_Tavoro_AlbumMgr::initAlbum(G1_Tavoro_AlbumMgr::kBoardPictures);
    eng::log::info("giftBox: pictures won ", nlohmann::json(data.albumList).dump());
  }
  // Marks the node as being destroyed, which is what the test at the top looks for on a second
  // tap.
  node()->destroy();
  // Runs while `step` is still in scope, so what it stores belongs to the same transaction as the
  // gift.
  if (closeCall) closeCall();
  CorvaneSDK_CommonSimpleTool::ShowToast(G1_Tavoro_i18nMgr::getLabel("toast_get_success"));
}

void G1_Tavoro_GiftBox::doubleCall() {
  MO_Tool::lookVideo([self = eng::Ref<G1_Tavoro_GiftBox>(this)] {
    // A video can end after the gift was taken; the amounts were then paid undoubled and are left
    // alone.
    if (!self || self->node()->destroying()) return;
    for (const AwardKind& kind : kShowOrder) {
      // Changes the gift itself, so getCall needs no separate flag: 50 coins become 100 here, and
      // 100 are paid.
      std::int32_t& amount = self->data.*(kind.amount);
      amount = doubled(amount);
    }
    self->updateItem();
    set_active(self->btnVideo, false);
  });
}

// Counts on `data` having just been doubled: each label starts at half the new amount, so 50
// doubled to 100 runs from x50 to x100.
void G1_Tavoro_GiftBox::updateItem() {
  for (const eng::Ref<eng::Node>& cell : awardItemNds) {
    if (!cell) continue;
    std::int32_t* amount = amountOf(data, cell->name());
    auto* label = cell->get_component_in_children<eng::Text>(true);
    if (!amount || !label) continue;
    MO_Tool::scrollNum(
        label, static_cast<float>(*amount / 2), static_cast<float>(*amount), {},
        [labelRef = eng::Ref<eng::Text>(label)](std::int32_t value) {
          if (labelRef) labelRef->text = times(value);
        },
        kCountSeconds);
  }
}
