/*
 * Looks up texts and pictures for the current language and carries a change of language to what is
 * on screen. setLanguage stores the language, then reloadLabel reads its table and calls the
 * registered labels, which come back through getLabel, text_of and fill; reloadSprite does the
 * like for pictures. The language, the table, the two registration lists and the set of warnings
 * already given are shared state, kept for the run.
 */
#include "src/ui/i18n_mgr.h"

#include <algorithm>

#include "engine/assets/resource_store.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/ui/i18n_label.h"
#include "src/ui/i18n_sprite.h"

namespace {

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the placeholder
  // does not loop without end. The placeholder must not be empty; fill passes "#" and a number.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Adds or removes one entry of a registration list, dropping destroyed ones.
template <class T>
void register_in(std::vector<eng::Ref<T>>& list, T* item, bool isAdd) {
  // The item is taken out when adding too, which keeps it single; added again, it moves to the
  // end.
  std::erase_if(list, [item](const eng::Ref<T>& r) { return !r || r.get() == item; });
  if (isAdd && item) list.push_back(item);
}

template <class T>
std::vector<T*> live(std::vector<eng::Ref<T>>& list) {
  std::erase_if(list, [](const eng::Ref<T>& r) { return !r; });
  // A separate list of plain pointers lets a refresh register or unregister items without
  // disturbing the caller's loop.
  std::vector<T*> out;
  for (const eng::Ref<T>& r : list) out.push_back(r.get());
  return out;
}

}  // namespace

void G1_Tavoro_i18nMgr::checkInit() {
  if (!language.empty()) return;
  std::string name = eng::Device::instance().language();
  eng::log::info("language:", name);
  setLanguage(name.find("Chinese") != std::string::npos ? "zh" : "en");
}

void G1_Tavoro_i18nMgr::setLanguage(const std::string& lan) {
  if (lan == language) return;
  // Set before the reloads: the labels they refresh call checkInit, which would come back here if
  // language were still empty.
  language = lan;
  MO_Tool::chineseTexts = lan == "zh";
  reloadLabel();
  reloadSprite();
}

std::string G1_Tavoro_i18nMgr::getString(std::string_view key, const Params& para) {
  // The temporary string behind the count lives until this statement ends, and text_of returns a
  // copy of the text, so no view outlives its string.
  std::optional<std::string> text = text_of(key, para.empty() ? "" : para[0]);
  return text ? fill(std::move(*text), LabelParams(para.begin(), para.end())) : "";
}

std::string G1_Tavoro_i18nMgr::getLabel(std::string_view key, const LabelParams& para) {
  checkInit();
  std::optional<std::string> text =
      text_of(key, para.empty() || !para[0] ? std::string_view() : std::string_view(*para[0]));
  return text ? fill(std::move(*text), para) : std::string(key);
}

std::shared_ptr<const eng::Texture> G1_Tavoro_i18nMgr::getSprite(std::string_view path) {
  if (!has_game_name()) return nullptr;
  checkInit();
  std::string why;
  auto texture = eng::resources().load_texture(
      GameName + "/i18n/res/sprite/" + language + "/" + std::string(path), &why);
  if (!texture) warn_once(why);
  return texture;
}

void G1_Tavoro_i18nMgr::addOrDelLabel(G1_Tavoro_i18nLabel* label, bool isAdd) {
  register_in(labelArr, label, isAdd);
}

void G1_Tavoro_i18nMgr::addOrDelSprite(G1_Tavoro_i18nSprite* sprite, bool isAdd) {
  register_in(spriteArr, sprite, isAdd);
}

void G1_Tavoro_i18nMgr::reloadLabel() {
  if (!has_game_name()) return;
  std::string path = GameName + "/i18n/res/label/" + language;
  std::string why;
  std::optional<std::string> text = eng::resources().load_text(path, &why);
  if (!text) {
    eng::log::warn(why, "; the texts stay as they are");
    return;
  }
  // With exceptions off, a syntax error gives a discarded value, which the is_object test turns
  // down as well; labelData is replaced only by an object.
  nlohmann::json table = nlohmann::json::parse(*text, nullptr, false);
  if (!table.is_object()) {
    eng::log::error("text table ", path, " is not a JSON object; the texts stay as they are");
    return;
  }
  labelData = std::move(table);
  for (G1_Tavoro_i18nLabel* label : live(labelArr)) label->setEndValue();
}

void G1_Tavoro_i18nMgr::reloadSprite() {
  for (G1_Tavoro_i18nSprite* sprite : live(spriteArr)) sprite->setSprite();
}

std::optional<std::string> G1_Tavoro_i18nMgr::text_of(std::string_view key,
                                                      std::string_view count) {
  if (!labelData.is_object()) return std::nullopt;
  auto it = labelData.find(key);
  const nlohmann::json* text = it == labelData.end() ? nullptr : &*it;
  if (text && text->is_object()) {
    auto form = text->find(plural_form(count));
    if (form == text->end()) form = text->find("other");
    text = form == text->end() ? nullptr : &*form;
  }
  if (!text || !text->is_string()) {
    warn_once("no text for the key \"" + std::string(key) + "\" in the table \"" + language + "\"");
    return std::nullopt;
  }
  return text->get<std::string>();
}

// English tells one from many; Chinese has one form only.
std::string_view G1_Tavoro_i18nMgr::plural_form(std::string_view count) {
  // The count is compared as text: in English "1" gives "one", while "01", "10" and an empty count
  // give "other".
  return language == "en" && count == "1" ? "one" : "other";
}

std::string G1_Tavoro_i18nMgr::fill(std::string text, const LabelParams& para) {
  for (size_t i = 0; i < para.size(); ++i) {
    // An entry without text does not stop the loop: {nullopt, "7"} turns "#0 of #1" into " of 7".
    if (para[i] && para[i]->empty()) break;
    replace_all(text, "#" + std::to_string(i), para[i].value_or(""));
  }
  return text;
}

bool G1_Tavoro_i18nMgr::has_game_name() {
  if (GameName.empty()) eng::log::warn("GameName未填写");
  return !GameName.empty();
}

void G1_Tavoro_i18nMgr::warn_once(const std::string& message) {
  if (warned.insert(message).second) eng::log::warn(message);
}
