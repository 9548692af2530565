/*
 * Checks that a probed GL name is kept in a file under a key, that it is reused just while the
 * file holds that key and a name, and that the key itself follows the display server and the
 * environment. The name tests pass a counting probe through a small helper, so the count tells a
 * kept answer from a fresh one. The key test needs no probe: it points the display variables at a
 * temporary file and compares keys around each change.
 */
#include "engine/backend/sdl/display_gl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/temp_folder.h"

namespace {

using eng::testing::TempFolder;

// A probe that answers a fixed name and counts how often it is asked.
struct CountingProbe {
  std::string answer = "llvmpipe (LLVM 15.0.6, 256 bits)";
  int asked = 0;
  std::string operator()() {
    ++asked;
    return answer;
  }
};

// The lambda holds the probe by reference, so the count goes up in the caller's object and not in
// a copy.
std::string ask(const std::filesystem::path& file, const std::string& key, CountingProbe& probe) {
  return eng::cached_gl_name(file, key, [&probe] { return probe(); });
}

TEST(DisplayGlName, KeptForItsKeyAndAskedAnewWhenTheFileDoesNotHoldIt) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    bool asked;
  };
  const std::string key = "x=/tmp/.X11-unix/X0@1:2:3.4 libraries@5";
  // Just one row has the kept form: the key, a newline, a name, a newline and nothing more. The
  // binary row gives its length of 10 because its bytes end in zeros, which would cut a plain C
  // string short.
  const std::vector<Case> cases = {
      {"no file", std::nullopt, true},
      {"kept for the key", key + "\nMesa Intel(R) UHD Graphics\n", false},
      {"kept for another display", "x=/tmp/.X11-unix/X0@9:9:9.9\nAMD Radeon\n", true},
      {"empty", "", true},
      {"the key alone", key + "\n", true},
      {"an empty name", key + "\n\n", true},
      {"more after the name", key + "\nAMD Radeon\njunk\n", true},
      {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0", 10), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    auto file = folder.path() / "display_gl";
    if (c.file) eng::testing::write_file(file, *c.file);
    CountingProbe probe;
    std::string name = ask(file, key, probe);
    EXPECT_EQ(probe.asked, c.asked ? 1 : 0);
    EXPECT_EQ(name, c.asked ? probe.answer : "Mesa Intel(R) UHD Graphics");
    // For "no file" the count goes from 0 to 1 in the first call and must still be 1 after this
    // one, so the first call has written the file.
    EXPECT_EQ(ask(file, key, probe), name) << "the next start uses the kept answer";
    EXPECT_EQ(probe.asked, c.asked ? 1 : 0);
  }
}

TEST(DisplayGlName, NothingIsKeptWithoutAKeyOrAnAnswer) {
  TempFolder folder;
  auto file = folder.path() / "display_gl";
  CountingProbe probe;
  ask(file, "", probe);
  ask(file, "", probe);
  EXPECT_EQ(probe.asked, 2) << "an empty key asks every time";
  probe.answer = "";
  EXPECT_EQ(ask(file, "key", probe), "");
  EXPECT_FALSE(std::filesystem::exists(file)) << "a failed probe is asked again next start";
  // The folder "missing" is never created, so there is nowhere to write the answer.
  probe.answer = "llvmpipe";
  EXPECT_EQ(ask(folder.path() / "missing" / "display_gl", "key", probe), "llvmpipe")
      << "a file that cannot be written still gives the answer";
}

// Sets an environment variable (or unsets it, for nullptr) until the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because a later setenv may invalidate what getenv
    // returned. The name is held as a bare pointer and must outlive this object.
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedEnv() { set(old_ ? old_->c_str() : nullptr); }
  void set(const char* value) {
    if (value) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DisplayGlKey, ChangesWithTheServerAndTheGlChoicesAndIsEmptyForARemoteDisplay) {
  TempFolder folder;
  auto socket = (folder.path() / "wayland-0").string();
  eng::testing::write_file(socket, "");
  // With no X display set, the first half of the test depends on the Wayland socket alone.
  ScopedEnv x("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", socket.c_str());
  ScopedEnv driver("GALLIUM_DRIVER", nullptr);
  std::string first = eng::display_gl_key();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(eng::display_gl_key(), first);
  driver.set("llvmpipe");
  EXPECT_NE(eng::display_gl_key(), first) << "a GL chosen through the environment";
  driver.set(nullptr);
  // A restarted server makes its socket anew.
  std::filesystem::last_write_time(
      socket, std::filesystem::last_write_time(socket) + std::chrono::seconds(1));
  EXPECT_NE(eng::display_gl_key(), first);

  // Wayland is unset first, so that the X display is the one that decides the key.
  wayland.set(nullptr);
  x.set("otherhost:0");
  EXPECT_EQ(eng::display_gl_key(), "") << "another machine's server";
  x.set(":4711");
  EXPECT_EQ(eng::display_gl_key(), "") << "no such server here";
}

}  // namespace
