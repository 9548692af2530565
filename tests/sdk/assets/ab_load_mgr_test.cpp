// Bundles: one opening while cached, a release closes the file, missing bundles and assets.
#include "src/sdk/assets/ab_load_mgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/config.h"
#include "engine/testing/temp_folder.h"
#include "tests/sdk/bundle_files.h"
#include "tests/sdk/harness_fixture.h"
#include "tests/sdk/web_poll.h"
#include "tests/support/loopback_server.h"

namespace {

namespace fs = std::filesystem;
using eng::log::Level;

using sdk_test::make_zip;
using sdk_test::tiny_wav;

// How many of this process's open file descriptors refer to the file.
int open_handles(const fs::path& file) {
  // Counted through /proc, so this works on Linux alone. A file opened twice counts twice, which
  // is how the tests would notice a second opening of a cached bundle.
  int count = 0;
  // Links under /proc/self/fd hold resolved absolute paths, so the file is resolved the same way
  // before comparing. canonical throws when nothing is at the path, so a renamed file must be
  // asked for by its new name.
  fs::path target = fs::canonical(file);
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    // With an error_code, a descriptor that cannot be read as a link gives an empty path instead
    // of throwing, and an empty path never equals the target.
    std::error_code error;
    count += fs::read_symlink(fd.path(), error) == target;
  }
  return count;
}

// Each test gets a packaged folder holding one zip bundle, and loads from it through the shared
// manager. Cache state is judged from outside, by counting the open descriptors on the bundle
// file.
class ABLoadMgrTest : public sdk_test::HarnessTest {
 protected:
  ABLoadMgrTest() {
    fs::create_directories(folder);
    // The members are initialised before this body runs, so loader is already bound when the
    // bundle folder is set.
    eng::config::set("sdk.bundleDir", folder.string());
    // The bundle has no file extension, because loads name it plainly as "sounds". Its entries
    // carry a folder and an extension, while the tests ask for "hello" or "btn".
    make_zip(folder / "sounds", {{"audio/btn.wav", tiny_wav()}, {"texts/hello.txt", "你好"}});
  }

  // Loads the text "hello" at once; its text, or "none".
  std::string load_hello(bool shouldRelease, const std::string& bundle = "sounds") {
    // Three outcomes stay apart: "not called" if the callback never ran, "none" if it got null,
    // and otherwise the text. The callback must run before Load returns, since got is read right
    // after.
    std::string got = "not called";
    loader.Load<eng::TextAsset>(
        "hello", bundle, [&](auto text) { got = text ? text->text : "none"; }, shouldRelease);
    return got;
  }

  // Declaration order matters: file is built from folder, so folder has to come first.
  fs::path folder = h.data_dir() / "packaged";
  fs::path file = folder / "sounds";
  CorvaneSDK_ABLoadMgr& loader = CorvaneSDK_ABLoadMgr::GetInstance();
};

TEST_F(ABLoadMgrTest, CachedBundleOpensOnceAndAReleaseClosesIt) {
  EXPECT_EQ(load_hello(false), "你好");
  EXPECT_EQ(open_handles(file), 1);

  // With the file moved away, only the cached bundle can answer.
  fs::path moved = folder / "moved";
  // Renaming leaves an open descriptor valid, and its /proc link then shows the new path. That is
  // why the handle is counted under moved from here on.
  fs::rename(file, moved);
  EXPECT_EQ(load_hello(false), "你好");
  EXPECT_EQ(open_handles(moved), 1);

  EXPECT_EQ(load_hello(true), "你好");  // the cached bundle, then closed
  EXPECT_EQ(open_handles(moved), 0);

  // Released, so the next load looks for the file again.
  EXPECT_EQ(load_hello(false), "none");
  // Putting the file back also shows that the failed load just before is not remembered: the same
  // name loads again.
  fs::rename(moved, file);
  EXPECT_EQ(load_hello(false), "你好");
  EXPECT_EQ(open_handles(file), 1);
}

// Here the release flag comes with the very first load, so the bundle is opened and closed within
// one call.
TEST_F(ABLoadMgrTest, AReleasingLoadOfAnUncachedBundleLeavesNothingOpen) {
  EXPECT_EQ(load_hello(true), "你好");
  EXPECT_EQ(open_handles(file), 0);
}

TEST_F(ABLoadMgrTest, MissingBundleOrAssetGivesNone) {
  EXPECT_EQ(load_hello(false, "nothing"), "none");
  EXPECT_EQ(h.logged(Level::Error), (std::vector<std::string>{"Failed to load AssetBundle!"}));
  std::shared_ptr<const eng::AudioClip> clip;
  bool called = false;
  // "hello" is a text, not a clip.
  loader.Load<eng::AudioClip>(
      "hello", "sounds",
      [&](auto c) {
        // clip is null from the start, so a null result alone would prove nothing; the flag shows
        // that the callback really ran.
        called = true;
        clip = c;
      },
      false);
  EXPECT_TRUE(called);
  EXPECT_EQ(clip, nullptr);
}

TEST_F(ABLoadMgrTest, ClipsComeOutByNameOrPath) {
  std::vector<std::shared_ptr<const eng::AudioClip>> clips;
  // An asset answers to its bare name and to its path inside the bundle, both without the
  // extension.
  for (const char* name : {"btn", "audio/btn"})
    loader.Load<eng::AudioClip>(
        name, "sounds", [&](auto c) { clips.push_back(c); }, false);
  ASSERT_EQ(clips.size(), 2u);
  ASSERT_NE(clips[0], nullptr);
  ASSERT_NE(clips[1], nullptr);
  EXPECT_GT(clips[0]->frames(), 0);
}

// All three requests are made before a frame passes, so the second one arrives while the first is
// still pending and must join its opening.
TEST_F(ABLoadMgrTest, AsyncLoadsCallBackLaterAndShareOneOpening) {
  std::vector<std::string> got;
  auto record = [&](auto text) { got.push_back(text ? text->text : "none"); };
  loader.LoadAsyn<eng::TextAsset>("hello", "sounds", record, false);
  loader.LoadAsyn<eng::TextAsset>("hello", "sounds", record, false);
  loader.LoadAsyn<eng::TextAsset>("hello", "nothing", record, false);
  EXPECT_TRUE(got.empty());
  h.step_frames(3);
  // Three requests give two answers: the missing bundle logs an error and its callback does not
  // run, unlike the synchronous Load, which calls back with null.
  EXPECT_EQ(got, (std::vector<std::string>{"你好", "你好"}));
  EXPECT_EQ(open_handles(file), 1);
  EXPECT_EQ(h.logged(Level::Error), (std::vector<std::string>{"Failed to load AssetBundle!"}));
}

TEST_F(ABLoadMgrTest, DownloadedBundlesAreLoadedByNameAndDamagedOnesAreNot) {
  std::string bytes = eng::testing::read_file(file);
  std::vector<bool> arrived;
  auto download = [&](const std::string& body, const std::string& name) {
    // The server lives for one call of download, so poll_web has to finish the request before the
    // lambda returns and the server is destroyed.
    tavoro_test::LoopbackServer server({200, body});
    // The bundle is stored under the given name, not the one in the address: both downloads ask
    // for /sounds.zip but are loaded later as "remote" and "cut".
    loader.Download(
        server.url("/sounds.zip"), name, [&](bool ok) { arrived.push_back(ok); }, true);
    sdk_test::poll_web(h);
  };
  download(bytes, "remote");
  // A zip keeps its directory of entries at the end, so the first half of the bytes is not a
  // readable archive although the transfer itself succeeds.
  download(bytes.substr(0, bytes.size() / 2), "cut");
  EXPECT_EQ(arrived, (std::vector<bool>{true, false}));
  EXPECT_EQ(load_hello(false, "remote"), "你好");
  EXPECT_EQ(load_hello(false, "cut"), "none");
  EXPECT_EQ(h.logged(Level::Error), (std::vector<std::string>{"Failed to load AssetBundle!",
                                                              "Failed to load AssetBundle!"}));
}

}  // namespace
