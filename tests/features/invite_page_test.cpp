// The invite page through its real templates: counting the reported invites, the progress
// bar and line, the rows built one per frame, each row's button for the count, claims of
// coins and of ad-free days, sharing, a failed query and a damaged task table.
#include "src/features/invite_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/features/invite_item.h"
#include "src/screens/game_types.h"
#include "src/sdk/platform/sdk_manager.h"
#include "tests/screens/home_fixture.h"
#include "tests/ui/dialog_fixture.h"

namespace {

using Page = G1_Tavoro_InvitePage;
using Item = G1_Tavoro_InviteItem;

// Answers the invite query with the locations the test sets, or a failure.
class InvitePlatform : public tavoro_test::RecordingPlatform {
 public:
  // The answer comes before this method returns, so a page has its count as soon as its query call
  // is over. A failure still hands over the invites, which lets a test check that the page ignores
  // them.
  void queryInviteData(const InviteCallback& finish) override {
    inviteDataListRespon respon;
    for (const std::string& location : locations) {
      inviteDataList invite;
      invite.location = location;
      respon.data.push_back(invite);
    }
    finish(succeed, respon);
  }

  std::vector<std::string> locations;
  bool succeed = true;
};

class InvitePageTest : public dialog_test::DialogTest {
 protected:
  // A fixed moment in 32 bits, the width in which the end of the ad-free period is stored. The
  // tests add days to it directly.
  static constexpr std::int32_t kNow = 1'700'000'000;

  // The component is set both as the fixture's platform and as the SDK manager's sdk, so calls
  // through either one reach the same recorder and its list of invites.
  InvitePageTest() {
    register_game_types();
    eng::Node* holder = h.world().create_root("invitePlatform");
    invites = holder->add_component<InvitePlatform>();
    platform = invites;
    CorvaneSDKManager::GetInstance().sdk = invites;
    eng::clock::set_source([] { return kNow; });
  }

  // Opens the page with this many invites of the location "coin" and runs its first frame.
  Page& openPage(int coinInvites) {
    // The list is replaced and not added to, and it has to be set before the page opens, because
    // the count is taken from the answer to the query made then.
    invites->locations.assign(static_cast<size_t>(coinInvites), "coin");
    eng::Node* node = open("invitePage2");
    return *node->get_component<Page>();
  }
  // Runs frames until every row is built.
  std::vector<Item*> rows(Page& page) {
    // The limit of 60 frames keeps a page that never finishes from hanging the test; the rows
    // built so far are then returned.
    for (int i = 0; i < 60 && page.rendering; ++i) h.step();
    std::vector<Item*> items;
    // The content node also holds a child that is no row, so children without an Item are passed
    // over.
    for (const auto& child : page.content->children())
      if (auto* item = child->get_component<Item>()) items.push_back(item);
    return items;
  }
  static bool shown(const eng::Ref<eng::Node>& node) { return node && node->active_self(); }
  // A tap on this very node (every row has the same path), then one frame.
  void tap(const eng::Ref<eng::Node>& node) {
    // A failed assertion leaves only this helper, and the calling test goes on. The checks after a
    // tap must therefore show by themselves that it worked.
    ASSERT_TRUE(node);
    h.pointer().tap(*node);
    h.step();
  }

  InvitePlatform* invites = nullptr;
};

TEST_F(InvitePageTest, OnlyInvitesForCoinsAndAdFreeDaysCount) {
  // The location "lifes" belongs to another kind of invite and is left out, so three invites give
  // 2/10.
  invites->locations = {"coin", "clearAd", "lifes"};
  Page& page = *open("invitePage2")->get_component<Page>();
  EXPECT_EQ(page.inviteNum, 2);
  EXPECT_EQ(page.totalBarLab->text, "2/10");
}

TEST_F(InvitePageTest, TheBarAndTheLineShowTheCountAgainstTen) {
  struct Case {
    int invites;
    const char* label;
    float fill, line;
  };
  // The fill stops at 1 but the label and the line do not. The line grows by 144 for each invite:
  // 3 invites give 432, and 12 give 1728, beyond the 1440 of a full ten.
  for (const Case& c :
       {Case{0, "0/10", 0, 0}, Case{3, "3/10", 0.3f, 432}, Case{12, "12/10", 1, 1728}}) {
    SCOPED_TRACE(c.invites);
    Page& page = openPage(c.invites);
    h.run_for(0.4f);
    EXPECT_EQ(page.totalBarLab->text, c.label);
    EXPECT_NEAR(page.totalBar1->fill_amount, c.fill, 1e-4);
    EXPECT_NEAR(page.totalBar2->size().y, c.line, 1e-2);
    EXPECT_FLOAT_EQ(page.totalBar2->size().x, 17);
    page.closePage();
    h.step();
  }
}

TEST_F(InvitePageTest, RowsAppearOnePerFrameInTheTablesOrder) {
  Page& page = openPage(0);
  ASSERT_GE(page.config.size(), 2u);
  ASSERT_TRUE(page.rendering);
  // The frame run on opening has already built the first row, so the check comes before the step.
  // After each frame the rows must match the table from its start, with no gap and no change of
  // order.
  for (size_t built = 1; built <= page.config.size(); ++built) {
    std::vector<Item*> items;
    for (const auto& child : page.content->children())
      if (auto* item = child->get_component<Item>()) items.push_back(item);
    ASSERT_EQ(items.size(), built);
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->data.id, page.config[i].id);
    h.step();
  }
  // The page clears its flag only after the last row is in, so one more frame is run before
  // looking at it.
  h.step();
  EXPECT_FALSE(page.rendering);
  // The one child more than there are tasks is the node in the content that is not a row.
  EXPECT_EQ(page.content->child_count(), page.config.size() + 1);
}

TEST_F(InvitePageTest, EachRowOffersWhatTheCountAllows) {
  // The claim is stored before the page opens, since a row chooses its button from the stored flag
  // as well as from the count.
  storage().SetInt(Item::getedKey(1), 1);
  Page& page = openPage(2);
  for (Item* item : rows(page)) {
    SCOPED_TRACE(item->data.id);
    bool reached = item->data.inviteNum <= 2;
    bool claimed = item->data.id == 1;
    // Exactly one of the three buttons fits each row: a claimed task shows btnGeted, a reached but
    // unclaimed one btnGet, and one that needs more invites btnInvite.
    EXPECT_EQ(shown(item->btnGeted), claimed);
    EXPECT_EQ(shown(item->btnGet), reached && !claimed);
    EXPECT_EQ(shown(item->btnInvite), !reached);
    // A row's progress stops at its need, unlike the page's total. With 2 invites a need of 1
    // reads "1/1" and a need of 5 reads "2/5".
    EXPECT_EQ(item->proLab->text, std::to_string(std::min(2, item->data.inviteNum)) + "/" +
                                      std::to_string(item->data.inviteNum));
  }
}

TEST_F(InvitePageTest, AFailedQueryLeavesEveryTaskOnItsShareButtonAndForgetsClaims) {
  storage().SetInt(Item::getedKey(1), 1);
  invites->succeed = false;
  // These three invites are delivered along with the failure. The page must go by the success
  // flag, or it would show 3/10.
  invites->locations = {"coin", "coin", "coin"};
  Page& page = *open("invitePage2")->get_component<Page>();
  EXPECT_EQ(page.totalBarLab->text, "0/10");
  std::vector<Item*> items = rows(page);
  ASSERT_EQ(items.size(), page.config.size());
  for (Item* item : items) {
    EXPECT_TRUE(shown(item->btnInvite)) << item->data.id;
    EXPECT_FALSE(shown(item->btnGet) || shown(item->btnGeted)) << item->data.id;
  }
  // The default of -1 tells a flag written back as 0 from a key that was removed. The claim is
  // really overwritten, so a later query that succeeds would offer task 1 again.
  EXPECT_EQ(storage().GetInt(Item::getedKey(1), -1), 0);
}

TEST_F(InvitePageTest, AnAdFreeClaimExtendsARunningPeriodFromItsEnd) {
  struct Case {
    std::int32_t storedEnd;  // 0: never ad-free
    std::int32_t from;
  };
  const std::int32_t tomorrow = kNow + 86400;
  // A claim adds its days to the later of the stored end and the present moment. With the end a
  // day ahead, 3 days give kNow + 4 * 86400; with an end 100 seconds ago, or none, they give kNow
  // + 3 * 86400.
  for (const Case& c : {Case{tomorrow, tomorrow}, Case{kNow - 100, kNow}, Case{0, kNow}}) {
    SCOPED_TRACE(c.storedEnd);
    storage().SetInt("clearAd_over_time", c.storedEnd);
    // The case before left task 40 claimed, and a claimed row would show no button to tap.
    storage().SetInt(Item::getedKey(40), 0);
    Page& page = openPage(5);
    Item* item = rows(page).at(0);
    // The first row is given a made-up task: id 40, a need of 4 invites, 3 ad-free days.
    // updateItem then redraws it for 5 invites, which reaches the need, so the test does not
    // depend on the values in the shipped table.
    item->data = {40, 4, Page::kAdFreeTask, 3, "invite_task_desc"};
    item->updateItem(5);
    ASSERT_TRUE(shown(item->btnGet));
    tap(item->btnGet);

    EXPECT_EQ(storage().GetInt("clearAd_over_time"), c.from + 3 * 86400);
    EXPECT_TRUE(CorvaneSDKManager::GetInstance().isRemovedAD);
    EXPECT_EQ(G1_Tavoro_Global::bannerH, 40);
    EXPECT_EQ(storage().GetInt(Item::getedKey(40)), 1);
    EXPECT_TRUE(shown(item->btnGeted));
    EXPECT_FALSE(shown(item->btnGet));
    page.closePage();
    h.step();
  }
  // Each of the three cases opened the panel once. The day text read next comes from the panel
  // with the value 3.
  EXPECT_EQ(askedFor("awardGetPanel_clearAd"), 3);
  EXPECT_EQ(h.text("Canvas/awardGetPanel_clearAd/panel/day"), "3天");
  EXPECT_FALSE(toasts().empty());
}

TEST_F(InvitePageTest, ACoinClaimOpensTheRewardPanelOnceAndSharingNamesTheTopic) {
  Page& page = openPage(1);
  std::vector<Item*> items = rows(page);
  // The test relies on the table's order: its first task pays coins and is reached with one
  // invite, its second gives ad-free days and still needs more, so it shows the share button.
  Item* adFree = items.at(1);
  ASSERT_EQ(adFree->data.type, Page::kAdFreeTask);
  tap(adFree->btnInvite);
  // The share carries the task's own location, the same word that the page counts when the invite
  // is reported.
  EXPECT_TRUE(logged("shareTo action:invite location:clearAd"));
  EXPECT_EQ(adFree->taskAwardLab->text, "1天");

  Item* coins = items.at(0);
  ASSERT_EQ(coins->data.type, Page::kCoinTask);
  tap(coins->btnGet);
  EXPECT_EQ(askedFor("awardGetPanel"), 1);
  // The claim is stored when the reward panel is asked for, without waiting for the player to
  // close that panel.
  EXPECT_EQ(storage().GetInt(Item::getedKey(coins->data.id)), 1);
  EXPECT_TRUE(shown(coins->btnGeted));
}

TEST(InviteTable, ADamagedTableOrEntryIsLeftOutAndLogged) {
  struct Case {
    std::string text;
    size_t tasks;
  };
  const std::string good = R"({"id":1,"inviteNum":1,"type":1,"value":100,"descKey":"k"})";
  // The root must be an array, and an entry needs every field with the right type, a need of at
  // least 1 and a known type. Numbers must fit 32 bits: 2147483648 is one more than the largest,
  // and 1e30 must be refused before it is converted.
  for (const Case& c :
       {Case{"not json", 0}, Case{R"({"id":1})", 0}, Case{"[]", 0}, Case{"[" + good + "]", 1},
        Case{R"([{"id":1,"inviteNum":0,"type":1,"value":100,"descKey":"k"}])", 0},
        Case{R"([{"id":1,"inviteNum":2,"type":3,"value":100,"descKey":"k"}])", 0},
        Case{R"([{"id":1,"inviteNum":2,"type":1,"value":"100","descKey":"k"}])", 0},
        Case{R"([{"id":1,"inviteNum":2,"type":1,"value":9999999999,"descKey":"k"}])", 0},
        Case{R"([{"id":1,"inviteNum":2,"type":1,"value":2147483648,"descKey":"k"}])", 0},
        Case{R"([{"id":1e30,"inviteNum":2,"type":1,"value":100,"descKey":"k"}])", 0},
        Case{R"([{"id":1,"inviteNum":2,"type":1,"value":100,"descKey":7}])", 0}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Page::parseConfig(c.text).size(), c.tasks);
  }
  // The 5 between the two good entries is dropped by itself. The tasks around it stay, in their
  // order.
  std::vector<Page::configItem> tasks = Page::parseConfig(
      "[" + good + R"(, 5, {"id":2,"inviteNum":3,"type":2,"value":2,"descKey":"d"}])");
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[1].id, 2);
  EXPECT_EQ(tasks[1].type, Page::kAdFreeTask);
  EXPECT_EQ(tasks[1].descKey, "d");

  // A huge table builds no more rows than the page shows.
  std::string huge = "[" + good;
  for (int i = 0; i < 5000; ++i) huge += "," + good;
  // The text holds 5001 valid entries, so only the limit kMostTasks can cut the list.
  EXPECT_EQ(Page::parseConfig(huge + "]").size(), Page::kMostTasks);
}

class InviteEntryTest : public home_test::HomeTest {};

TEST_F(InviteEntryTest, TheHomeEntryOpensThePageWhileInvitesAreOn) {
  startedUp();
  G1_Tavoro_Global::module_invite = true;
  openHome(5);
  ASSERT_TRUE(h.tap("Canvas/sideLeft/btnInvitePage"));
  // The page need not be there in the frame of the tap, so it is given up to ten frames to appear.
  for (int i = 0; i < 10 && !h.find("Canvas/invitePage2"); ++i) frame();
  EXPECT_NE(h.find("Canvas/invitePage2"), nullptr);
}

}  // namespace
