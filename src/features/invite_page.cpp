/*
 * Builds the invite page: the total progress and one row per task. start sizes the page and calls
 * initPanel, which parses the task table, shows zero progress and asks for the invite list. The
 * answer sets inviteNum, animates the total and raises `rendering`; update then adds one row per
 * frame until the tasks have theirs. Rows wait for the answer because each takes inviteNum when it
 * is built.
 */
#include "src/features/invite_page.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/motion/tweens.h"
#include "engine/ui/layout_group.h"
#include "src/features/invite_item.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/json_member.h"
#include "src/state/global.h"

namespace {

using Page = G1_Tavoro_InvitePage;

// One frame at 60 frames a second.
constexpr float kTipLayoutDelay = 1.0f / 60;

// A member that is there and reads; an int member also lies within [low, high].
bool has(const nlohmann::json& entry, std::string_view name, std::string& field) {
  return entry.contains(name) && json_member::read(entry, name, field);
}
// The field is written before the range is tested, so a false result can leave a bad value in it;
// readTask then drops the whole task.
bool has(const nlohmann::json& entry, std::string_view name, std::int32_t& field, std::int32_t low,
         std::int32_t high) {
  return entry.contains(name) && json_member::read(entry, name, field) && field >= low &&
         field <= high;
}

std::optional<Page::configItem> readTask(const nlohmann::json& entry) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  Page::configItem task;
  // The goal has to be at least 1 because the row divides by it.
  bool readable = entry.is_object() && has(entry, "id", task.id, 0, kMax) &&
                  has(entry, "inviteNum", task.inviteNum, 1, kMax) &&
                  has(entry, "type", task.type, Page::kCoinTask, Page::kAdFreeTask) &&
                  has(entry, "value", task.value, 1, kMax) && has(entry, "descKey", task.descKey);
  if (!readable) return std::nullopt;
  return task;
}

}  // namespace

std::vector<Page::configItem> Page::parseConfig(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_array()) {
    eng::log::error("invitePage2: the task table is not a JSON array; no tasks shown");
    return {};
  }
  // Each task is a row on the page: the rows past the most are not built.
  if (json.size() > kMostTasks)
    eng::log::error("invitePage2: the task table holds ", json.size(), " tasks; the first ",
                    kMostTasks, " are shown");
  std::vector<configItem> tasks;
  // The cap counts table entries, not readable tasks: a bad entry among the first kMostTasks
  // leaves one row fewer, and no later entry moves up.
  for (std::size_t i = 0; i < std::min(json.size(), kMostTasks); ++i) {
    if (auto task = readTask(json[i])) {
      tasks.push_back(std::move(*task));
    } else {
      eng::log::error("invitePage2: task left out, it does not read: ",
                      json_member::excerpt(json[i]));
    }
  }
  return tasks;
}

// "coin" and "clearAd" are the values the rows' share buttons pass to shareTo; invites with
// another location do not count.
std::int32_t Page::countInvites(const CorvaneSDKBase::inviteDataListRespon& respon) {
  return static_cast<std::int32_t>(std::ranges::count_if(respon.data, [](const auto& invite) {
    return invite.location == "coin" || invite.location == "clearAd";
  }));
}

void Page::start() {
  const eng::Rect& screen = G1_Tavoro_Global::screenRect;
  // An empty screen rect leaves the node's own size alone.
  if (screen.w > 0 && screen.h > 0) node()->set_size({screen.w, screen.h});
  initPanel();
}

void Page::initPanel() {
  config = parseConfig(jsonText.text);
  if (totalBar1) totalBar1->fill_amount = 0;
  if (totalBar2) totalBar2->set_size({kLineWidth, 0});
  if (totalBarLab) totalBarLab->text = "0/" + std::to_string(kGoal);

  eng::Ref<Page> self = this;
  CorvaneSDKManager::GetInstance().queryInviteData(
      [self](bool success, const CorvaneSDKBase::inviteDataListRespon& respon) {
        if (!self) return;
        if (success) self->inviteNum = countInvites(respon);
        self->showProgress();
        self->rendering = true;
      });
}

void Page::showProgress() {
  if (totalBarLab) totalBarLab->text = std::to_string(inviteNum) + "/" + std::to_string(kGoal);
  // At twice the goal the share is 2: the bar stops at full, while the line is not capped and
  // grows to twice kLinePerGoal.
  float share = static_cast<float>(inviteNum) / kGoal;
  if (totalBar1) eng::tween::fill(totalBar1.get(), std::min(share, 1.0f), kBarSeconds);
  if (totalBar2) eng::tween::size(totalBar2.get(), {kLineWidth, share * kLinePerGoal}, kBarSeconds);
}

void Page::update(float /*dt*/) {
  if (!rendering || !content) return;
  // The + 1 stands for the child that content holds before the rows: with 3 tasks the list is
  // complete at 4 children.
  if (content->child_count() >= config.size() + 1) {
    rendering = false;
    // The line stays drawn over whatever its box holds.
    if (totalBar2 && totalBar2->parent() && totalBar2->parent()->parent())
      totalBar2->parent()->parent()->set_as_last_sibling();
    return;
  }
  addRow();
}

void Page::addRow() {
  eng::Node* row = inviteItem.instantiate(content.get());
  auto* item = row ? row->get_component<G1_Tavoro_InviteItem>() : nullptr;
  if (!item) {
    // Without a row template the list cannot be built: stop rather than retry every frame.
    eng::log::error("invitePage2: the row template did not build");
    rendering = false;
    return;
  }
  row->set_local_scale(1);
  row->set_local_position({0, 0});
  // The new row is already counted here: together with the one earlier child, the first row makes
  // 2 children and takes task 0, the second makes 3 and takes task 1.
  item->data = config.at(content->child_count() - 2);
  item->updateItem(inviteNum);
}

void Page::showTip(bool show) {
  if (!tipNd) return;
  tipNd->set_active(show);
  if (!show) return;
  // The rebuild runs a moment after the tip is switched on, and is skipped if the tip is gone by
  // then.
  eng::Ref<eng::Node> tip = tipNd;
  CorvaneSDKTimer::Once(
      kTipLayoutDelay,
      [tip] {
        if (tip) eng::LayoutGroup::rebuild(tip.get());
      },
      node());
}

// Takes the button's text argument; anything but "true" hides the tip, an unknown text included.
void Page::showTip(const std::string& show) {
  if (show != "true" && show != "false") eng::log::error("invitePage2: unknown button ", show);
  showTip(show == "true");
}

void Page::closePage() { node()->destroy(); }
