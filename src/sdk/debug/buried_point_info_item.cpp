/*
 * Shows one stored key in a row and passes a submitted text or a delete on to the storage manager
 * under that key.
 */
#include "src/sdk/debug/buried_point_info_item.h"

#include <utility>

#include "src/sdk/store/storage_mgr.h"

void CorvaneSDK_BuriedPointInfoItem::init(std::string fullKey, std::string type,
                                          std::string value) {
  // Compared before key is overwritten: a refill for the same key keeps the text being typed,
  // while a row handed to another key takes the new value even when focused.
  bool editing = valueInput && valueInput->focused() && fullKey == key;
  key = std::move(fullKey);
  typeName = std::move(type);
  if (keyLab) keyLab->text = key;
  if (typeLab) typeLab->text = typeName;
  if (!valueInput) return;
  // The input field keeps the handler beyond this call, so the handler tests self before using it.
  eng::Ref<CorvaneSDK_BuriedPointInfoItem> self = this;
  valueInput->on_submit = [self](const std::string& text) {
    if (self) self->fix(text);
  };
  if (!editing) valueInput->set_value(std::move(value));
}

void CorvaneSDK_BuriedPointInfoItem::fix(const std::string& text) {
  CorvaneSDK_StorageMgr::GetInstance().FixedKey(key, text);
}

void CorvaneSDK_BuriedPointInfoItem::delKey() {
  CorvaneSDK_StorageMgr::GetInstance().DelateKey(key);
}
