/*
 * Writes a small zip file for each test and checks that Bundle gives back exactly what went in,
 * from disk or from memory. Unknown names, files that are no bundles and damaged bytes must come
 * back as failed results whose error names the entry, file or label the caller passed. The entries
 * kept in the fixture serve both as input for the zip and as the expected answer.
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

struct Entry {
  std::string name;
  std::string bytes;
  // When false the bytes are stored as they are, so a test can find and change them inside the zip
  // file.
  bool compressed = true;
};

// Writes a zip file with these entries (and one folder) through libzip.
void make_zip(const fs::path& file, const std::vector<Entry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  // Puts a real folder entry in the archive, so that the tests can show folders are neither listed
  // nor readable.
  ASSERT_GE(zip_dir_add(archive, "audio", ZIP_FL_ENC_UTF_8), 0);
  for (const Entry& entry : entries) {
    // The last argument 0 leaves the bytes with the caller. libzip reads them only in zip_close,
    // so the entries must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    if (!entry.compressed) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

std::string random_bytes(std::size_t size) {
  // The fixed seed gives the same bytes on each run. Random bytes hardly compress, so an entry
  // made of them stays large in the archive too.
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override { make_zip(file, entries); }

  // Must come before file, whose initializer asks it for the path.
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
  EXPECT_EQ(bundle->entries(), (std::vector<std::string>{"readme.txt", "audio/btn.wav",
                                                         "audio/plain.txt", "empty.txt"}));
  for (const Entry& entry : entries) {
    EXPECT_TRUE(bundle->contains(entry.name));
    Result<std::string> bytes = bundle->read(entry.name);
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_TRUE(*bytes == entry.bytes) << entry.name;
  }
}

TEST_F(BundleTest, MissingEntriesAndClosedBundlesFail) {
  Bundle bundle = Bundle::open(file).value();
  // "audio/" does exist in the archive, but as a folder, and README.TXT differs from a real entry
  // only in case.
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
  // A zip file keeps its directory of entries at the end, so the first 1000 bytes of this one have
  // lost it.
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
  // "?" equals none of the entries. With "" as the fallback, a failed read of empty.txt would pass
  // unnoticed.
  for (const Entry& entry : entries) EXPECT_TRUE(moved.read(entry.name).value_or("?") == entry.bytes);

  for (const std::string& bytes : {random_bytes(5000), testing::read_file(file).substr(0, 1000),
                                   std::string()}) {
    Result<Bundle> damaged = Bundle::from_bytes(bytes, "downloaded");
    EXPECT_FALSE(damaged);
    EXPECT_NE(damaged.error().find("downloaded"), std::string::npos) << damaged.error();
  }
}

TEST_F(BundleTest, DamagedEntryFailsInsteadOfGivingWrongBytes) {
  std::string bytes = testing::read_file(file);
  std::size_t at = bytes.find(std::string(3000, 'p'));
  ASSERT_NE(at, std::string::npos);
  // Changes one byte in the middle of the 3000 and keeps every size, so the bundle still opens and
  // only the entry's checksum can tell.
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
