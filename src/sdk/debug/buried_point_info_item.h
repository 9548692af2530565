// CorvaneSDK_BuriedPointInfoItem: one row of the SDK's debug panel: a stored full key, its
// type and its value, with the edits that suit the type. Every edit goes through the
// storage manager (FixedKey, DelateKey), so it reaches the store and raises its events:
// -1 / +1 for ints and floats, a switch for bools, delete for every key. Buttons of edits
// that do not suit the type are hidden.
//
// Template fields: keyLab, valueLab (Texts), btnMinus, btnPlus, btnToggle (nodes). Handler:
// edit ("-1", "+1", "toggle", "delete"). Main thread only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class CorvaneSDK_BuriedPointInfoItem : public eng::Component {
 public:
  // Longer values (records) show their start, so that a row keeps its height.
  static constexpr std::size_t kValueBytes = 24;

  eng::Ref<eng::Text> keyLab;
  eng::Ref<eng::Text> valueLab;
  eng::Ref<eng::Node> btnMinus;
  eng::Ref<eng::Node> btnPlus;
  eng::Ref<eng::Node> btnToggle;
  std::string key;       // the full key
  std::string typeName;  // its registered type

  // Shows a key of the registry with its stored value.
  void init(std::string fullKey, std::string type, std::string_view value);
  // Applies an edit to the stored value; one that does not suit the type does nothing.
  void edit(const std::string& how);

  // The text an edit writes over a value of the type, or none when it does not suit it.
  static std::optional<std::string> editedValue(std::string_view type, std::string_view value,
                                                std::string_view how);
  // The value as the row shows it: at most kValueBytes, cut between characters.
  static std::string shownValue(std::string_view value);
};
