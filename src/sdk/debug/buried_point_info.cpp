/*
 * Keeps a debug panel in step with the storage registry and the event record by checking both once
 * per frame. Storage changes arrive through a listener that only sets a flag, which update then
 * turns into one pass over the rows; events need no listener, because their count is compared with
 * the one last shown. start and on_destroy register and remove the same onStorageChange member,
 * which captures this and so must not stay registered after the panel is gone.
 */
#include "src/sdk/debug/buried_point_info.h"

#include <string>
#include <vector>

#include "engine/assets/template_loader.h"
#include "engine/ui/canvas.h"
#include "src/sdk/assets/res_mgr.h"
#include "src/sdk/debug/buried_point_info_item.h"
#include "src/sdk/platform/dot_record.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/store/storage_mgr.h"

CorvaneSDK_BuriedPointInfo* CorvaneSDK_BuriedPointInfo::Show() {
  eng::Canvas* canvas = eng::Canvas::main();
  eng::Node* panel =
      eng::instantiate(CorvaneSDK_ResMgr::path_of(kPath, true), canvas ? canvas->node() : nullptr);
  return panel ? panel->get_component<CorvaneSDK_BuriedPointInfo>() : nullptr;
}

void CorvaneSDK_BuriedPointInfo::close() { node()->destroy(); }

void CorvaneSDK_BuriedPointInfo::start() {
  CorvaneSDK_EventCenter::GetInstance().AddEventListener(CorvaneSDK_StorageMgr::ON_STORAGE_CHANGE,
                                                         onStorageChange);
}

void CorvaneSDK_BuriedPointInfo::on_destroy() {
  CorvaneSDK_EventCenter::GetInstance().RemoveEventListener(
      CorvaneSDK_StorageMgr::ON_STORAGE_CHANGE, onStorageChange);
}

void CorvaneSDK_BuriedPointInfo::update(float /*dt*/) {
  if (keysChanged_) showKeys();
  // eventsShown_ starts at the largest 64-bit value, so the first frame differs from the count and
  // draws even when it is 0.
  if (eventsShown_ != CorvaneSDK_DotRecord::GetInstance().Count()) showEvents();
}

void CorvaneSDK_BuriedPointInfo::showKeys() {
  // Cleared before the rows are filled, so a change raised during the filling sets it again and
  // gets its own pass on the next frame.
  keysChanged_ = false;
  if (!content) return;
  auto& storage = CorvaneSDK_StorageMgr::GetInstance();
  // A copy: the registry may change while the rows are filled.
  const CorvaneSDK_StorageMgr::AllKeys keys = storage.GetAllKey();
  std::size_t index = 0;
  for (const auto& [key, type] : keys) {
    // Rows are matched by position, not by key: with 3 rows and 5 keys, indexes 0 to 2 refill
    // existing rows and 3 and 4 are instantiated; with 5 rows and 3 keys, rows 3 and 4 are left
    // for the loop below.
    eng::Node* row =
        index < content->child_count() ? content->child(index) : item.instantiate(content.get());
    auto* shown = row ? row->get_component<CorvaneSDK_BuriedPointInfoItem>() : nullptr;
    if (!shown) return;  // the row template does not build; the loader said why
    row->set_name(key);  // a row is found by its key
    shown->init(key, type, storage.GetValInBuriedPointInfo(type, key));
    ++index;
  }
  // Rows of keys deleted since; they go at the end of the frame.
  for (std::size_t extra = index; extra < content->child_count(); ++extra)
    content->child(extra)->destroy();
}

void CorvaneSDK_BuriedPointInfo::showEvents() {
  const CorvaneSDK_DotRecord& record = CorvaneSDK_DotRecord::GetInstance();
  // Noted before the label check, so a panel without eventsLab does not come back here on every
  // frame.
  eventsShown_ = record.Count();
  if (!eventsLab) return;
  std::string lines;
  for (const std::string& event : record.Latest()) lines += (lines.empty() ? "" : "\n") + event;
  eventsLab->text = lines;
}
