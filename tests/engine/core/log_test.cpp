// The log file: rotated when full, one old file kept; debug lines stay out of it.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/temp_folder.h"

namespace eng {
namespace {

using testing::read_file;

TEST(LogFile, RotatesPastTheLimitKeepingOneOldFileAndLeavesDebugLinesOut) {
  testing::TempFolder folder;
  std::string path = (folder.path() / "tavoro.log").string();
  testing::write_file(path,
                      std::string(log::kFileLimit + 10, 'o') + "\n");  // a full file of before
  log::set_sink([](log::Level, std::string_view) {});
  log::open_file(path);
  const std::string line(1000, 'a');
  int lines = 0;
  for (; lines < 2500; ++lines) {
    log::info(line, lines);
    log::debug("vibrate: light");
  }
  log::info("last line");
  log::open_file("");
  log::set_sink(nullptr);

  std::string current = read_file(path), old = read_file(path + ".1");
  EXPECT_LT(current.size(), log::kFileLimit);
  EXPECT_LE(old.size(), log::kFileLimit + 1100);
  EXPECT_NE(current.find("I last line"), std::string::npos);
  EXPECT_EQ(old.find('o'), std::string::npos) << "the file of before is the one dropped";
  EXPECT_EQ(current.find("vibrate"), std::string::npos);
  EXPECT_EQ(old.find("vibrate"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}

}  // namespace
}  // namespace eng
