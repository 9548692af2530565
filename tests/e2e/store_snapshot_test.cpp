// The crash checks themselves: a store with a damaged value must be caught.
#include "store_snapshot.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A data folder whose store holds one value besides a sound level.
fs::path store_with(const std::string& key, int kind, const std::string& value) {
  // The process id keeps test processes that run side by side apart. Within one process the path
  // is the same on each call, so a new store replaces the one before it.
  fs::path folder = fs::temp_directory_path() / ("tavoro-snapshot-" + std::to_string(::getpid()));
  // ReadsTheLevelCoinsPropsAndGiftBox calls this four times without cleaning up in between. With
  // the old file left in place, CREATE TABLE would fail unnoticed and the second Key_AudioVol row
  // would break the primary key.
  fs::remove_all(folder);
  fs::create_directories(folder);
  sqlite3* db = nullptr;
  sqlite3_open((folder / "settings.db").c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
               "WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  // One statement writes both rows, so a key of "Key_AudioVol" would clash with the fixed row.
  sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?1, ?2, ?3), ('Key_AudioVol', 3, 1.0)", -1,
                     &insert, nullptr);
  sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(insert, 2, kind);
  // The value goes in as text whatever the kind says, and the column has no declared type, so
  // SQLite stores "120" as text and converts nothing.
  sqlite3_bind_text(insert, 3, value.c_str(), -1, SQLITE_TRANSIENT);
  // The one checked call also catches earlier failures: without a table the prepare leaves a null
  // statement, and stepping that does not give SQLITE_DONE.
  EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
  // The statement must go before the connection, since sqlite3_close refuses to close while a
  // statement is open.
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return folder;
}

TEST(StoreSnapshot, FlagsEveryValueThatDoesNotRead) {
  struct Case {
    std::string key;
    int kind;
    std::string value;
    bool damaged;
  };
  // Damage sits at different depths: the outer JSON is cut off, the outer JSON is sound but its
  // data is not ("seven", or a map without its closing brace), or a count is text instead of a
  // number. An empty archive record is sound, while kind 9 is damaged even though its text "1"
  // would read.
  const Case cases[] = {
      {"tavoro_cur_level", 1, R"({"v":5,"data":"7"})", false},
      {"tavoro_cur_level", 1, R"({"v":5,"data":"7)", true},
      {"tavoro_cur_level", 1, R"({"v":5,"data":"seven"})", true},
      {"Key_Gold", 1, "120", false},
      {"Key_Gold", 1, "12x", true},
      {"tavoro_level_mode_prop_num", 1, R"({"v":5,"data":"{\"hint\":4}"})", false},
      {"tavoro_level_mode_prop_num", 1, R"({"v":5,"data":"{\"hint\":4"})", true},
      {"tavoro_level_mode_prop_num", 1, R"({"v":5,"data":"{\"hint\":\"4\"}"})", true},
      {"tavoro_giftboxdata_record", 1, R"({"curStar":12,"configIndex":0,"goalStar":1500})", false},
      {"tavoro_giftboxdata_record", 1, R"({"curStar":12,"confi)", true},
      {"tavoro_game_archive_record", 1, "", false},
      {"G1_Tavorolifes20231019", 9, "1", true},
  };
  for (const Case& c : cases) {
    fs::path folder = store_with(c.key, c.kind, c.value);
    StoreSnapshot store = StoreSnapshot::read(folder);
    EXPECT_EQ(!store.problems().empty(), c.damaged) << c.key << " = " << c.value;
    // A damaged value is reported but still kept, so the count stays at two: the row of the case
    // and Key_AudioVol.
    EXPECT_EQ(store.values().size(), 2u);
    fs::remove_all(folder);
  }
}

TEST(StoreSnapshot, ReadsTheLevelCoinsPropsAndGiftBox) {
  fs::path folder = store_with("tavoro_cur_level", 1, R"({"v":5,"data":"12"})");
  EXPECT_EQ(StoreSnapshot::read(folder).level(), 12);
  folder = store_with("Key_Gold", 1, "-3");
  EXPECT_EQ(StoreSnapshot::read(folder).coins(), -3);
  folder =
      store_with("tavoro_level_mode_prop_num", 1, R"({"v":5,"data":"{\"bomb\":-1,\"hint\":2}"})");
  EXPECT_EQ(StoreSnapshot::read(folder).props(),
            (std::map<std::string, std::int64_t>{{"bomb", -1}, {"hint", 2}}));
  folder = store_with("tavoro_giftboxdata_record", 1,
                      R"({"curStar":40,"configIndex":0,"goalStar":1500})");
  EXPECT_EQ(StoreSnapshot::read(folder).gift_box()->value("curStar", 0), 40);
  fs::remove_all(folder);
}

TEST(StoreSnapshot, AFileThatIsNoStoreIsAProblem) {
  fs::path folder =
      fs::temp_directory_path() / ("tavoro-snapshot-bad-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::FILE* f = std::fopen((folder / "settings.db").c_str(), "wb");
  std::fputs("this is not a database file, only some text that is long enough to be read as one",
             f);
  // Closing flushes the text to disk; before that the reader could find an empty file, which
  // SQLite accepts as an empty database.
  std::fclose(f);
  EXPECT_FALSE(StoreSnapshot::read(folder).problems().empty());
  fs::remove_all(folder);
}

}  // namespace
