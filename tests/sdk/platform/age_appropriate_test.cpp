// Compliance notices: the age badge by the switch and the region, the age notice it opens
// in either language, and the licence notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/motion/tweens.h"
#include "engine/services/device.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/sdk/platform/age_appropriate.h"
#include "src/sdk/platform/compliance.h"
#include "src/sdk/platform/compliance_types.h"
#include "src/sdk/platform/sdk_base.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/config_data.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/mono_mgr.h"
#include "src/sdk/runtime/timer.h"
#include "tests/support/game_test.h"

namespace {

using Compliance = CorvaneSDK_Compliance;

// Gives each test a canvas with a slot for the badge and a platform object as the SDK's native
// side. The language override, the SDK manager and the config are shared by the process, so the
// constructor sets the first two afresh and a test sets corvane_AgeAppropriate before it calls
// showAge.
class ComplianceTest : public tavoro_test::GameTest {
 protected:
  ComplianceTest() {
    register_compliance_types();
    canvas = h.world().create_root("Canvas");
    canvas->add_component<eng::Canvas>();
    ageSlot = canvas->add_child("age");
    ageSlot->rect().anchored_position = {-300, 560};
    h.world().create_root("timers")->add_component<CorvaneSDKTimer>();
    // A platform without native services whose answers the test sets.
    platform = h.world().create_root("platform")->add_component<CorvaneSDKBase>();
    platform->ipFromChina = true;
    CorvaneSDKManager::GetInstance().sdk = platform;
    eng::Device::instance().set_language_override("ChineseSimplified");
  }

  // Matches a part of an Info line. Lines stay until h.clear_log(), so a test that repeats a call
  // has to clear them first.
  bool logged(std::string_view text) const {
    auto lines = h.logged(eng::log::Level::Info);
    return std::ranges::any_of(
        lines, [text](const std::string& line) { return line.find(text) != line.npos; });
  }
  // The search goes on one byte after the last hit, so overlapping hits count too: "11" is in
  // "111" twice. The part must not be empty, as it would match at each position.
  static int count(const std::string& text, std::string_view part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  eng::Node* badge() const { return ageSlot->find(Compliance::kBadgeName); }

  eng::Node* canvas = nullptr;
  eng::Node* ageSlot = nullptr;
  CorvaneSDKBase* platform = nullptr;
};

TEST_F(ComplianceTest, BadgeShowsTheAgeOfTheSwitchAtItsOwnSizeOrNothingWhenSwitchedOff) {
  struct Case {
    int ageAppropriate;
    const char* picture;  // nullptr: no badge
  };
  const Case cases[] = {{100, nullptr}, {-1, nullptr}, {2, "age12"}, {5, "age8"},
                        {0, "age16"},   {3, "age16"},  {1, "age8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ageAppropriate);
    CorvaneSDK_ConfigData::corvane_AgeAppropriate = c.ageAppropriate;
    // Without this the message of the case 100 would also satisfy the check for -1.
    h.clear_log();
    Compliance::showAge(ageSlot, nullptr);
    if (!c.picture) {
      EXPECT_EQ(badge(), nullptr);
      EXPECT_TRUE(logged("服务器关闭适龄显示"));
      EXPECT_EQ(Compliance::GetAgeIconInd(), 0);
      continue;
    }
    ASSERT_NE(badge(), nullptr);
    auto* image = badge()->get_component<eng::Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite.texture->path,
              std::string("CorvaneSDK/image/ageAppropriate/") + c.picture);
    EXPECT_EQ(badge()->size(), (eng::Vec2{64, 82}));
    EXPECT_EQ(badge()->local_scale(), (eng::Vec2{1.5f, 1.5f}));
    // A slot holds one badge at most, so the old one has to go before the next case can show its
    // own picture.
    badge()->destroy();
    h.step();
  }
}

TEST_F(ComplianceTest, BadgeIsMadeOnceAndOnlyForPlayersInChina) {
  CorvaneSDK_ConfigData::corvane_AgeAppropriate = 2;
  // The null slot is tried while the player still counts as being in China, so the region cannot
  // be what stops this call.
  Compliance::showAge(nullptr, nullptr);
  platform->ipFromChina = false;
  Compliance::showAge(ageSlot, nullptr);
  EXPECT_EQ(ageSlot->child_count(), 0u);

  // The region is asked at each call: the slot refused above now gets its badge, and the second
  // call adds no other.
  platform->ipFromChina = true;
  Compliance::showAge(ageSlot, nullptr);
  Compliance::showAge(ageSlot, nullptr);
  EXPECT_EQ(ageSlot->child_count(), 1u);
}

TEST_F(ComplianceTest, BadgeTapOpensTheNoticeInTheSystemLanguageWithTheAgeTwice) {
  struct Case {
    const char* language;
    int ageAppropriate;
    const char* title;
    const char* age;
  };
  const Case cases[] = {{"ChineseSimplified", 2, "适龄提示", "年满12周岁"},
                        {"English", 0, "Age Reminder", "aged 16 and over"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    eng::Device::instance().set_language_override(c.language);
    CorvaneSDK_ConfigData::corvane_AgeAppropriate = c.ageAppropriate;
    // No parent is given for the notice here, so it is expected directly under the canvas.
    Compliance::showAge(ageSlot, nullptr);
    ASSERT_TRUE(h.tap("Canvas/age/corvane_shiling"));
    h.step();

    eng::Node* panel = canvas->find("ageAppropriate");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->local_scale(), (eng::Vec2{1, 1}));
    EXPECT_EQ(panel->local_position(), (eng::Vec2{0, 0}));
    std::string body = h.text("Canvas/ageAppropriate/panel/scroll/content/body");
    EXPECT_EQ(h.text("Canvas/ageAppropriate/panel/title/label"), c.title);
    EXPECT_NE(body.find(c.age), std::string::npos) << body;
    // count() looks for bare digits, so a longer number such as 2012 in the text would count as
    // well. For the switch value 2 the body must hold "12" exactly twice.
    EXPECT_EQ(count(body, std::to_string(Compliance::ageOf(c.ageAppropriate))), 2) << body;
    auto [contentBody, contentTitle] = Compliance::GetAgeContent();
    EXPECT_EQ(contentBody, body);
    EXPECT_EQ(contentTitle, c.title);

    ASSERT_TRUE(h.tap("Canvas/ageAppropriate/panel/closeBtn"));
    h.step();
    EXPECT_EQ(canvas->find("ageAppropriate"), nullptr);
    badge()->destroy();
    h.step();
  }
}

TEST_F(ComplianceTest, NoticeOpensUnderTheGivenParentAndFitsItsScrollAreaToTheText) {
  CorvaneSDK_ConfigData::corvane_AgeAppropriate = 3;
  eng::Node* layer = canvas->add_child("layer");
  Compliance::showAge(ageSlot, layer);
  ASSERT_TRUE(h.tap("Canvas/age/corvane_shiling"));
  eng::Node* content = layer->find("ageAppropriate/panel/scroll/content");
  ASSERT_NE(content, nullptr);
  auto* body = content->find("body")->get_component<eng::Text>();
  const float designed = content->size().y;

  // The fitting comes with a delay: 0.2 s after the tap the height is still the designed one, and
  // by 0.55 s in total it follows the text.
  h.run_for(0.2f);
  EXPECT_EQ(content->size().y, designed);
  h.run_for(0.35f);
  // If the text happened to need the designed height, the next check would pass without any
  // fitting; this one rules that out.
  EXPECT_NE(content->size().y, designed);
  EXPECT_FLOAT_EQ(content->size().y, body->preferred_size().y);
}

TEST_F(ComplianceTest, LicenceNoticeShowsOneLinePerPartOnceAndHides) {
  platform->isbn = "出版单位：某某~运营单位：某某~出版物号：ISBN 000";
  h.clear_log();
  // With no parent given the notice goes to the canvas. Each "~" of the licence text becomes a
  // line break, so three parts fill three lines.
  eng::Node* notice = Compliance::ShowIsbn(nullptr);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->parent(), canvas);
  EXPECT_EQ(notice->name(), "isbn");
  EXPECT_EQ(h.text("Canvas/isbn/mask/Text"), "出版单位：某某\n运营单位：某某\n出版物号：ISBN 000");
  EXPECT_EQ(notice->rect().anchor_min, (eng::Vec2{0, 0}));
  EXPECT_EQ(notice->rect().anchor_max, (eng::Vec2{1, 1}));
  EXPECT_EQ(notice->size(), canvas->size());
  EXPECT_TRUE(logged("hideBanner"));
  // The stored text keeps its "~" marks; only the shown label has line breaks.
  EXPECT_EQ(Compliance::GetISBNContent(), platform->isbn);

  EXPECT_EQ(Compliance::ShowIsbn(canvas), notice);
  EXPECT_EQ(canvas->find("isbn"), notice);
  EXPECT_EQ(canvas->child_count(), 2u);  // the age slot and the notice
  Compliance::HideIsbn();
  // Hiding only deactivates the node, so the pointer is still valid here.
  EXPECT_FALSE(notice->active_self());
}

TEST_F(ComplianceTest, EmptyLicenceTextShowsNoNotice) {
  platform->isbn = "";
  EXPECT_EQ(Compliance::ShowIsbn(canvas), nullptr);
  EXPECT_TRUE(logged("isbn为空"));
  EXPECT_EQ(canvas->find("isbn"), nullptr);
  // Hiding must also work when no notice was made.
  Compliance::HideIsbn();
}

}  // namespace
