// CorvaneSDK_BuriedPointInfoItem: one row of the SDK's debug panel: a stored full key, its
// type and its value in a text field. An entered text overwrites the value through the
// storage manager (FixedKey: read as the key's type; a text that does not read leaves the
// value as it was), and delete removes the key (DelateKey); both reach the store and raise
// the key's events.
//
// Template fields: keyLab, typeLab (Texts), valueInput (InputField). Handler: delKey.
// Main thread only.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

class CorvaneSDK_BuriedPointInfoItem : public eng::Component {
 public:
  eng::Ref<eng::Text> keyLab;
  eng::Ref<eng::Text> typeLab;
  eng::Ref<eng::InputField> valueInput;
  std::string key;       // the full key
  std::string typeName;  // its registered type

  // Shows a key of the registry with its stored value. A value being edited for the same
  // key is left to the developer.
  void init(std::string fullKey, std::string type, std::string value);
  // Overwrites the stored value with a text read as the key's type.
  void fix(const std::string& text);
  // Deletes the key.
  void delKey();
};
