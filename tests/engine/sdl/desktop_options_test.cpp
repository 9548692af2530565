/*
 * Checks how command line arguments become DesktopOptions, how a program adds options of its own,
 * and where the data folder ends up. Parsing gives either the options or an error text that names
 * the offending argument. The engine's options, the program's setters and the program's final
 * check all take part in one parse. The help text is built from the same program description, so
 * parsing and listing are tested against one table.
 */
#include "engine/backend/sdl/desktop_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The arguments are views, so the text behind them must outlive the call; the literals used here
// do. By default the program is called "demo" and adds no options or check.
eng::Result<eng::DesktopOptions> parse(std::vector<std::string_view> args,
                                       const eng::ProgramOptions& program = {"demo", {}, {}}) {
  return eng::parse_desktop_options(args, program);
}

TEST(DesktopOptions, ParsesEveryOption) {
  auto o = parse({"--data-dir", "/tmp/d",       "--assets",   "a",
                  "--lang",     "English",      "--size",     "390x844",
                  "--seed",     "42",           "--headless", "--frames",
                  "40",         "--screenshot", "one.png@30", "--screenshot",
                  "two.png",    "--scene",      "demo_ui",    "--offscreen",
                  "--unpaced"});
  ASSERT_TRUE(o) << o.error();
  EXPECT_EQ(o->data_dir, "/tmp/d");
  EXPECT_EQ(o->assets_dir, "a");
  EXPECT_EQ(o->language, "English");
  EXPECT_EQ(o->width, 390);
  EXPECT_EQ(o->height, 844);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->offscreen);
  EXPECT_TRUE(o->unpaced);
  EXPECT_EQ(o->frames, 40);
  ASSERT_EQ(o->screenshots.size(), 2u);
  EXPECT_EQ(o->screenshots[0].path, "one.png");
  EXPECT_EQ(o->screenshots[0].frame, 30);
  EXPECT_EQ(o->screenshots[1].path, "two.png");
  // Without an "@" part the screenshot is taken at frame 1, while "one.png@30" splits into the
  // path and frame 30.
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
  // The seed is optional: left out, it is empty rather than zero, so a given seed of 0 can be told
  // from none.
  EXPECT_FALSE(o->seed);
  EXPECT_TRUE(parse({"--help"})->help);
  std::string help = eng::desktop_options_help({"demo", {}, {}});
  for (const char* name :
       {"Usage: demo [options]", "--data-dir", "$XDG_DATA_HOME/demo", "--assets", "--lang",
        "--size", "--seed", "--headless", "--frames", "--screenshot", "--scene", "--help"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

// A program's own options: a switch, valued options in a section of their own, and a
// combination it refuses.
struct Extras {
  Extras() = default;
  Extras(const Extras&) = delete;  // the setters hold this
  Extras& operator=(const Extras&) = delete;

  bool fast = false;
  long laps = 0;
  // An entry holds the option, the label of its value, its help text, its section and its setter.
  // An empty label marks a switch without a value. A setter returns false to refuse its value,
  // which is why the switch can simply return the assignment. The last function checks the
  // combination: an empty string accepts it, any other text is the error.
  eng::ProgramOptions program{
      "racer",
      {{"--fast", "", "go fast", "", [this](std::string_view) { return fast = true; }},
       {"--laps", "N", "race N laps,\nthen stop", "Racing:",
        [this](std::string_view v) { return (laps = std::atol(std::string(v).c_str())) > 0; }},
       {"--size", "N", "never read: the engine's own --size comes first",
        "Racing:", [](std::string_view) { return false; }}},
      [this] { return laps > 0 && !fast ? std::string("--laps needs --fast") : std::string(); }};
};

TEST(DesktopOptions, ProgramOptionsAreParsedAndListed) {
  Extras e;
  auto o = parse({"--fast", "--laps", "3", "--size", "300x600"}, e.program);
  ASSERT_TRUE(o) << o.error();
  EXPECT_TRUE(e.fast);
  EXPECT_EQ(e.laps, 3);
  // The engine took --size. Had the program's entry of the same name been asked, its setter would
  // have refused the value and failed the parse.
  EXPECT_EQ(o->width, 300);

  std::string help = eng::desktop_options_help(e.program);
  // Options without a section come first and end with --help. The section title is printed once
  // for both of its entries, and a line break in a help text continues in the same column.
  EXPECT_EQ(help.substr(help.find("  --fast")),
            "  --fast                  go fast\n"
            "  --help                  this list\n"
            "Racing:\n"
            "  --laps N                race N laps,\n"
            "                          then stop\n"
            "  --size N                never read: the engine's own --size comes first\n");
}

TEST(DesktopOptions, ProgramOptionsRejectBadInputNamingIt) {
  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  } cases[] = {
      {{"--laps"}, "--laps needs a value"},
      {{"--fast", "--laps", "0"}, "bad value for --laps: \"0\""},
      {{"--laps", "2"}, "--laps needs --fast"},
      {{"--fast", "--slow"}, "unknown option \"--slow\""},
  };
  for (const Case& c : cases) {
    // Made anew for each case, because the setters write into it: a --fast left over from the
    // second case would let the third one pass.
    Extras e;
    auto o = parse(c.args, e.program);
    ASSERT_FALSE(o) << c.error;
    EXPECT_EQ(o.error(), c.error);
  }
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
  // Numbers must be whole and fully used up, so "12a" and "450x900x2" fail, and sizes and
  // screenshot frames start at 1. A screenshot also needs a path before its "@". Only the name of
  // the bad input is looked for, not the full wording.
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
  // Both variables are set by the test itself, so the result does not depend on the machine it
  // runs on.
  unsetenv("XDG_DATA_HOME");
  eng::DesktopOptions o;
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(eng::data_folder(o, "demo"), "/xdg/demo");
  // Has to go before HOME is tried, since XDG_DATA_HOME wins while it is set.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/me", 1);
  EXPECT_EQ(eng::data_folder(o, "demo"), "/home/me/.local/share/demo");
  // A given folder is used as it stands, without the program's name added, even though HOME is
  // still set.
  o.data_dir = "/given";
  EXPECT_EQ(eng::data_folder(o, "demo"), "/given");
}

}  // namespace
