// Localisation: the choice of language, placeholders, labels and pictures that follow the
// language, and tables that are missing or broken.
#include "src/ui/i18n_mgr.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/assets/template_loader.h"
#include "engine/core/node.h"
#include "engine/services/device.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/ui/game_ui_types.h"
#include "src/ui/i18n_label.h"
#include "src/ui/i18n_sprite.h"
#include "tests/support/game_test.h"

namespace {

namespace fs = std::filesystem;

// Creates the missing parent folders first, because an ofstream does not make them and would fail
// without a word. The stream is a temporary, so the file is flushed and closed when the statement
// ends, before a harness can read it.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The game "I18nTest": two tables, a picture "logo" of 96 x 96 in Chinese and 96 x 80 in
// English, and a template of a label with parameters.
std::string make_assets() {
  // mkdtemp writes the chosen name over the six X's in place, so the pattern has to be a mutable
  // string. After the call it holds the real folder, which is returned as the assets root, one
  // level above I18nTest.
  std::string pattern = (fs::temp_directory_path() / "tavoro-i18n-XXXXXX").string();
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary assets folder";
  fs::path root = fs::path(pattern) / "I18nTest";
  // "count" is a number on purpose, to be asked for as if it were a text, and "days" has just the
  // "other" form.
  write(root / "i18n/res/label/zh.json",
        R"({"pair": "#0 of #1", "title": "标题", "reward": "得到#0金币", "count": 5,
            "days": {"other": "#0天"}})");
  // "friends" lacks the "other" form, so a count of 3 finds nothing to show.
  write(root / "i18n/res/label/en.json",
        R"({"pair": "#0 of #1", "title": "Title", "reward": "Got #0 coins",
            "days": {"one": "#0 day", "other": "#0 days"}, "friends": {"one": "#0 friend"}})");
  // Cut off after the colon, so the file exists but does not parse; "fr", which has no file at
  // all, is the other failing case.
  write(root / "i18n/res/label/broken.json", R"({"title": )");
  // The null second parameter stands for no text: "#0 of #1" becomes "5 of ", with #1 removed
  // rather than left standing.
  write(root / "prefab/pairLabel.prefab", R"({"name": "pairLabel", "components": [{"type": "Text"},
      {"type": "G1_Tavoro_i18nLabel", "i8n_string": "pair", "i18n_params": ["5", null]}]})");
  fs::path art = fs::path(TAVORO_ASSETS_DIR) / "CorvaneSDK/image";
  fs::create_directories(root / "i18n/res/sprite/zh");
  fs::create_directories(root / "i18n/res/sprite/en");
  // The two pictures differ in height, so the node's size alone tells which language's picture was
  // loaded.
  fs::copy_file(art / "loading_spinner.png", root / "i18n/res/sprite/zh/logo.png");
  fs::copy_file(art / "toast_bg.png", root / "i18n/res/sprite/en/logo.png");
  return pattern;
}

// Made before the harness that reads it, removed after.
struct TemporaryAssets {
  ~TemporaryAssets() { fs::remove_all(assets); }
  // The initializer runs for each fixture object, so each test gets a folder of its own.
  const std::string assets = make_assets();
};

// The order of the bases matters: TemporaryAssets is built first, so its path is ready for
// GameTest's constructor, and it is destroyed last, once the harness has gone.
class I18nTest : protected TemporaryAssets, public tavoro_test::GameTest {
 protected:
  I18nTest() : GameTest(assets) {
    G1_Tavoro_i18nMgr::GameName = "I18nTest";
    register_game_ui_types();
    eng::Device::instance().set_language_override("ChineseSimplified");
  }
  // A started object with a Text and a label of the key.
  G1_Tavoro_i18nLabel& label(const std::string& key) {
    // The Text and the key are in place before the step, so the label finds both when it starts in
    // that frame.
    eng::Node* node = h.world().create_root("label");
    node->add_component<eng::Text>();
    auto* label = node->add_component<G1_Tavoro_i18nLabel>();
    label->i8n_string = key;
    h.step();
    return *label;
  }
  // The reference points into the node's Text, so it must not be used after that node is
  // destroyed.
  static const std::string& text_of(const eng::Component& c) {
    return c.node()->get_component<eng::Text>()->text;
  }
};

TEST_F(I18nTest, AnyChineseGivesChineseAndEverythingElseEnglish) {
  struct Case {
    const char* system;
    const char* language;
  };
  for (const Case& c : {Case{"ChineseSimplified", "zh"}, Case{"ChineseTraditional", "zh"},
                        Case{"Japanese", "en"}, Case{"English", "en"}}) {
    SCOPED_TRACE(c.system);
    // Restarting the fields lets checkInit choose afresh within one test. It also drops the game's
    // name, which is why that is set again before the choice.
    eng::RunFields<G1_Tavoro_i18nMgr::Fields>::restart();
    G1_Tavoro_i18nMgr::GameName = "I18nTest";
    eng::Device::instance().set_language_override(c.system);
    G1_Tavoro_i18nMgr::checkInit();
    EXPECT_EQ(G1_Tavoro_i18nMgr::language, c.language);
    EXPECT_EQ(loggedCount(eng::log::Level::Info, std::string("language:") + c.system), 1);
  }
}

TEST_F(I18nTest, PlaceholdersFillInOrderUntilTheFirstEmptyParameter) {
  G1_Tavoro_i18nMgr::checkInit();
  using P = G1_Tavoro_i18nMgr::Params;
  using L = G1_Tavoro_i18nMgr::LabelParams;
  EXPECT_EQ(G1_Tavoro_i18nMgr::getString("pair", P{"5", "7"}), "5 of 7");
  // The empty text stops the filling, so #1 stays. A nullopt, below, is replaced by nothing and
  // the filling goes on, so #1 still gets its "7".
  EXPECT_EQ(G1_Tavoro_i18nMgr::getString("pair", P{"5", "", "7"}), "5 of #1");
  EXPECT_EQ(G1_Tavoro_i18nMgr::getString("pair"), "#0 of #1");
  EXPECT_EQ(G1_Tavoro_i18nMgr::getLabel("pair", L{"5", "7"}), "5 of 7");
  EXPECT_EQ(G1_Tavoro_i18nMgr::getLabel("pair", L{"5", "", "7"}), "5 of #1");
  EXPECT_EQ(G1_Tavoro_i18nMgr::getLabel("pair", L{std::nullopt, "7"}),
            " of 7");  // no text: removed
  EXPECT_EQ(G1_Tavoro_i18nMgr::getLabel("reward", L{"12"}), "得到12金币");
}

// A count picks the plural form: English tells 1 from the rest, Chinese has one form.
TEST_F(I18nTest, PluralFormsFollowTheCountInTheFirstParameter) {
  using P = G1_Tavoro_i18nMgr::Params;
  using L = G1_Tavoro_i18nMgr::LabelParams;
  G1_Tavoro_i18nMgr::checkInit();
  EXPECT_EQ(G1_Tavoro_i18nMgr::getString("days", P{"1"}), "1天");
  EXPECT_EQ(G1_Tavoro_i18nMgr::getString("days", P{"2"}), "2天");
  G1_Tavoro_i18nMgr::setLanguage("en");
  struct Case {
    const char* count;
    const char* text;
  };
  // 11 and 21 end in 1 but take the plural, which rules out a choice by the last digit; 0 is
  // plural too.
  for (Case c : {Case{"1", "1 day"}, Case{"0", "0 days"}, Case{"2", "2 days"},
                 Case{"11", "11 days"}, Case{"21", "21 days"}}) {
    EXPECT_EQ(G1_Tavoro_i18nMgr::getString("days", P{c.count}), c.text);
    EXPECT_EQ(G1_Tavoro_i18nMgr::getLabel("days", L{c.count}), c.text);
  }
  EXPECT_EQ(G1_Tavoro_i18nMgr::getString("days"), "#0 days") << "no count: the other form";
  EXPECT_EQ(G1_Tavoro_i18nMgr::getString("friends", P{"3"}), "") << "no other form";
  EXPECT_EQ(G1_Tavoro_i18nMgr::getLabel("friends", L{"1"}), "1 friend");
}

TEST_F(I18nTest, AMissingKeyGivesEmptyTextOrTheKeyAndIsLoggedOnce) {
  // The order of these calls is the point: getString does not choose a language, getLabel does,
  // and after that getString finds the same key.
  EXPECT_EQ(G1_Tavoro_i18nMgr::getString("title"), "");  // no language chosen yet
  EXPECT_EQ(G1_Tavoro_i18nMgr::language, "");
  EXPECT_EQ(G1_Tavoro_i18nMgr::getLabel("title"), "标题");  // chooses one
  EXPECT_EQ(G1_Tavoro_i18nMgr::getString("title"), "标题");

  // Two rounds through both functions ask for "nope" four times and "count" twice, yet each key
  // may leave one warning.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(G1_Tavoro_i18nMgr::getString("nope"), "");
    EXPECT_EQ(G1_Tavoro_i18nMgr::getLabel("nope"), "nope");
    EXPECT_EQ(G1_Tavoro_i18nMgr::getLabel("count"), "count");  // not a text
  }
  EXPECT_EQ(loggedCount(eng::log::Level::Warning, "\"nope\""), 1);
  EXPECT_EQ(loggedCount(eng::log::Level::Warning, "\"count\""), 1);
}

TEST_F(I18nTest, SwitchingTheLanguageRefreshesEveryLabelAndPictureAtOnce) {
  G1_Tavoro_i18nLabel& reward = label("reward");   // default parameters: "#0" removed
  G1_Tavoro_i18nLabel& unknown = label("Hello!");  // shown as it is
  eng::Node* from_template = h.instantiate("I18nTest/prefab/pairLabel");
  eng::Node* logo = h.world().create_root("logo");
  logo->add_component<eng::Image>();
  logo->add_component<G1_Tavoro_i18nSprite>()->I18n_string("logo");
  h.step();
  EXPECT_EQ(text_of(reward), "得到金币");
  EXPECT_EQ(text_of(unknown), "Hello!");
  EXPECT_EQ(from_template->get_component<eng::Text>()->text, "5 of ");
  EXPECT_EQ(logo->size(), (eng::Vec2{96, 96}));

  // init replaces the parameters the label keeps; the later switches to "en" and back must fill in
  // the same 9.
  reward.init("reward", {"9"});
  EXPECT_EQ(text_of(reward), "得到9金币");
  // No step follows the switch, so the checks below hold only if the refresh happens inside
  // setLanguage itself.
  G1_Tavoro_i18nMgr::setLanguage("en");
  EXPECT_EQ(text_of(reward), "Got 9 coins");
  EXPECT_FALSE(MO_Tool::chineseTexts);  // the adapter's own texts follow
  EXPECT_EQ(text_of(unknown), "Hello!");
  EXPECT_EQ(from_template->get_component<eng::Text>()->text, "5 of ");
  EXPECT_EQ(logo->size(), (eng::Vec2{96, 80}));
  EXPECT_EQ(logo->get_component<eng::Image>()->sprite.texture->path,
            "I18nTest/i18n/res/sprite/en/logo");

  // Of three labels (reward, unknown and the template's) two remain. The reference `unknown` is
  // dead from here on.
  unknown.node()->destroy();
  h.step();
  EXPECT_EQ(G1_Tavoro_i18nMgr::labelArr.size(), 2u);  // destroyed labels leave
  G1_Tavoro_i18nMgr::setLanguage("zh");
  EXPECT_EQ(text_of(reward), "得到9金币");
  EXPECT_TRUE(MO_Tool::chineseTexts);
}

TEST_F(I18nTest, AMissingPictureLeavesTheImageAsItIs) {
  G1_Tavoro_i18nMgr::checkInit();
  eng::Node* node = h.world().create_root("picture");
  auto* image = node->add_component<eng::Image>();
  // The size is set before the picture is asked for, so an unchanged 10 x 20 shows that the failed
  // lookup did not resize the node.
  node->set_size({10, 20});
  node->add_component<G1_Tavoro_i18nSprite>()->I18n_string("nothing");
  EXPECT_FALSE(image->sprite);
  EXPECT_EQ(node->size(), (eng::Vec2{10, 20}));
  EXPECT_EQ(loggedCount(eng::log::Level::Warning, "I18nTest/i18n/res/sprite/zh/nothing"), 1);
}

TEST_F(I18nTest, AMissingOrBrokenTableKeepsThePreviousOne) {
  G1_Tavoro_i18nMgr::checkInit();
  G1_Tavoro_i18nLabel& title = label("title");
  // Neither switch replaces the Chinese table loaded above, so the lookup and the label on screen
  // both keep "标题".
  for (const char* language : {"broken", "fr"}) {
    SCOPED_TRACE(language);
    G1_Tavoro_i18nMgr::setLanguage(language);
    EXPECT_EQ(G1_Tavoro_i18nMgr::getString("title"), "标题");
    EXPECT_EQ(text_of(title), "标题");
  }
  // A table that does not parse is an error, an absent one a warning.
  EXPECT_EQ(loggedCount(eng::log::Level::Error, "I18nTest/i18n/res/label/broken"), 1);
  EXPECT_EQ(loggedCount(eng::log::Level::Warning, "I18nTest/i18n/res/label/fr"), 1);
}

TEST_F(I18nTest, AnEmptyGameNameIsReported) {
  // Overrides the name set by the fixture, before a table has been loaded.
  G1_Tavoro_i18nMgr::GameName = "";
  G1_Tavoro_i18nMgr::setLanguage("zh");
  EXPECT_EQ(G1_Tavoro_i18nMgr::getSprite("logo"), nullptr);
  EXPECT_EQ(G1_Tavoro_i18nMgr::getLabel("title"), "title");
  // Two warnings in total for the three calls above.
  EXPECT_EQ(loggedCount(eng::log::Level::Warning, "GameName未填写"), 2);
}

}  // namespace
