// What the player hears when the progress is not kept: a full disk at most once a minute
// however many writes fail, a read-only data folder once, in the player's language.
#include "src/screens/save_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/clock.h"
#include "engine/testing/small_disk.h"
#include "src/screens/game_types.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/ui/i18n_mgr.h"
#include "tests/support/game_test.h"

namespace {

class SaveNoticeTest : public tavoro_test::GameTest {
 protected:
  SaveNoticeTest() {
    useGame();
    register_game_types();
    eng::clock::set_source([this] { return now; });
    G1_Tavoro_i18nMgr::checkInit();
  }
  ~SaveNoticeTest() override { eng::clock::set_source({}); }

  eng::testing::SmallDisk disk{256 * 1024};
  std::int64_t now = 1'700'000'000;
};

TEST_F(SaveNoticeTest, AFullDiskIsToldAtMostOnceAMinute) {
  if (!disk.available()) GTEST_SKIP() << disk.why();
  ASSERT_EQ(h.settings().open(disk.path()), eng::Settings::Backing::File);
  SaveNotice::watch();
  disk.fill_leaving(0);
  const std::string full = "无法保存进度：存储空间已满";
  struct Moment {
    std::int64_t after;  // seconds after the first failure
    std::size_t toasts;  // shown by then
  };
  for (Moment m : {Moment{0, 1}, Moment{1, 1}, Moment{59, 1}, Moment{60, 2}, Moment{90, 2}}) {
    now = 1'700'000'000 + m.after;
    for (int i = 0; i < 3; ++i) MO_Tool::SetString("Key_Gold", std::string(20000, '9'));
    EXPECT_EQ(toasts(), std::vector<std::string>(m.toasts, full)) << m.after;
  }
}

TEST_F(SaveNoticeTest, AReadOnlyFolderIsToldOnceWhenTheGameStarts) {
  if (!disk.available()) GTEST_SKIP() << disk.why();
  ASSERT_EQ(h.settings().open(disk.path()), eng::Settings::Backing::File);
  h.settings().close();
  ASSERT_TRUE(disk.make_read_only());
  ASSERT_EQ(h.settings().open(disk.path()), eng::Settings::Backing::ReadOnly);
  SaveNotice::watch();
  MO_Tool::SetString("Key_Gold", "5");  // kept in memory, and not told again
  EXPECT_EQ(toasts(), std::vector<std::string>{"此处无法保存进度：本次游戏不会保存"});
}

}  // namespace
