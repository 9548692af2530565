/*
 * Drives the settings store against real files and checks what a later open of the same folder
 * gives back. The usual path is to write, close, change the file from outside, open again, and
 * then compare the values, the reported problems and the log. The outside changes are raw bytes or
 * SQL over a second connection, made while the store is closed. Log captures and problem listeners
 * have to be in place before the call whose messages they check. Small disks stand for full and
 * read-only storage, and the last test kills a writing process.
 */
#include "engine/services/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/services/settings_file.h"
#include "engine/testing/small_disk.h"
#include "engine/testing/temp_folder.h"
#include "log_capture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using testing::TempFolder;

// A connection of its own to a store file, as another process would hold it.
class RawDb {
 public:
  // sqlite3_open creates a missing file, which the "another shape" damage relies on after removing
  // the store's file.
  explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  // Returns SQLite's result code. The text may hold several statements; they run in order until
  // one fails.
  int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

// Looks in this folder alone, not in those below it, and matches against the file name, so a match
// in the folder's own path does not count. The order of the result is unspecified.
std::vector<fs::path> files_named(const fs::path& folder, std::string_view part) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(part) != std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(store.open(folder.path()), Settings::Backing::File); }
  // Closing first makes the reads that follow come from the file. A failed assertion here leaves
  // this helper but not the test that called it.
  void reopen() {
    store.close();
    ASSERT_EQ(store.open(folder.path()), Settings::Backing::File);
  }
  fs::path file() const { return folder.path() / "settings.db"; }

  // Declared before the store, so that the store is destroyed first, while its folder object still
  // exists.
  TempFolder folder;
  Settings store;
};

TEST_F(SettingsTest, EveryTypeRoundTripsExactlyAcrossReopen) {
  // The last string needs its length: built from the bare literal it would end at the zero byte.
  // Three letters, the zero and six letters make 10.
  const std::vector<std::string> strings = {"", "plain", "金币数量：１２３", "emoji 🐼🐯",
                                            std::string("nul\0inside", 10)};
  const std::vector<std::int32_t> ints = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     1.0f / 3.0f,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  for (std::size_t i = 0; i < strings.size(); ++i)
    ASSERT_TRUE(store.set_string("s" + std::to_string(i), strings[i]));
  for (std::size_t i = 0; i < ints.size(); ++i)
    ASSERT_TRUE(store.set_int("i" + std::to_string(i), ints[i]));
  for (std::size_t i = 0; i < floats.size(); ++i)
    ASSERT_TRUE(store.set_float("f" + std::to_string(i), floats[i]));
  // Kept out of the bitwise comparison below: a NaN has to come back as a NaN, not with the same
  // bits.
  ASSERT_TRUE(store.set_float("nan", std::numeric_limits<float>::quiet_NaN()));
  ASSERT_TRUE(store.set_string("", "empty key"));

  reopen();
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(store.get_string("s" + std::to_string(i), "fallback"), strings[i]) << i;
  }
  for (std::size_t i = 0; i < ints.size(); ++i) {
    EXPECT_EQ(store.get_int("i" + std::to_string(i), 42), ints[i]) << i;
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // Compared by bits because -0.0f == 0.0f is true, so a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float("f" + std::to_string(i), 42.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  EXPECT_TRUE(std::isnan(store.get_float("nan", 1.0f)));
  EXPECT_EQ(store.get_string(""), "empty key");
}

TEST_F(SettingsTest, KeyHoldsOneTypeAndOtherTypesReadAsFallback) {
  EXPECT_EQ(store.get_int("missing", 7), 7);
  EXPECT_EQ(store.get_string("missing", "d"), "d");
  EXPECT_FALSE(store.has_key("missing"));

  ASSERT_TRUE(store.set_string("k", "12"));
  // The text "12" is not converted to a number: a read through another type gets the caller's
  // fallback.
  EXPECT_EQ(store.get_int("k", -5), -5);
  EXPECT_EQ(store.get_float("k", 2.5f), 2.5f);
  EXPECT_EQ(store.get_string("k"), "12");

  ASSERT_TRUE(store.set_int("k", 3));  // a write of another type replaces the value
  EXPECT_EQ(store.get_string("k", "gone"), "gone");
  EXPECT_EQ(store.get_float("k", 2.5f), 2.5f);
  EXPECT_EQ(store.get_int("k"), 3);
  EXPECT_TRUE(store.has_key("k"));
}

TEST_F(SettingsTest, FindTellsAMissingKeyFromEachType) {
  // The values stored below are the empty or zero ones of their types, which a read with such a
  // fallback could not tell from a missing key. find can, as it returns nullopt for the missing
  // one.
  EXPECT_EQ(store.find("k"), std::nullopt);
  ASSERT_TRUE(store.set_string("k", ""));
  EXPECT_EQ(store.find("k"), Settings::Value(std::string()));
  ASSERT_TRUE(store.set_int("k", 0));
  EXPECT_EQ(store.find("k"), Settings::Value(0));
  ASSERT_TRUE(store.set_float("k", 0.0f));
  EXPECT_EQ(store.find("k"), Settings::Value(0.0f));
  ASSERT_TRUE(store.delete_key("k"));
  EXPECT_EQ(store.find("k"), std::nullopt);
}

TEST_F(SettingsTest, ARowOfAnUnknownKindOrAValueItsKindCannotHoldReadsAsMissing) {
  ASSERT_TRUE(store.set_int("k", 5));
  ASSERT_TRUE(store.set_int("big", 5));
  ASSERT_TRUE(store.set_float("huge", 5));
  ASSERT_TRUE(store.set_int("level", 5));
  ASSERT_TRUE(store.set_float("scale", 5));
  ASSERT_TRUE(store.set_string("other", "kept"));
  store.close();
  {
    // The block closes this connection before the store opens the file again.
    RawDb db(file());
    ASSERT_EQ(db.exec("UPDATE prefs SET kind = 9 WHERE key = 'k'"), SQLITE_OK);
    // One more than the largest std::int32_t, 2147483647, though SQLite's 64-bit integers hold it.
    ASSERT_EQ(db.exec("UPDATE prefs SET value = 2147483648 WHERE key = 'big'"), SQLITE_OK);
    // Fits the 64-bit float that SQLite stores but not a float, whose largest value is about
    // 3.4e38.
    ASSERT_EQ(db.exec("UPDATE prefs SET value = 1e300 WHERE key = 'huge'"), SQLITE_OK);
    // Texts in number rows, which SQLite would read as 0.
    ASSERT_EQ(db.exec("UPDATE prefs SET value = 'abc' WHERE key = 'level'"), SQLITE_OK);
    // A blob of two unprintable bytes, which the log line checked below has to show as \x00\xff.
    ASSERT_EQ(db.exec("UPDATE prefs SET value = x'00ff' WHERE key = 'scale'"), SQLITE_OK);
  }
  reopen();
  // Installed after the reopen, so the lines checked below come from the reads and not from
  // opening the file.
  LogCapture log;
  for (const char* key : {"k", "big", "huge", "level", "scale"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store.find(key), std::nullopt);
    EXPECT_FALSE(store.has_key(key));
    EXPECT_EQ(store.get_int(key, 7), 7);
  }
  // This row was written as a float, so the int read in the loop would fall back in any case; here
  // it is read through its own type.
  EXPECT_EQ(store.get_float("huge", 2), 2);
  EXPECT_TRUE(log.contains("settings: big holds a value this store does not read"));
  EXPECT_TRUE(log.contains("settings: level holds a value this store does not read (abc)"));
  EXPECT_TRUE(log.contains("settings: scale holds a value this store does not read (\\x00\\xff)"));
  EXPECT_EQ(store.get_string("other"), "kept");
}

TEST_F(SettingsTest, DeletesRemoveOnlyWhatTheyNameAndLast) {
  ASSERT_TRUE(store.set_int("a", 1));
  ASSERT_TRUE(store.set_string("b", "2"));
  ASSERT_TRUE(store.set_float("c", 3.0f));
  // Deleting a key that was never there counts as success.
  EXPECT_TRUE(store.delete_key("never-set"));
  ASSERT_TRUE(store.delete_key("a"));
  reopen();
  EXPECT_FALSE(store.has_key("a"));
  EXPECT_EQ(store.get_string("b"), "2");
  EXPECT_TRUE(store.has_key("c"));

  ASSERT_TRUE(store.delete_all());
  reopen();
  EXPECT_FALSE(store.has_key("b"));
  EXPECT_FALSE(store.has_key("c"));
  ASSERT_TRUE(store.set_int("after", 4));  // still usable after a delete-all
  EXPECT_EQ(store.get_int("after"), 4);
}

TEST_F(SettingsTest, ClosedStoreAnswersFallbacksAndRefusesWrites) {
  ASSERT_TRUE(store.set_int("a", 1));
  store.close();
  LogCapture log;
  EXPECT_EQ(store.backing(), Settings::Backing::Closed);
  // The file still holds 1, but a closed store does not look there.
  EXPECT_EQ(store.get_int("a", 9), 9);
  EXPECT_FALSE(store.has_key("a"));
  Status written = store.set_int("a", 2);
  EXPECT_FALSE(written);
  EXPECT_FALSE(written.error().empty());
  EXPECT_TRUE(log.contains("a is not written"));
}

// Fills the store with enough keys to span several database pages.
void fill(Settings& store, std::string_view value = "x") {
  // The scope makes a single commit of the 300 writes when the function returns. The stored text
  // is the first character of value 100 times over, so value must not be empty.
  auto step = store.transaction();
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(store.set_string("key" + std::to_string(i), std::string(100, value[0])));
  }
}

// Overwrites bytes in place and keeps the file's length, so nothing behind them moves. The range
// has to lie inside the file: 4096 bytes at offset 4096 need a file of at least 8192 bytes.
// Otherwise the assertion fails and the file stays as it was.
void replace_bytes(const fs::path& file, std::size_t at, const std::string& with) {
  std::string bytes = testing::read_file(file);
  ASSERT_GE(bytes.size(), at + with.size());
  bytes.replace(at, with.size(), with);
  testing::write_file(file, bytes);
}

// One way to spoil the file of a closed store, with what the test may expect to find afterwards.
// The name also becomes part of the test's name.
struct Damage {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*apply)(const fs::path& file);
  bool rows_still_read;  // the rows written after the backup are salvaged
};

const Damage kDamages[] = {
    {"garbage", [](const fs::path& file) { testing::write_file(file, std::string(5000, '\x5a')); },
     false},
    {"first page garbage",
     [](const fs::path& file) { replace_bytes(file, 0, std::string(4096, '\x9c')); }, false},
    {"page overwritten",
     [](const fs::path& file) { replace_bytes(file, 4096, std::string(4096, '\xab')); }, false},
    {"a database of another shape",
     [](const fs::path& file) {
       // With the old file still in place, CREATE TABLE would fail because the store's own prefs
       // table exists.
       fs::remove(file);
       RawDb other(file);
       ASSERT_EQ(other.exec("CREATE TABLE prefs(x); INSERT INTO prefs VALUES (1)"), SQLITE_OK);
     },
     false},
    // One changed byte in a stored key: every page still reads, but the row is out of key
    // order, and keys written after it that sort later could never be found again.
    {"a key out of order",
     [](const fs::path& file) {
       std::string bytes = testing::read_file(file);
       std::size_t at = bytes.find("key150");
       ASSERT_NE(at, std::string::npos);
       // at + 1 is the "e" of key150. 0xF2 is above all ASCII bytes, so in byte order the changed
       // key belongs behind the other keys that start with "k", while its row stays where key150
       // was.
       replace_bytes(file, at + 1, "\xF2");
     },
     true},
};

class SettingsDamageTest : public SettingsTest, public ::testing::WithParamInterface<Damage> {
 protected:
  std::vector<Settings::Problem> problems;
};

TEST_P(SettingsDamageTest, DamagedFileIsSetAsideAndTheNewestBackupComesBackWithWhatStillReads) {
  fill(store);
  ASSERT_TRUE(store.backup());
  // These two writes are in the file but not in the backup. Reading them later shows that rows
  // were salvaged from the damaged file and not just restored from the backup.
  ASSERT_TRUE(store.set_string("key7", "after the backup"));
  ASSERT_TRUE(store.set_int("zz_late", 42));
  store.close();
  GetParam().apply(file());
  // Taken before the open, which moves the damaged file aside; the copy found at the end must
  // equal it byte for byte.
  std::string damaged = testing::read_file(file());

  LogCapture log;
  store.set_problem_listener([this](Settings::Problem p) { problems.push_back(p); });
  ASSERT_EQ(store.open(folder.path()), Settings::Backing::File);
  EXPECT_TRUE(log.contains("is damaged")) << GetParam().name;
  EXPECT_EQ(problems, std::vector{Settings::Problem::Restored});
  for (int i = 0; i < 300; ++i) {
    // key7 has 16 characters instead of 100 if its later value was salvaged, and key150 is the key
    // that one of the damages changes.
    if (i == 7 || i == 150) continue;
    EXPECT_EQ(store.get_string("key" + std::to_string(i)).size(), 100u) << i;
  }
  if (GetParam().rows_still_read) {
    EXPECT_EQ(store.get_string("key7"), "after the backup");
    EXPECT_EQ(store.get_int("zz_late"), 42);
  }
  // The restored store takes new keys wherever they sort.
  for (const char* key : {"a", "key1505", "key299z", "zzz"}) {
    // "a" sorts before all stored keys, "key1505" between key150 and key151, "key299z" just behind
    // key299 and "zzz" at the very end. An order still broken at one of these places could hide
    // the new key.
    ASSERT_TRUE(store.set_int(key, 5));
    EXPECT_EQ(store.get_int(key), 5) << key;
  }
  reopen();
  EXPECT_EQ(store.get_int("zzz"), 5);

  std::vector<fs::path> aside = files_named(folder.path(), "settings.db.damaged-");
  // One copy also means that the reopen above found the new file sound and set nothing else aside.
  ASSERT_EQ(aside.size(), 1u);
  // Compared with == inside EXPECT_TRUE so that a failure does not print two whole binary files.
  EXPECT_TRUE(testing::read_file(aside[0]) == damaged) << "the damaged copy changed";
}

INSTANTIATE_TEST_SUITE_P(Damages, SettingsDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) {
                           // GoogleTest allows letters, digits and underscores in these names, so
                           // "first page garbage" becomes "first_page_garbage".
                           std::string name = info.param.name;
                           for (char& c : name) c = std::isalnum(c) ? c : '_';
                           return name;
                         });

TEST_F(SettingsTest, WithoutABackupThatReadsOnlyTheRowsThatStillReadAreKept) {
  fill(store, "y");
  store.close();
  // The newest backup is broken, the older one is missing.
  testing::write_file(settings_file::backup_name(file(), 1), std::string(3000, 'b'));
  fs::remove(settings_file::backup_name(file(), 2));
  std::string bytes = testing::read_file(file());
  // Spoils a single key, as in the last entry of kDamages, so that the other rows can still be
  // read from the file.
  replace_bytes(file(), bytes.find("key150") + 1, "\xF2");

  std::vector<Settings::Problem> problems;
  store.set_problem_listener([&](Settings::Problem p) { problems.push_back(p); });
  ASSERT_EQ(store.open(folder.path()), Settings::Backing::File);
  // Replaced and not Restored: no backup could be used, so the new store holds salvaged rows
  // alone.
  EXPECT_EQ(problems, std::vector{Settings::Problem::Replaced});
  EXPECT_EQ(store.get_string("key299"), std::string(100, 'y'));
  // The damaged file no longer holds this key under its name, and there is no backup to bring it
  // back.
  EXPECT_FALSE(store.has_key("key150"));
}

TEST_F(SettingsTest, BackupsKeepTwoGenerationsAndTheOlderServesWhenTheNewerIsBroken) {
  ASSERT_TRUE(store.set_int("level", 1));
  ASSERT_TRUE(store.backup());
  ASSERT_TRUE(store.set_int("level", 2));
  ASSERT_TRUE(store.backup());
  ASSERT_TRUE(store.set_int("level", 3));
  store.close();
  testing::write_file(file(), "not a store" + std::string(600, '#'));
  // The file held level 3, backup 1 holds 2 and backup 2 holds 1. With the file and backup 1
  // spoiled, 1 is the value that must come back.
  replace_bytes(settings_file::backup_name(file(), 1), 0, std::string(200, '\0'));

  ASSERT_EQ(store.open(folder.path()), Settings::Backing::File);
  EXPECT_EQ(store.get_int("level"), 1);
}

TEST_F(SettingsTest, ABackupWrittenOnTheWorkerHoldsWhatWasCommitted) {
  ASSERT_TRUE(store.set_int("level", 8));
  store.backup_later();
  // Without this wait the next write could be committed before the worker makes its copy, and the
  // backup might then hold 9.
  store.wait_for_worker();
  ASSERT_TRUE(store.set_int("level", 9));
  store.close();
  testing::write_file(file(), std::string(4096, '\x77'));
  ASSERT_EQ(store.open(folder.path()), Settings::Backing::File);
  // The file held 9 before it was overwritten, so 8 can only come from the backup.
  EXPECT_EQ(store.get_int("level"), 8);
}

TEST_F(SettingsTest, SecondDamageKeepsTheFirstCopy) {
  for (int round = 0; round < 2; ++round) {
    store.close();
    testing::write_file(file(), "not a database " + std::to_string(round) + std::string(600, '#'));
    ASSERT_EQ(store.open(folder.path()), Settings::Backing::File);
  }
  // The two rounds write different damaged contents, and a second copy under the first one's name
  // would leave one file here.
  EXPECT_EQ(files_named(folder.path(), "settings.db.damaged-").size(), 2u);
}

// --- steps ---

TEST_F(SettingsTest, NestedScopesJoinTheOutermostWhichCommitsOnce) {
  std::int64_t before = store.commits();
  std::vector<bool> ends;
  {
    auto step = store.transaction();
    ASSERT_TRUE(store.set_int("level", 13));
    // The callback waits for the outermost scope: ends stays empty through the inner commit and
    // gets a single true when step is destroyed.
    store.on_transaction_end([&](bool committed) { ends.push_back(committed); });
    {
      auto inner = store.transaction();
      ASSERT_TRUE(store.set_string("stars", "40"));
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(store.in_transaction());
    EXPECT_EQ(store.get_string("stars"), "40");  // seen inside the step
    // The inner commit returned success without storing anything by itself. The count moves by one
    // for both writes when the outer scope ends.
    EXPECT_EQ(store.commits(), before);
    EXPECT_TRUE(ends.empty());
  }
  EXPECT_FALSE(store.in_transaction());
  EXPECT_EQ(store.commits(), before + 1);
  EXPECT_EQ(ends, std::vector{true});
  bool ran = false;
  store.on_transaction_end([&](bool committed) { ran = committed; });  // outside: at once
  EXPECT_TRUE(ran);
  reopen();
  EXPECT_EQ(store.get_int("level"), 13);
  EXPECT_EQ(store.get_string("stars"), "40");
}

TEST_F(SettingsTest, ClosingInsideAStepRollsItBack) {
  ASSERT_TRUE(store.set_int("level", 1));
  // Starts as true, so the false expected below proves that close ran the callback.
  bool committed = true;
  auto step = store.transaction();
  ASSERT_TRUE(store.set_int("level", 2));
  store.on_transaction_end([&](bool c) { committed = c; });
  // step outlives the transaction it began. Its later commit and its destructor must cope with a
  // store that has already rolled back.
  store.close();
  EXPECT_FALSE(committed);
  EXPECT_TRUE(step.commit());  // the store ended it already
  ASSERT_EQ(store.open(folder.path()), Settings::Backing::File);
  EXPECT_EQ(store.get_int("level"), 1);
}

// A store on a disk with this many bytes, to fill up.
class SettingsDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test's body from running, so the tests need no check of their
    // own.
    if (!disk.available()) GTEST_SKIP() << disk.why();
    // Set before the open, so that problems found while opening are collected too.
    store.set_problem_listener([this](Settings::Problem p) { problems.push_back(p); });
    ASSERT_EQ(store.open(disk.path()), Settings::Backing::File);
  }
  // One game step: a dozen values of a won level.
  Status play_step(int n) {
    // The loop stops at the first refused write, and the caller learns the outcome of the whole
    // step from commit. The step's number leads each value, so step 399 stores "399vvv...".
    auto step = store.transaction();
    for (int k = 0; k < 12; ++k)
      if (!store.set_string("value" + std::to_string(k), std::to_string(n) + std::string(150, 'v')))
        break;
    return step.commit();
  }

  // Declared before the store, so the store is destroyed before the disk it lies on.
  testing::SmallDisk disk{2 * 1024 * 1024};
  Settings store;
  std::vector<Settings::Problem> problems;
};

TEST_F(SettingsDiskTest, ANearlyFullDiskStillTakesEveryStep) {
  fill(store);
  // The 400 steps write 400 * 12 * 150 = 720,000 bytes of text, more than twice the 307,200 bytes
  // left free. They fit only if the write-ahead log's space is used again, hence the limit of 256
  // KiB on its size.
  disk.fill_leaving(300 * 1024);
  for (int n = 0; n < 400; ++n) ASSERT_TRUE(play_step(n)) << "step " << n;
  EXPECT_LE(fs::file_size(disk.path() / "settings.db-wal"), 256u * 1024);
  store.close();
  ASSERT_EQ(store.open(disk.path()), Settings::Backing::File);
  EXPECT_EQ(store.get_string("value3").substr(0, 3), "399");
  EXPECT_EQ(problems, std::vector<Settings::Problem>{});
}

TEST_F(SettingsDiskTest, AFullDiskFailsTheWholeStepAndSaysSoOncePerKind) {
  ASSERT_TRUE(play_step(1));
  disk.fill_leaving(0);
  LogCapture log;
  std::vector<bool> ends;
  for (int n = 2; n < 12; ++n) {
    // Registered outside a step, this runs at once and must not disturb the step that follows:
    // ends still gets one entry for each of the ten steps.
    store.on_transaction_end([](bool) {});
    auto step = store.transaction();
    store.on_transaction_end([&](bool committed) { ends.push_back(committed); });
    // Results of the single writes are ignored, because which of them fails first does not matter;
    // the commit has to report the failure.
    for (int k = 0; k < 12; ++k)
      (void)store.set_string("value" + std::to_string(k),
                             std::to_string(n) + std::string(4000, 'v'));
    EXPECT_FALSE(step.commit()) << n;
  }
  EXPECT_EQ(ends, std::vector<bool>(10, false));
  ASSERT_FALSE(problems.empty());
  // The number of reports is left open. There must be at least one, and all must name the full
  // storage.
  EXPECT_EQ(problems,
            std::vector<Settings::Problem>(problems.size(), Settings::Problem::StorageFull));
  // Ten steps fail, from 2 to 11, but the log gets a single line about it.
  EXPECT_EQ(std::ranges::count_if(log.lines(),
                                  [](const std::string& line) {
                                    return line.find("settings: cannot") != std::string::npos;
                                  }),
            1);
  // Every value is still the one of the last step that was stored.
  for (int k = 0; k < 12; ++k)
    EXPECT_EQ(store.get_string("value" + std::to_string(k))[0], '1') << k;

  // Space comes back while the store stays open, and the next step has to succeed without a
  // reopen.
  disk.empty_fillers();
  ASSERT_TRUE(play_step(20));
  EXPECT_TRUE(log.contains("writes are stored again"));
  EXPECT_EQ(store.get_string("value0").substr(0, 2), "20");
}

TEST_F(SettingsDiskTest, AReadOnlyFolderShowsTheProgressAndKeepsNothingOfTheRun) {
  ASSERT_TRUE(store.set_string("tavoro_cur_level", "3"));
  store.close();
  ASSERT_TRUE(disk.make_read_only());
  problems.clear();
  LogCapture log;
  // The second run must read 3 again, which shows that the 4 of the first was kept in memory
  // alone.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(store.open(disk.path()), Settings::Backing::ReadOnly);
    EXPECT_EQ(store.get_string("tavoro_cur_level"), "3");
    ASSERT_TRUE(store.set_string("tavoro_cur_level", "4"));  // played on in memory
    EXPECT_EQ(store.get_string("tavoro_cur_level"), "4");
    store.close();
  }
  // One report for each of the two opens.
  EXPECT_EQ(problems, std::vector(2, Settings::Problem::ReadOnly));
  EXPECT_TRUE(log.contains("cannot be written"));
}

TEST_F(SettingsTest, LockedFileIsLeftAloneAndTheRunGoesOnInMemory) {
  ASSERT_TRUE(store.set_string("progress", "level 30"));
  store.close();
  {
    RawDb other(file());
    // The exclusive lock keeps other connections from reading as well, so the store cannot look at
    // the contents at all.
    ASSERT_EQ(other.exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE"), SQLITE_OK);

    LogCapture log;
    ASSERT_EQ(store.open(folder.path()), Settings::Backing::Memory);
    EXPECT_TRUE(log.contains("kept in memory only"));
    EXPECT_EQ(store.get_string("progress", "unknown"), "unknown");
    ASSERT_TRUE(store.set_int("session", 5));
    EXPECT_EQ(store.get_int("session"), 5);
    store.close();
    // In exclusive locking mode a commit does not give up the lock. It goes when the connection
    // closes at the end of this block, which therefore has to come before the reopen.
    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
  }
  // A file that cannot be read because of a lock must not be taken for a damaged one.
  EXPECT_TRUE(files_named(folder.path(), "damaged").empty());
  reopen();
  EXPECT_EQ(store.get_string("progress"), "level 30");
  // What was written during the run in memory is not carried over into the file.
  EXPECT_FALSE(store.has_key("session"));
}

TEST(SettingsFolderTest, UnusableFolderRunsInMemory) {
  TempFolder folder;
  testing::write_file(folder.path() / "plain-file", "x");
  Settings store;
  LogCapture log;
  // No folder can be created below a regular file, whatever rights the user running the test has.
  EXPECT_EQ(store.open(folder.path() / "plain-file" / "data"), Settings::Backing::Memory);
  ASSERT_TRUE(store.set_int("a", 1));
  EXPECT_EQ(store.get_int("a"), 1);
  EXPECT_TRUE(log.contains("kept in memory only"));
}

TEST(SettingsMemoryTest, AStoreInMemoryStartsEmptyEachTimeAndLeavesNoFile) {
  TempFolder folder;
  Settings store;
  ASSERT_EQ(store.open(folder.path()), Settings::Backing::File);
  ASSERT_TRUE(store.set_int("a", 1));
  // Called on a store that is still open on its file: the switch hides the file's keys and leaves
  // them as they are, as the last open shows.
  EXPECT_EQ(store.open_in_memory(), Settings::Backing::Memory);
  EXPECT_FALSE(store.has_key("a"));
  ASSERT_TRUE(store.set_string("b", "x"));
  EXPECT_EQ(store.get_string("b"), "x");
  EXPECT_EQ(store.open_in_memory(), Settings::Backing::Memory);
  EXPECT_FALSE(store.has_key("b"));
  store.close();
  EXPECT_EQ(store.open(folder.path()), Settings::Backing::File);
  EXPECT_EQ(store.get_int("a"), 1);
  EXPECT_FALSE(store.has_key("b"));
}

// The value that the child writes as its n-th write; the type cycles through all three.
void write_nth(Settings& store, int n) {
  std::string key = "k" + std::to_string(n);
  // Write 0 stores the int 0, write 1 the text "值1", write 2 the float 0.74, and write 3 the int
  // -23757.
  Status written = n % 3 == 0   ? store.set_int(key, -7919 * n)
                   : n % 3 == 1 ? store.set_string(key, "值" + std::to_string(n))
                                : store.set_float(key, 0.37f * n);
  // _exit leaves the forked child without running the exit handlers and static destructors it
  // shares with the test program. The codes tell the failures apart: 2 for the open, 3 for a store
  // write, 4 for the pipe.
  if (!written) _exit(3);
}

// Has to mirror write_nth: the same n gives the same key, type and value.
void expect_nth(const Settings& store, int n) {
  std::string key = "k" + std::to_string(n);
  switch (n % 3) {
    case 0:
      // The fallback 1 can never pass for a stored value, since -7919 * n is zero or negative.
      EXPECT_EQ(store.get_int(key, 1), -7919 * n) << key;
      break;
    case 1:
      EXPECT_EQ(store.get_string(key), "值" + std::to_string(n)) << key;
      break;
    default:
      EXPECT_EQ(store.get_float(key), 0.37f * n) << key;
  }
}

TEST(SettingsKillTest, EveryWriteReportedBeforeSigkillSurvives) {
  std::mt19937 random{std::random_device{}()};
  for (int run = 0; run < 3; ++run) {
    TempFolder folder;
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    // The child writes and reports over the pipe; the parent reads the reports, kills it and then
    // opens the same folder itself.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(reports[0]);
      Settings store;
      if (store.open(folder.path()) != Settings::Backing::File) _exit(2);
      // Endless on purpose: the child leaves by the kill or by _exit and never runs on into the
      // parent's code below.
      for (int n = 0;; ++n) {
        write_nth(store, n);
        // Sent after the store's write has returned, so a number in the pipe stands for a stored
        // value. A write this small to a pipe is atomic, so the parent never sees half a number.
        if (write(reports[1], &n, sizeof n) != sizeof n) _exit(4);
      }
    }
    // With this end still open in the parent, read would not see the end of the pipe after the
    // child's death and would block forever.
    close(reports[1]);
    // Kill while the child is inside its next write.
    int kill_after = std::uniform_int_distribution<int>(20, 600)(random);
    int last = -1, n = 0;
    // Goes on after the kill until the pipe is empty. Reports that were already waiting count too,
    // so last may be larger than kill_after.
    while (read(reports[0], &n, sizeof n) == sizeof n) {
      last = n;
      if (n == kill_after) kill(child, SIGKILL);
    }
    close(reports[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Rules out a child that stopped through one of its own exit codes, which would not test a
    // kill at all.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself";
    ASSERT_GE(last, kill_after);

    Settings store;
    ASSERT_EQ(store.open(folder.path()), Settings::Backing::File);
    EXPECT_TRUE(files_named(folder.path(), "damaged").empty());
    for (int i = 0; i <= last; ++i) expect_nth(store, i);
  }
}

}  // namespace
}  // namespace eng
