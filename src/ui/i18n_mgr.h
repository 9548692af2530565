// G1_Tavoro_i18nMgr: the game's texts and text-carrying pictures in Chinese ("zh") or
// English ("en"), chosen once from the system language. Texts come from the table
// GameName/i18n/res/label/<language> (a JSON object of key -> text), pictures from the
// folder GameName/i18n/res/sprite/<language>/. Labels and pictures on screen register
// themselves and follow a change of language.
//
// Placeholders "#0", "#1", ... are filled in order from the parameters; filling stops at
// the first empty parameter, so ("#0 of #1", {"5", "", "7"}) gives "5 of #1". In a label's
// parameters, an entry without any text (nullopt) removes its placeholder instead.
//
// A text that depends on a count is an object of plural forms, chosen by the number in the
// first parameter: English has "one" (exactly 1) and "other", Chinese "other" alone (it may
// as well stay a plain text); a missing form falls back to "other".
//   "invite_task_desc": {"one": "Invite #0 friend", "other": "Invite #0 friends"}
//
//   G1_Tavoro_i18nMgr::getLabel("levelx");                  // "Level", or the key when missing
//   G1_Tavoro_i18nMgr::getString("invite_day_num", {"3"});  // "3 days", or "" when missing
//
// A missing key is logged once. Everything is static. Main thread only.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/object.h"
#include "engine/core/run.h"

class G1_Tavoro_i18nLabel;
class G1_Tavoro_i18nSprite;

class G1_Tavoro_i18nMgr {
 public:
  using Params = std::vector<std::string>;
  using LabelParams = std::vector<std::optional<std::string>>;

  static constexpr std::string_view kDefaultGameName = "G1_Tavoro";

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    std::string GameName{kDefaultGameName};
    std::string language{};
    nlohmann::json labelData{};
    std::vector<eng::Ref<G1_Tavoro_i18nLabel>> labelArr{};
    std::vector<eng::Ref<G1_Tavoro_i18nSprite>> spriteArr{};
    std::set<std::string, std::less<>> warned{};
  };

  static inline std::string& GameName =
      eng::RunFields<Fields>::get().GameName;  // root folder of the resources
  static inline std::string& language =
      eng::RunFields<Fields>::get().language;  // "zh" or "en"; empty until chosen
  static inline nlohmann::json& labelData =
      eng::RunFields<Fields>::get().labelData;  // the current table; null until loaded
  static inline std::vector<eng::Ref<G1_Tavoro_i18nLabel>>& labelArr =
      eng::RunFields<Fields>::get().labelArr;
  static inline std::vector<eng::Ref<G1_Tavoro_i18nSprite>>& spriteArr =
      eng::RunFields<Fields>::get().spriteArr;

  // Chooses the language from the system language when none is chosen yet: "zh" for any
  // Chinese, else "en".
  static void checkInit();
  // Switches the language and refreshes every registered label and picture.
  static void setLanguage(const std::string& lan);
  // The text of key with its placeholders filled; "" when the key or the table is missing.
  // Does not choose a language.
  static std::string getString(std::string_view key, const Params& para = {});
  // The same after checkInit(), for label parameters; the key itself when it is missing.
  static std::string getLabel(std::string_view key, const LabelParams& para = {});
  // The picture at path in the language's folder; nullptr when missing.
  static std::shared_ptr<const eng::Texture> getSprite(std::string_view path);
  // Registers (isAdd) or unregisters a label; registering twice keeps one entry.
  static void addOrDelLabel(G1_Tavoro_i18nLabel* label, bool isAdd);
  static void addOrDelSprite(G1_Tavoro_i18nSprite* sprite, bool isAdd);
  // Loads the language's table and refreshes every label; a missing or broken table keeps
  // the previous one.
  static void reloadLabel();
  // Refreshes every registered picture.
  static void reloadSprite();

 private:
  // The table's text for key, in the plural form for count (the first parameter) when it
  // has forms; nullopt (logged once) when missing.
  static std::optional<std::string> text_of(std::string_view key, std::string_view count);
  // The plural form of the current language for a count: "one" or "other".
  static std::string_view plural_form(std::string_view count);
  static std::string fill(std::string text, const LabelParams& para);
  // False (after the warning) when GameName is empty.
  static bool has_game_name();
  static void warn_once(const std::string& message);

  static inline std::set<std::string, std::less<>>& warned = eng::RunFields<Fields>::get().warned;
};
