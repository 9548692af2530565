/*
 * Writes small zip archives with libzip and reads them back through Bundle, from a file and from
 * memory. The fixture builds a fresh archive for each test, and some tests then overwrite it, cut
 * it short or patch its bytes. Failures are expected to arrive as Results whose message names the
 * entry or archive concerned, and limits on entry count and inflated size must hold even against
 * what the archive's headers say.
 */
#include "engine/services/bundle.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <random>
#include <string>
#include <vector>

#include "engine/testing/temp_folder.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// An entry with compressed set to false is stored byte for byte, so its content can be found in
// the archive file.
struct Entry {
  std::string name;
  std::string bytes;
  bool compressed = true;
};

// Writes a zip file with these entries (and one folder) through libzip.
void make_zip(const fs::path& file, const std::vector<Entry>& entries) {
  // ZIP_TRUNCATE replaces an existing archive, which lets a test call this again on the fixture's
  // file.
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  ASSERT_GE(zip_dir_add(archive, "audio", ZIP_FL_ENC_UTF_8), 0);
  for (const Entry& entry : entries) {
    // The source only points at the entry's bytes (the last 0 means libzip does not free them), so
    // they must stay alive until zip_close, which does the writing.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    if (!entry.compressed) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// The fixed seed makes repeated calls return the same bytes, and noise hardly compresses, so a
// large entry stays large in the archive.
std::string random_bytes(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override { make_zip(file, entries); }

  // Members initialise in this order: the file's path needs the folder, and SetUp needs both the
  // path and the entries.
  testing::TempFolder folder;
  fs::path file = folder.path() / "sounds.bundle";
  const std::vector<Entry> entries = {
      {"readme.txt", "声音 bundle"},
      {"audio/btn.wav", random_bytes(200 * 1024)},  // larger than one read chunk
      {"audio/plain.txt", std::string(3000, 'p'), false},
      {"empty.txt", ""},
  };
};

TEST_F(BundleTest, ListsFileEntriesAndReadsEachExactly) {
  Result<Bundle> bundle = Bundle::open(file);
  ASSERT_TRUE(bundle) << bundle.error();
  // The names come in the order they were added, without the "audio" folder.
  EXPECT_EQ(bundle->entries(), (std::vector<std::string>{"readme.txt", "audio/btn.wav",
                                                         "audio/plain.txt", "empty.txt"}));
  for (const Entry& entry : entries) {
    EXPECT_TRUE(bundle->contains(entry.name));
    Result<std::string> bytes = bundle->read(entry.name);
    ASSERT_TRUE(bytes) << bytes.error();
    // Comparing inside EXPECT_TRUE keeps a failure from printing 200 KB of noise.
    EXPECT_TRUE(*bytes == entry.bytes) << entry.name;
  }
}

TEST_F(BundleTest, MissingEntriesAndClosedBundlesFail) {
  Bundle bundle = Bundle::open(file).value();
  // "audio/" is in the archive but is a folder, and "README.TXT" differs from an entry only in
  // case; neither may be read.
  for (const char* name : {"nothing.txt", "audio/", "audio", "README.TXT"}) {
    Result<std::string> bytes = bundle.read(name);
    EXPECT_FALSE(bytes) << name;
    EXPECT_NE(bytes.error().find(name), std::string::npos) << bytes.error();
  }
  bundle.close();
  EXPECT_FALSE(bundle.is_open());
  EXPECT_FALSE(bundle.read("readme.txt"));
  EXPECT_TRUE(bundle.entries().empty());
}

TEST_F(BundleTest, FilesThatAreNotBundlesFailToOpen) {
  testing::write_file(folder.path() / "garbage.bundle", random_bytes(5000));
  // A zip's central directory is at its end, so the first 1000 bytes lack the index needed to open
  // it.
  testing::write_file(folder.path() / "truncated.bundle", testing::read_file(file).substr(0, 1000));
  for (const char* name : {"garbage.bundle", "truncated.bundle", "missing.bundle"}) {
    Result<Bundle> bundle = Bundle::open(folder.path() / name);
    EXPECT_FALSE(bundle) << name;
    EXPECT_NE(bundle.error().find(name), std::string::npos) << bundle.error();
  }
}

TEST_F(BundleTest, BundlesHeldInMemoryReadLikeFilesAndDamagedOnesFail) {
  Result<Bundle> bundle = Bundle::from_bytes(testing::read_file(file), "downloaded");
  ASSERT_TRUE(bundle) << bundle.error();
  Bundle moved = std::move(bundle).value();  // the bytes move with the bundle
  for (const Entry& entry : entries)
    EXPECT_TRUE(moved.read(entry.name).value_or("?") == entry.bytes);

  // Noise, an archive cut short and no bytes at all; the given name takes the place of a path in
  // the message.
  for (const std::string& bytes :
       {random_bytes(5000), testing::read_file(file).substr(0, 1000), std::string()}) {
    Result<Bundle> damaged = Bundle::from_bytes(bytes, "downloaded");
    EXPECT_FALSE(damaged);
    EXPECT_NE(damaged.error().find("downloaded"), std::string::npos) << damaged.error();
  }
}

TEST_F(BundleTest, AnArchiveOfMoreEntriesThanItsLimitDoesNotOpen) {
  // Four files and one folder.
  EXPECT_TRUE(Bundle::open(file, {.entries = 5}));
  EXPECT_TRUE(Bundle::from_bytes(testing::read_file(file), "downloaded", {.entries = 5}));
  std::vector<std::string> errors = {
      Bundle::open(file, {.entries = 4}).error(),
      Bundle::from_bytes(testing::read_file(file), "downloaded", {.entries = 4}).error()};
  for (const std::string& error : errors)
    EXPECT_NE(error.find("5 entries, more than 4"), std::string::npos) << error;
}

TEST_F(BundleTest, AnEntryThatInflatesBeyondItsLimitDoesNotRead) {
  const std::size_t wav = 200 * 1024;
  // The limit is inclusive: an entry of exactly 204,800 bytes reads, and one byte less refuses it.
  EXPECT_TRUE(Bundle::open(file, {.entry_bytes = wav}).value().read("audio/btn.wav"));
  // Opening still succeeds, as the size limit is applied to an entry when it is read.
  Bundle tight = Bundle::open(file, {.entry_bytes = wav - 1}).value();
  Result<std::string> refused = tight.read("audio/btn.wav");
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("audio/btn.wav"), std::string::npos) << refused.error();
  EXPECT_NE(refused.error().find("more than 204799 bytes"), std::string::npos) << refused.error();
  EXPECT_EQ(tight.read("readme.txt").value_or(""), "声音 bundle") << "other entries still read";

  // A megabyte of zeros packs into about a kilobyte.
  make_zip(file, {{"zeros.bin", std::string(1 << 20, '\0')}});
  EXPECT_LT(fs::file_size(file), 8 * 1024u);
  EXPECT_FALSE(Bundle::open(file, {.entry_bytes = 64 * 1024}).value().read("zeros.bin"));

  // Both of its headers claim 100 bytes: the bound holds while it inflates.
  std::string bytes = testing::read_file(file);
  // Overwrites a 4-byte little-endian size with 100 (0x64). The explicit length 4 is needed
  // because the literal contains zero bytes.
  auto claim100 = [&](std::size_t header, std::size_t size_at) {
    bytes.replace(header + size_at, 4, std::string("\x64\0\0\0", 4));
  };
  // The name follows a fixed part of 30 bytes in the local header and 46 in the central directory,
  // so stepping back from it finds each header's start. The first occurrence is the local one and
  // the last the directory's; their uncompressed sizes sit at 22 and 24.
  claim100(bytes.find("zeros.bin") - 30, 22);   // the local header
  claim100(bytes.rfind("zeros.bin") - 46, 24);  // the central directory's
  Result<std::string> inflated =
      Bundle::from_bytes(bytes, "lying", {.entry_bytes = 64 * 1024}).value().read("zeros.bin");
  ASSERT_FALSE(inflated);
  EXPECT_NE(inflated.error().find("more than 65536 bytes"), std::string::npos) << inflated.error();
}

TEST_F(BundleTest, DamagedEntryFailsInsteadOfGivingWrongBytes) {
  std::string bytes = testing::read_file(file);
  // This entry is stored uncompressed, so its 3000 letters appear as they are in the file.
  std::size_t at = bytes.find(std::string(3000, 'p'));
  ASSERT_NE(at, std::string::npos);
  // One changed byte leaves the sizes and headers intact, so only the entry's checksum can show
  // the damage.
  bytes[at + 1500] = 'q';
  testing::write_file(file, bytes);

  Bundle bundle = Bundle::open(file).value();
  Result<std::string> damaged = bundle.read("audio/plain.txt");
  EXPECT_FALSE(damaged);
  EXPECT_NE(damaged.error().find("audio/plain.txt"), std::string::npos) << damaged.error();
  EXPECT_EQ(bundle.read("readme.txt").value_or(""), "声音 bundle") << "other entries still read";
}

}  // namespace
}  // namespace eng
