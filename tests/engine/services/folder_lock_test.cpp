/*
 * Checks that a folder's lock has one holder at a time, ends with that holder and can still be
 * taken on a read-only disk.
 */
#include "engine/services/folder_lock.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/testing/small_disk.h"
#include "engine/testing/temp_folder.h"

namespace eng {
namespace {

TEST(FolderLock, OneHolderAtATimeAndTheLockGoesWithIt) {
  testing::TempFolder folder;
  std::optional<Result<FolderLock>> first(FolderLock::take(folder.path()));
  ASSERT_TRUE(*first);
  Result<FolderLock> second = FolderLock::take(folder.path());
  ASSERT_FALSE(second);
  EXPECT_NE(second.error().find("another copy"), std::string::npos) << second.error();
  EXPECT_NE(second.error().find(folder.path().string()), std::string::npos);
  // Destroying the holder is the sole release in this test, so the next take succeeds only if the
  // destructor gives the lock back.
  first.reset();
  EXPECT_TRUE(FolderLock::take(folder.path()));
}

TEST(FolderLock, AReadOnlyFolderStillLocksWithTheFileItHas) {
  testing::SmallDisk disk(64 * 1024);
  if (!disk.available()) GTEST_SKIP() << disk.why();
  { ASSERT_TRUE(FolderLock::take(disk.path())); }  // leaves the lock file
  ASSERT_TRUE(disk.make_read_only());
  Result<FolderLock> first = FolderLock::take(disk.path());
  ASSERT_TRUE(first);
  EXPECT_FALSE(FolderLock::take(disk.path()));
}

}  // namespace
}  // namespace eng
