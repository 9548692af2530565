// The shipped text tables: both languages carry the same keys with the same placeholders,
// and every key the game asks for is in them. Keys are collected from the code (literal
// keys of getString / getLabel), from the labels of every template and scene, and from
// the families the code composes at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

json table(const std::string& language) {
  return json::parse(
      read(fs::path(TAVORO_ASSETS_DIR) / "G1_Tavoro/i18n/res/label" / (language + ".json")));
}

// The forms of a table entry: a text, or the plural forms of one ("one" and "other" in
// English, "other" alone in Chinese); empty when it is neither.
std::vector<std::string> forms(const json& entry, const std::string& language) {
  if (entry.is_string()) return {entry.get<std::string>()};
  std::vector<std::string> texts;
  if (!entry.is_object() || !entry.contains("other")) return texts;
  for (const auto& [form, text] : entry.items()) {
    if (!text.is_string() || (form != "other" && !(form == "one" && language == "en"))) return {};
    texts.push_back(text.get<std::string>());
  }
  return texts;
}

// The "#n" placeholders of a text.
std::set<std::string> placeholders(const std::string& text) {
  static const std::regex placeholder("#[0-9]+");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
       it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

// Key -> where it is asked for.
using Uses = std::map<std::string, std::string>;

// Literal keys of G1_Tavoro_i18nMgr::getString / getLabel calls in the sources, and of
// labels given a key in code (I18n_string / init). A literal that is only the start of a
// composed key is left to the composed families below.
void collect_code_keys(Uses& uses) {
  static const std::regex call(
      R"re((?:i18nMgr::get(?:String|Label)|I18n_string|(?:\.|->)init)\(\s*"([^"]+)"\s*[,)])re");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TAVORO_SOURCE_DIR) / "src")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::string code = read(entry.path());
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call);
         it != std::sregex_iterator(); ++it)
      uses.emplace((*it)[1].str(), entry.path().string());
  }
}

void collect_label_keys(const json& node, const std::string& file, Uses& uses) {
  if (node.is_object()) {
    if (node.value("type", "") == "G1_Tavoro_i18nLabel" && node.contains("i8n_string"))
      uses.emplace(node["i8n_string"].get<std::string>(), file);
    for (const auto& [key, value] : node.items()) collect_label_keys(value, file, uses);
  } else if (node.is_array()) {
    for (const json& item : node) collect_label_keys(item, file, uses);
  }
}

// Keys set on the labels of every template and scene.
void collect_template_keys(Uses& uses) {
  for (const auto& entry : fs::recursive_directory_iterator(TAVORO_ASSETS_DIR)) {
    if (entry.path().extension() != ".prefab" && entry.path().extension() != ".scene") continue;
    json document = json::parse(read(entry.path()), nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << entry.path();
    collect_label_keys(document, entry.path().string(), uses);
  }
}

// Keys the code builds from a prefix: a prop's title per prop key, an album section's
// title per section type.
void collect_composed_keys(Uses& uses) {
  for (const char* prop : {"hint", "upset", "bomb", "frozen"})
    uses.emplace(std::string("props_text_") + prop, "prop titles");
  for (int section = 1; section <= 6; ++section)
    uses.emplace("album_part_title" + std::to_string(section), "album section titles");
}

TEST(I18nTables, BothLanguagesHaveTheSameKeysAndPlaceholders) {
  json zh = table("zh"), en = table("en");
  ASSERT_TRUE(zh.is_object());
  ASSERT_TRUE(en.is_object());
  for (const auto& [one, other, name] : {std::tuple{&zh, &en, "en"}, std::tuple{&en, &zh, "zh"}})
    for (const auto& [key, text] : one->items()) {
      SCOPED_TRACE(key);
      ASSERT_TRUE(other->contains(key)) << "missing in " << name;
      std::string mine = name == std::string("en") ? "zh" : "en";
      std::vector<std::string> texts = forms(text, mine), theirs = forms((*other)[key], name);
      ASSERT_FALSE(texts.empty()) << "neither a text nor plural forms in " << mine;
      ASSERT_FALSE(theirs.empty()) << "neither a text nor plural forms in " << name;
      for (const std::string& form : texts)
        EXPECT_EQ(placeholders(form), placeholders(theirs.front())) << form;
    }
}

TEST(I18nTables, EveryKeyTheGameAsksForIsInBothTables) {
  Uses uses;
  collect_code_keys(uses);
  collect_template_keys(uses);
  collect_composed_keys(uses);
  for (const char* language : {"zh", "en"}) {
    json texts = table(language);
    for (const auto& [key, where] : uses)
      EXPECT_TRUE(texts.contains(key)) << language << ": \"" << key << "\" (" << where << ")";
  }
}

}  // namespace
