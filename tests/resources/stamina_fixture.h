// The dialog harness with stamina on, a clock the test sets, the resource types registered,
// a ticking timer service and the stamina sounds in the audio table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/services/clock.h"
#include "src/resources/stamina.h"
#include "src/resources/stamina_types.h"
#include "src/sdk/audio/audio_mgr.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"
#include "tests/ui/dialog_fixture.h"

namespace stamina_test {

inline constexpr std::int32_t kMinute = 60;

class StaminaTest : public dialog_test::DialogTest {
 protected:
  static constexpr std::int32_t kNow = 1'700'000'000;

  StaminaTest() {
    eng::clock::set_source([this] { return now; });
    G1_Tavoro_Global::module_lifes = true;
    register_stamina_types();
    h.world().create_root("timers")->add_component<CorvaneSDKTimer>();
    CorvaneSDK_AudioMgr::AudioTable table = CorvaneSDK_AudioMgr::GetInstance().audioInfo;
    for (const char* name : {"flyheart", "exit"})
      table.emplace_back(name, CorvaneSDK_musInfo(false, false));
    useSounds(std::move(table));
  }
  // The clock reads this fixture's time: it must not outlive it.
  ~StaminaTest() override { eng::clock::set_source({}); }

  // Stores a record of units whose last recovery was minutesAgo minutes before now.
  void store_record(std::int32_t units, std::int32_t minutesAgo, std::int64_t unlimiteTime = 0) {
    staminaData data;
    data.unlimiteTime = unlimiteTime;
    data.val = units;
    data.lastRecorverTime = now - minutesAgo * kMinute;
    storage().SetObject(G1_Tavoro_Stamina::kRecordKey, data);
  }
  std::string stored_text() { return h.settings().get_string("G1_Tavorostamina_record", "<none>"); }
  nlohmann::ordered_json stored_record() {
    return nlohmann::ordered_json::parse(stored_text(), nullptr, false);
  }
  void set_invites(std::int32_t counted, std::int32_t awarded) {
    storage().SetInt(G1_Tavoro_Stamina::kInviteNumKey, counted);
    storage().SetInt(G1_Tavoro_Stamina::kInviteAwardKey, awarded);
  }

  std::int64_t now = kNow;
};

}  // namespace stamina_test
