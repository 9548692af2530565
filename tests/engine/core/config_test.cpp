// Build settings read as a type: values of another kind or out of range are logged and read
// as the caller's default, never converted.
#include "engine/core/config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/run.h"

namespace eng {
namespace {

TEST(ConfigValueTest, IntsAreWholeNumbersInRangeAndAnythingElseReadsAsTheDefault) {
  ::eng::Run run;  // the settings belong to the run
  std::vector<std::string> lines;
  log::set_sink([&lines](log::Level, std::string_view line) { lines.emplace_back(line); });
  struct Case {
    nlohmann::json stored;
    int read;
  };
  const Case cases[] = {
      {1000, 1000},
      {-2147483648LL, -2147483648LL},
      {3.0, 3},
      {1e30, 7},
      {3.5, 7},
      {2147483648LL, 7},
      {4294967296ULL, 7},
      {"12", 7},
      {nlohmann::json::array({1}), 7},
  };
  for (const Case& c : cases) {
    config::set("crypto.iterations", c.stored);
    EXPECT_EQ(config::value("crypto.iterations", 7), c.read) << c.stored.dump();
  }
  log::set_sink(nullptr);
  EXPECT_EQ(lines.size(), 6u);  // one for each unusable value
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("crypto.iterations holds 1e+30"), std::string::npos)
      << lines.front();

  EXPECT_EQ(config::value<int>("no.such.key", 7), 7);
  config::set("sdk.studioHost", 5);
  EXPECT_EQ(config::value<std::string>("sdk.studioHost", "none"), "none");
  config::set("sdk.studioHost", "https://host/");
  EXPECT_EQ(config::value<std::string>("sdk.studioHost", "none"), "https://host/");
}

}  // namespace
}  // namespace eng
