// G1_Tavoro_Setting ("setting"): one dialog with two faces. On the home screen it is the
// settings panel: music, sound and vibration switches and the data repair. In a level it
// is the pause menu: the same switches plus continue, restart, album, prop list and home,
// and the level clock stands still while it is open.
//
// The switches are stored at once on each tap ("Key_BgMusic", "Key_Sound", "Key_Vibrate",
// "Key_Vibrate_Force", no prefix) and take effect through the audio manager's events. The
// repair reads the cloud copy of the player's data at most once per five minutes (the
// engine-store int "force_get_clouddata_last_time").
//
// Template fields: musicSwitch, effectSwitch (on-look, off-look), panel, btns (the third
// is the album button), vibSf (one picture per vibration level), vibImg, btnRepair,
// btnRepairTime. The opener sets restartFun. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/ui/dia_base.h"

class G1_Tavoro_Setting : public G1_Tavoro_DiaBase {
 public:
  static constexpr std::string_view kRepairKey = "force_get_clouddata_last_time";
  static constexpr std::int64_t kRepairCoolDown = 300;  // seconds between two repairs
  static constexpr float kPanelHeightNoAlbum = 720;
  static constexpr float kPanelHeightHome = 450;
  static constexpr float kPauseSpotDelay = 0.3f;
  static constexpr float kHomeDelay = 0.1f;  // the button sound starts before the scene goes
  static constexpr std::int32_t kVibLevels = 4;

  std::vector<eng::Ref<eng::Node>> musicSwitch;
  std::vector<eng::Ref<eng::Node>> effectSwitch;
  eng::Ref<eng::Node> panel;
  std::vector<eng::Ref<eng::Node>> btns;
  std::vector<eng::Sprite> vibSf;
  eng::Ref<eng::Image> vibImg;
  std::function<void()> restartFun;
  eng::Ref<eng::Text> btnRepair;
  eng::Ref<eng::Text> btnRepairTime;

  // 0 music, 1 sound, 2 vibration (steps 1 -> 2 -> 3 -> 0 -> 1).
  void switchClick(std::int32_t index);
  // The template's form: the index as text.
  void switchClick(const std::string& index);
  void continueGame();
  void restartGame();
  void albumClick();
  void showPropListDia();
  void homeClick();
  void repairData();
  // Runs the level clock again and closes the dialog.
  void close();
  // Shows the stored switches.
  void updateSwitch();
  // Shows the repair button, or the cool-down left.
  void updateRepair();

 protected:
  void start() override;
  void on_destroy() override;

 private:
  // Seconds until the next repair is allowed; 0 or less when it is.
  static std::int64_t repairWait();
  // The moment of the last repair (stored as decimal text; an older int reads too).
  static std::int64_t lastRepair();
  void setupInLevel();
  void setupAtHome();
  void goHome();
};
