#include "engine/backend/sdl/desktop_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

eng::Result<eng::DesktopOptions> parse(std::vector<std::string_view> args) {
  return eng::parse_desktop_options(args);
}

TEST(DesktopOptions, ParsesEveryOption) {
  auto o = parse({"--data-dir", "/tmp/d", "--assets", "a", "--lang", "English", "--size", "390x844", "--seed",
                  "42", "--headless", "--frames", "40", "--screenshot", "one.png@30", "--screenshot",
                  "two.png", "--scene", "demo_ui", "--offscreen"});
  ASSERT_TRUE(o) << o.error();
  EXPECT_EQ(o->data_dir, "/tmp/d");
  EXPECT_EQ(o->assets_dir, "a");
  EXPECT_EQ(o->language, "English");
  EXPECT_EQ(o->width, 390);
  EXPECT_EQ(o->height, 844);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->offscreen);
  EXPECT_EQ(o->frames, 40);
  ASSERT_EQ(o->screenshots.size(), 2u);
  EXPECT_EQ(o->screenshots[0].path, "one.png");
  EXPECT_EQ(o->screenshots[0].frame, 30);
  EXPECT_EQ(o->screenshots[1].path, "two.png");
  EXPECT_EQ(o->screenshots[1].frame, 1);
  EXPECT_EQ(o->scene, "demo_ui");
  EXPECT_FALSE(o->help);
}

TEST(DesktopOptions, DefaultsAndHelp) {
  auto o = parse({});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->width, 450);
  EXPECT_EQ(o->height, 900);
  EXPECT_EQ(o->frames, 0);
  EXPECT_FALSE(o->seed);
  EXPECT_TRUE(parse({"--help"})->help);
  for (const char* name : {"--data-dir", "--assets", "--lang", "--size", "--seed", "--headless", "--frames",
                           "--screenshot", "--scene", "--help"})
    EXPECT_NE(eng::desktop_options_help().find(name), std::string::npos) << name;
}

TEST(DesktopOptions, RejectsBadInputNamingIt) {
  struct Case {
    std::vector<std::string_view> args;
    const char* named;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--size"}, "--size"},
      {{"--size", "450"}, "450"},
      {{"--size", "0x900"}, "0x900"},
      {{"--size", "450x900x2"}, "450x900x2"},
      {{"--frames", "-3"}, "-3"},
      {{"--frames", "ten"}, "ten"},
      {{"--seed", "12a"}, "12a"},
      {{"--screenshot", "out.png@"}, "out.png@"},
      {{"--screenshot", "@30"}, "@30"},
      {{"--screenshot", "out.png@0"}, "out.png@0"},
      {{"--scene", ""}, "--scene"},
  };
  for (const Case& c : cases) {
    auto o = parse(c.args);
    EXPECT_FALSE(o) << c.named;
    EXPECT_NE(o.error().find(c.named), std::string::npos) << o.error();
  }
}

TEST(DesktopOptions, DataFolderFollowsOptionThenXdgThenHome) {
  // The environment is the process's: put it back afterwards.
  struct Restore {
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ~Restore() { setenv("HOME", home.c_str(), 1); }
  } restore;
  unsetenv("XDG_DATA_HOME");
  eng::DesktopOptions o;
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(eng::data_folder(o), "/xdg/tavoro");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/me", 1);
  EXPECT_EQ(eng::data_folder(o), "/home/me/.local/share/tavoro");
  o.data_dir = "/given";
  EXPECT_EQ(eng::data_folder(o), "/given");
}

}  // namespace
