// Every key the game keeps, read the way its form says on a fresh store: the answer is
// the default, and the store then holds the default in that form under the right key
// (or nothing, for keys whose default is not written).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/sdk/store/coin_data.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"
#include "tests/state/state_fixture.h"

namespace {

using state_test::StateTest;

enum class Form {
  Wrapped,       // a number wrapped in the settings store directly
  WrappedStock,  // the prop stock, wrapped
  Coin,          // the coin balance, a decimal text written by the SDK coin record
  Bool,
  Int,
  Float,
  String,     // plain texts, dates and JSON records whose default is the empty text
  Record,     // a JSON record read only when present: no default is written
  EngineInt,  // an int in the settings store directly, read without writing
};

struct StoredKey {
  std::string key;
  bool prefixed;
  Form form;
  std::string defaultText;  // what the read answers, as text
};

const std::vector<StoredKey> kStoredKeys = {
    {"tavoro_cur_level", false, Form::Wrapped, "1"},
    {"tavoro_level_mode_prop_num", false, Form::WrappedStock, "5"},
    {"Key_Gold", false, Form::Coin, "0"},
    {"Key_BgMusic", false, Form::Bool, "1"},
    {"Key_Sound", false, Form::Bool, "1"},
    {"Key_Vibrate", false, Form::Bool, "1"},
    {"Key_Vibrate_Force", false, Form::Int, "1"},
    {"Key_AudioVol", false, Form::Float, "1"},
    {"stamina_record", true, Form::Record, ""},
    {"lifes_invite_num", true, Form::Int, "0"},
    {"lifes_invite_num_award_record", true, Form::Int, "0"},
    {"new_player_add_lifes", true, Form::Int, "0"},
    {"new_player_add_lifes_isShow", true, Form::Int, "0"},
    {"tavoro_change_sp_20230612", true, Form::Int, "0"},
    {"lifes20231019", true, Form::Int, "0"},
    {"tavoro_game_archive_record", false, Form::String, ""},
    {"chall_mode_unlock_level", true, Form::Int, "60"},
    {"chall_click_dot", true, Form::String, ""},
    {"chall_pass_date", true, Form::String, ""},
    {"chall_pass_times", true, Form::Int, "0"},
    {"chall_today_people_num", true, Form::String, ""},
    {"clearAd_over_time", true, Form::Int, "0"},
    {"isRemovedAD", false, Form::Bool, "0"},
    {"tavoro_giftboxdata_record", false, Form::String, ""},
    {"tavoro_luckyboxdata_record", false, Form::Int, "-1"},
    {"tavoro_giftVault_record", false, Form::String, ""},
    {"tavoro_gifttimepack_record", false, Form::String, ""},
    {"gift_crazy_record", true, Form::String, ""},
    {"gift_crazy_end_time", true, Form::String, "0"},
    {"gift_dia_show_crazy", true, Form::Int, "0"},
    {"gift_dia_show_xslb", true, Form::Int, "0"},
    {"album_unlock_list", true, Form::String, ""},
    {"album_use_times", true, Form::String, ""},
    {"album_first_get", true, Form::Int, "0"},
    {"tavoro_sign_record", false, Form::String, ""},
    {"tavoro_truentable_free_day", false, Form::String, ""},
    {"invite_task_geted_1", true, Form::Int, "0"},
    {"force_get_clouddata_last_time", false, Form::EngineInt, "0"},
};

class StoredKeysTest : public StateTest {
 protected:
  CorvaneSDK_StorageMgr& storage = CorvaneSDK_StorageMgr::GetInstance();

  // Reads the key as its form says; the answer as text.
  std::string read(const StoredKey& k) {
    switch (k.form) {
      case Form::Wrapped:
        return std::to_string(G1_Tavoro_Global::addNumByKey(0, k.key, 1));
      case Form::WrappedStock: {
        std::string counts;
        for (const std::string& prop : G1_Tavoro_Global::propKey)
          counts += std::to_string(G1_Tavoro_Global::getPropNumByKey(prop));
        return counts == "5555" ? "5" : counts;
      }
      case Form::Coin:
        CorvaneSDK_CoinData::OnInit();
        return stored_text_of(CorvaneSDK_CoinData::coin());
      case Form::Bool:
        return storage.GetBool(k.key, k.defaultText == "1", k.prefixed) ? "1" : "0";
      case Form::Int:
        return std::to_string(storage.GetInt(k.key, std::stoi(k.defaultText), k.prefixed));
      case Form::Float:
        return stored_text_of(storage.GetFloat(k.key, std::stof(k.defaultText), k.prefixed));
      case Form::String:
        return storage.GetString(k.key, k.defaultText, k.prefixed);
      case Form::Record:
        return storage.JudgeHasKey(k.key, k.prefixed) ? "<present>" : "";
      case Form::EngineInt:
        return std::to_string(store().get_int(k.key, 0));
    }
    return "<unknown form>";
  }
  static std::string stored_text_of(float value) { return std::to_string(static_cast<int>(value)); }

  // What the store holds under the full key afterwards, as text ("<none>" when nothing).
  std::string stored(const StoredKey& k) {
    std::string full = (k.prefixed ? "G1_Tavoro" : "") + k.key;
    if (!store().has_key(full)) return "<none>";
    switch (k.form) {
      case Form::Wrapped:
      case Form::WrappedStock:
      case Form::Coin:
      case Form::Bool:
      case Form::String:
      case Form::Record:
        return store().get_string(full, "<not a string>");
      case Form::Int:
      case Form::EngineInt:
        return std::to_string(store().get_int(full, -999));
      case Form::Float:
        return stored_text_of(store().get_float(full, -999));
    }
    return "<unknown form>";
  }
  // What a fresh store holds after the read.
  static std::string expected_stored(const StoredKey& k) {
    switch (k.form) {
      case Form::Wrapped:
        return R"({"v":5,"data":")" + k.defaultText + R"("})";
      case Form::WrappedStock:
      case Form::Record:
      case Form::EngineInt:
        return "<none>";
      default:
        return k.defaultText;
    }
  }
};

TEST_F(StoredKeysTest, EveryKeyReadsItsDefaultInItsFormOnAFreshStore) {
  for (const StoredKey& k : kStoredKeys) {
    SCOPED_TRACE(k.key);
    EXPECT_EQ(read(k), k.defaultText);
    EXPECT_EQ(stored(k), expected_stored(k));
    // The other form of the key was not written.
    std::string other = (k.prefixed ? "" : "G1_Tavoro") + k.key;
    EXPECT_FALSE(store().has_key(other)) << other;
  }
  EXPECT_TRUE(h.logged(eng::log::Level::Warning).empty());
}

}  // namespace
