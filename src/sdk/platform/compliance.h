// CorvaneSDK_Compliance: the notices the SDK adds for the Chinese market, shown by the home
// screen: the age-rating badge that opens the age notice (CorvaneSDK_ageAppropriate), and
// the publishing-licence notice. They read their switches from the SDK: the age-rating
// switch of CorvaneSDK_ConfigData (0 or 3: age 16, 2: age 12, 100 or -1: no badge, any other
// value: age 8), the platform's ipFromChina and its licence text (lines parted by "~").
//
//   CorvaneSDK_Compliance::showAge(world.find("Canvas/age"), nullptr);
//   CorvaneSDK_Compliance::ShowIsbn(world.find("Canvas"));
//
// Each notice is made once: a second call finds the badge under its object, or the licence
// notice while it exists. Everything is static. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

class CorvaneSDK_Compliance {
 public:
  static constexpr std::string_view kBadgeName = "corvane_shiling";
  static constexpr float kBadgeScale = 1.5f;
  static constexpr std::string_view kAgePanel = "prefab/other/ageAppropriate";
  static constexpr std::string_view kIsbnPanel = "prefab/other/isbn";
  static constexpr std::string_view kIsbnName = "isbn";
  static constexpr std::string_view kIsbnText = "mask/Text";
  static constexpr std::string_view kChineseTitle = "适龄提示";
  static constexpr std::string_view kEnglishTitle = "Age Reminder";

  // Puts the age badge under obj (none while the switch is off or the player is not in
  // China); a tap opens the age notice under parent, or under the scene's canvas.
  static void showAge(eng::Node* obj, eng::Node* parent);
  // The age of the badge: 8, 12 or 16; 0 while the switch is off.
  static std::int32_t GetAgeIconInd();
  // The age notice for the system language: its body and its title.
  static std::pair<std::string, std::string> GetAgeContent();
  // The licence notice over the whole of parent (or the scene's canvas), one line per
  // "~"-part of the licence text; none when that text is empty.
  static eng::Node* ShowIsbn(eng::Node* parent);
  // Hides the licence notice.
  static void HideIsbn();
  // The platform's licence text.
  static std::string GetISBNContent();

  // The minimum age of the notice for a switch value: 8, 12 or 16.
  static std::int32_t ageOf(std::int32_t ageAppropriate);
  // True when the system language is a Chinese one.
  static bool systemIsChinese();

 private:
  static bool badgeSwitchedOff(std::int32_t ageAppropriate);
  static void openAgePanel(eng::Node* parent);

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    eng::Ref<eng::Node> isbnNode{};
  };

  static inline eng::Ref<eng::Node>& isbnNode = eng::RunFields<Fields>::get().isbnNode;
};
