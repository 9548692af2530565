/*
 * Builds the age badge, the age notice's text and the licence notice from the SDK's configuration
 * and platform object. showAge() passes its checks before it makes a badge, whose tap handler
 * places the age panel; ShowIsbn() places its panel directly. Both panels go through
 * place_sdk_panel(), which loads a template copy and parents it. The age number in the badge
 * picture and in the notice text comes from the same ageOf() mapping, so the two agree.
 */
#include "src/sdk/platform/compliance.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/sdk/assets/res_mgr.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/config_data.h"

namespace {

constexpr std::string_view kSwitchedOffLog = "服务器关闭适龄显示";
constexpr std::string_view kAgeMark = "{age}";

// The notice's wording; the minimum age stands at every {age}.
// clang-format off
constexpr std::string_view kChineseBody =
    "1. 本游戏是一款连线消除类休闲益智游戏，"
    "适用于年满{age}周岁及以上的用户，建议未成年人在家长的监护下使用本游戏。\n"
    "2. 本游戏画面清新、玩法简单，以动物图案的配对消除为主要内容，"
    "不含暴力、恐怖、色情等不良内容，有助于锻炼观察力和反应力。\n"
    "3. 本游戏已接入网络游戏防沉迷系统：用户须完成实名认证后方可进入游戏；"
    "未成年用户仅可在规定的时段内进行游戏，每日游戏时长受到严格限制。\n"
    "4. 未满{age}周岁的用户请在家长陪同下阅读本提示。"
    "请合理安排游戏时间，注意保护视力，避免沉迷游戏，"
    "享受健康生活。";
// clang-format on
constexpr std::string_view kEnglishBody =
    "1. This is a casual tile-matching puzzle game for players aged {age} and over. Minors should "
    "play under the supervision of a parent or guardian.\n"
    "2. The game shows friendly animal pictures and simple matching rules. It contains no "
    "violence, horror or sexual content, and it trains attention and quick reactions.\n"
    "3. The game follows the anti-addiction rules for minors: players must register under "
    "their real name before they can play, and minors may only play during the permitted "
    "hours, with a strictly limited daily play time.\n"
    "4. Players under {age} should read this notice together with a parent or guardian. "
    "Please plan your play time, rest your eyes and keep a healthy balance.";

// The search resumes after the inserted number, so replaced text is never scanned again. For age
// 12 the five characters of the mark become two, and the next find starts two places on.
std::string with_age(std::string_view text, std::int32_t age) {
  std::string out(text);
  const std::string years = std::to_string(age);
  for (std::size_t at = out.find(kAgeMark); at != std::string::npos;
       at = out.find(kAgeMark, at + years.size()))
    out.replace(at, kAgeMark.size(), years);
  return out;
}

// The licence text with a line break at every "~".
std::string licence_lines(std::string text) {
  std::ranges::replace(text, '~', '\n');
  return text;
}

CorvaneSDKBase& platform() { return CorvaneSDKManager::GetInstance().platformSdk(); }

eng::Node* scene_canvas() {
  eng::Canvas* canvas = eng::Canvas::main();
  return canvas ? canvas->node() : nullptr;
}

// A new copy of one of the SDK's templates under parent (the scene's canvas when none),
// at scale 1 and position 0; nullptr (logged) when it does not load.
eng::Node* place_sdk_panel(std::string_view path, eng::Node* parent) {
  eng::Node* panel = CorvaneSDK_ResMgr::GetInstance().Load<eng::Node>(path, true);
  if (!panel) {
    eng::log::error("SDK template missing or broken: ", path);
    return nullptr;
  }
  // With neither a parent nor a main canvas, the panel stays unparented but is still returned.
  if (eng::Node* host = parent ? parent : scene_canvas()) panel->set_parent(host);
  // Set after parenting, because local scale and position are relative to the new parent.
  panel->set_local_scale(1);
  panel->set_local_position({0, 0});
  return panel;
}

}  // namespace

bool CorvaneSDK_Compliance::badgeSwitchedOff(std::int32_t ageAppropriate) {
  return ageAppropriate == 100 || ageAppropriate == -1;
}

// The off values 100 and -1 also fall through to 8 here, so a caller that must respect the switch
// has to test badgeSwitchedOff() first.
std::int32_t CorvaneSDK_Compliance::ageOf(std::int32_t ageAppropriate) {
  if (ageAppropriate == 0 || ageAppropriate == 3) return 16;
  if (ageAppropriate == 2) return 12;
  return 8;
}

// Lower-casing first makes the match ignore case, and searching for a substring accepts longer
// names such as "ChineseSimplified".
bool CorvaneSDK_Compliance::systemIsChinese() {
  std::string language = eng::Device::instance().language();
  std::ranges::transform(language, language.begin(),
                         [](unsigned char c) { return std::tolower(c); });
  return language.find("chinese") != std::string::npos;
}

std::int32_t CorvaneSDK_Compliance::GetAgeIconInd() {
  std::int32_t a = CorvaneSDK_ConfigData::corvane_AgeAppropriate;
  if (badgeSwitchedOff(a)) {
    eng::log::info(kSwitchedOffLog);
    return 0;
  }
  return ageOf(a);
}

// Does not look at the off switch: the notice text always gets an age, for example 8 when the
// value is -1.
std::pair<std::string, std::string> CorvaneSDK_Compliance::GetAgeContent() {
  std::int32_t age = ageOf(CorvaneSDK_ConfigData::corvane_AgeAppropriate);
  if (systemIsChinese()) return {with_age(kChineseBody, age), std::string(kChineseTitle)};
  return {with_age(kEnglishBody, age), std::string(kEnglishTitle)};
}

// The existing-badge test comes first, so repeated calls add nothing. A null obj is ignored, while
// a null parent is allowed and resolved only at the tap.
void CorvaneSDK_Compliance::showAge(eng::Node* obj, eng::Node* parent) {
  if (!obj || obj->find(kBadgeName)) return;
  if (badgeSwitchedOff(CorvaneSDK_ConfigData::corvane_AgeAppropriate)) {
    eng::log::info(kSwitchedOffLog);
    return;
  }
  if (!platform().ipFromChina) return;
  eng::Node* badge = obj->add_child(std::string(kBadgeName));
  badge->set_local_scale(kBadgeScale);
  badge->set_local_position({0, 0});
  auto* image = badge->add_component<eng::Image>();
  // The switch was tested above, so the number is 8, 12 or 16 here; a switch value of 2 gives the
  // picture name ending in "age12".
  std::string picture = "image/ageAppropriate/age" + std::to_string(GetAgeIconInd());
  image->sprite = CorvaneSDK_ResMgr::GetInstance().Load<eng::Sprite>(picture, true);
  // Needs the sprite assigned first, since the native size is taken from it.
  image->set_native_size();
  eng::Ref<eng::Node> host = parent;
  badge->add_component<eng::Button>()->on_click.add([host] { openAgePanel(host.get()); });
}

void CorvaneSDK_Compliance::openAgePanel(eng::Node* parent) { place_sdk_panel(kAgePanel, parent); }

eng::Node* CorvaneSDK_Compliance::ShowIsbn(eng::Node* parent) {
  if (isbnNode) {
    eng::log::info("isbn已存在");
    return isbnNode.get();
  }
  // Read before any panel is loaded, so an empty licence text leaves the scene and the banner
  // untouched.
  std::string text = licence_lines(platform().GetIsbnTest());
  if (text.empty()) {
    eng::log::info("isbn为空");
    return nullptr;
  }
  eng::Node* notice = place_sdk_panel(kIsbnPanel, parent);
  if (!notice) return nullptr;
  notice->set_name(std::string(kIsbnName));
  if (eng::Node* label = notice->find(kIsbnText))
    if (auto* lines = label->get_component<eng::Text>()) lines->text = text;
  // Anchors at opposite corners with zero offset and zero size delta stretch the notice over its
  // whole parent, whatever the parent's size.
  eng::RectTransform& rect = notice->rect();
  rect.anchor_min = {0, 0};
  rect.anchor_max = {1, 1};
  rect.anchored_position = {0, 0};
  rect.size_delta = {0, 0};
  CorvaneSDKManager::GetInstance().hideBanner();
  // Stored only after the template has loaded; a failed load leaves the reference empty, so a
  // later call tries again.
  isbnNode = notice;
  return notice;
}

void CorvaneSDK_Compliance::HideIsbn() {
  if (isbnNode) isbnNode->set_active(false);
}

// Skips licence_lines(), so any "~" in the text is still there for the caller.
std::string CorvaneSDK_Compliance::GetISBNContent() { return platform().isbn; }
