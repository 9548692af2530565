// Bundles: one opening while cached, a release closes the file, missing bundles and assets.
#include "src/sdk/ab_load_mgr.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/config.h"
#include "tests/sdk/harness_fixture.h"

namespace {

namespace fs = std::filesystem;
using eng::log::Level;

// A mono 16-bit WAV file of a few silent samples.
std::string tiny_wav() {
  // Gives the low byte first, the order RIFF needs. Each cast keeps only the low eight bits, so
  // 8000 (0x1F40) becomes 40 1F 00 00.
  auto u32 = [](std::uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string samples(8, '\0');
  // The RIFF size leaves out its own first eight bytes: 36 header bytes plus 8 sample bytes gives
  // 44. The byte rate is 8000 frames times 2 bytes, so these samples make four frames.
  return "RIFF" + u32(36 + samples.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
         u32(16000) + u16(2) + u16(16) + "data" + u32(samples.size()) + samples;
}

// The ASSERT macros return from the enclosing function, which is why this returns void. A failure
// here is recorded but does not stop the caller.
void make_zip(const fs::path& file,
              const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The last argument, 0, leaves the bytes with the caller. libzip reads them only in zip_close,
    // so entries must outlive that call.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// How many of this process's open file descriptors refer to the file.
int open_handles(const fs::path& file) {
  int count = 0;
  // canonical throws if the file does not exist, so ask for the name the file has now, even when
  // it was opened under another.
  fs::path target = fs::canonical(file);
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    // The error-code overload returns an empty path for a descriptor that vanishes during the
    // walk, and that never equals the target.
    count += fs::read_symlink(fd.path(), error) == target;
  }
  return count;
}

class ABLoadMgrTest : public sdk_test::HarnessTest {
 protected:
  // The base fixture and the folder member are initialised before this body runs, so the bundle is
  // on disk and configured before a test can load anything.
  ABLoadMgrTest() {
    fs::create_directories(folder);
    eng::config::set("sdk.bundleDir", folder.string());
    make_zip(folder / "sounds", {{"audio/btn.wav", tiny_wav()}, {"texts/hello.txt", "你好"}});
  }

  // Loads the text "hello" at once; its text, or "none".
  std::string load_hello(bool shouldRelease, const std::string& bundle = "sounds") {
    // Tells a callback that never ran apart from one that received null, which gives "none".
    std::string got = "not called";
    loader.Load<eng::TextAsset>(
        "hello", bundle, [&](auto text) { got = text ? text->text : "none"; }, shouldRelease);
    return got;
  }

  // Must stay declared before file, whose initialiser reads it.
  fs::path folder = h.data_dir() / "packaged";
  fs::path file = folder / "sounds";
  CorvaneSDK_ABLoadMgr& loader = CorvaneSDK_ABLoadMgr::GetInstance();
};

TEST_F(ABLoadMgrTest, CachedBundleOpensOnceAndAReleaseClosesIt) {
  EXPECT_EQ(load_hello(false), "你好");
  EXPECT_EQ(open_handles(file), 1);

  // With the file moved away, only the cached bundle can answer.
  fs::path moved = folder / "moved";
  // On Linux an open descriptor survives a rename and its /proc link shows the new path, so the
  // cached handle is counted under moved from here on.
  fs::rename(file, moved);
  EXPECT_EQ(load_hello(false), "你好");
  EXPECT_EQ(open_handles(moved), 1);

  EXPECT_EQ(load_hello(true), "你好");  // the cached bundle, then closed
  EXPECT_EQ(open_handles(moved), 0);

  // Released, so the next load looks for the file again.
  EXPECT_EQ(load_hello(false), "none");
  fs::rename(moved, file);
  EXPECT_EQ(load_hello(false), "你好");
  EXPECT_EQ(open_handles(file), 1);
}

TEST_F(ABLoadMgrTest, AReleasingLoadOfAnUncachedBundleLeavesNothingOpen) {
  EXPECT_EQ(load_hello(true), "你好");
  // The text still arrived, so the close must not come before the asset has been read.
  EXPECT_EQ(open_handles(file), 0);
}

TEST_F(ABLoadMgrTest, MissingBundleOrAssetGivesNone) {
  EXPECT_EQ(load_hello(false, "nothing"), "none");
  EXPECT_EQ(h.logged(Level::Error), (std::vector<std::string>{"Failed to load AssetBundle!"}));
  std::shared_ptr<const eng::AudioClip> clip;
  // A null clip alone proves nothing, because clip starts out null; the flag shows that the
  // callback really ran.
  bool called = false;
  // "hello" is a text, not a clip.
  loader.Load<eng::AudioClip>(
      "hello", "sounds",
      [&](auto c) {
        called = true;
        clip = c;
      },
      false);
  EXPECT_TRUE(called);
  EXPECT_EQ(clip, nullptr);
}

TEST_F(ABLoadMgrTest, ClipsComeOutByNameOrPath) {
  std::vector<std::shared_ptr<const eng::AudioClip>> clips;
  for (const char* name : {"btn", "audio/btn"})
    loader.Load<eng::AudioClip>(
        name, "sounds", [&](auto c) { clips.push_back(c); }, false);
  ASSERT_EQ(clips.size(), 2u);
  // Both the bare file name and the folder path without its extension must find audio/btn.wav.
  ASSERT_NE(clips[0], nullptr);
  ASSERT_NE(clips[1], nullptr);
  EXPECT_GT(clips[0]->frames(), 0);
}

TEST_F(ABLoadMgrTest, AsyncLoadsCallBackLaterAndShareOneOpening) {
  std::vector<std::string> got;
  auto record = [&](auto text) { got.push_back(text ? text->text : "none"); };
  loader.LoadAsyn<eng::TextAsset>("hello", "sounds", record, false);
  loader.LoadAsyn<eng::TextAsset>("hello", "sounds", record, false);
  loader.LoadAsyn<eng::TextAsset>("hello", "nothing", record, false);
  // Nothing may arrive inside LoadAsyn itself; results come only as frames are stepped.
  EXPECT_TRUE(got.empty());
  h.step_frames(3);
  // Two entries for three requests: the missing bundle logs an error but does not call record,
  // whereas Load hands its callback null.
  EXPECT_EQ(got, (std::vector<std::string>{"你好", "你好"}));
  EXPECT_EQ(open_handles(file), 1);
  EXPECT_EQ(h.logged(Level::Error), (std::vector<std::string>{"Failed to load AssetBundle!"}));
}

}  // namespace
