// G1_Tavoro_Home: the home screen, on the "Canvas" of the scene "G1_Tavoro_Home". It shows
// the player's level, starts a level of the normal mode or the daily challenge through the
// stamina gate, shows the side entries the player's level and the switches allow, opens a
// due feature dialog by itself and shows a simulated count of today's challenge players.
//
// A side entry whose field is not set in the scene is left as the scene has it (hidden):
// an entry appears once its feature's scene wiring is in.
//
// The players' count at hh:mm is the hour's base plus one random step per minute; it is
// kept under "chall_today_people_num" as "h:m@count" so that it stays put within a minute.
//
// Timers are bound to the screen's object. Main thread only. Sections: scene | players'
// count | entries | starting a level | buttons
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/ui/text.h"
#include "src/resources/stamina_fly.h"

class G1_Tavoro_Home : public eng::Component {
 public:
  // One row of the players' count: the hour's base and the range of one minute's step.
  struct ChallNumRow {
    std::int32_t base;
    std::int32_t low;
    std::int32_t high;
  };
  // The local time of day.
  struct ClockTime {
    std::int32_t hour = 0;
    std::int32_t minute = 0;
  };

  static constexpr std::string_view kGameScene = "G1_Tavoro_Game";
  static constexpr std::string_view kPeopleNumKey = "chall_today_people_num";
  static constexpr std::int32_t kDebugTaps = 20;
  static constexpr float kChallNumFirst = 1;
  static constexpr float kChallNumEvery = 60;

  // --- scene ---
  eng::Ref<eng::Text> levelLab;
  eng::Ref<eng::Node> btnTurntable;
  eng::Ref<eng::Node> btnAlbum;
  eng::Ref<eng::Node> btn_xslb;  // time pack
  eng::Ref<eng::Node> btn_fkjx;  // crazy gift
  eng::Ref<eng::Node> btnGetCoin;
  eng::Ref<eng::Node> btnInvitePage;
  eng::Ref<G1_Tavoro_StaminaFly> staminaFly;
  eng::Ref<eng::Node> btnChall;    // the challenge entry; its parent holds the whole group
  eng::Ref<eng::Node> btnChalled;  // the challenge was passed today
  eng::Ref<eng::Node> challDot;
  eng::Ref<eng::Text> challNum;
  std::int32_t showalbumdebug = 0;

  // --- players' count ---
  static const std::array<ChallNumRow, 24> challNumConfig;
  // Today's challenge players as of now, as text.
  std::string getChallNumLab();

  // --- entries ---
  // Shows or hides the side entries and the challenge group for the player's level.
  void updateBtnShow();
  // Opens at most one due feature dialog.
  void showGiftDia();

  // --- starting a level ---
  // Spends a unit of stamina, flies the heart and loads the game scene; without stamina,
  // the stamina dialog.
  void enterGameFun();

  // --- buttons ---
  // Every button of the screen; type is the button's text.
  void btnCall(const std::string& type);

 protected:
  void start() override;

 private:
  static ClockTime now();
  void startChallNumTimer();
  // Opens a feature dialog that may change the entries; they are updated when it closes.
  void openAndRefresh(std::string_view dialog);
  // The gift box with the next gift, whatever the stars (the debug entry).
  void openTestGiftBox();
  void freeCoin();
#if TAVORO_DEBUG_PANEL
  // Counts a tap on the hidden debug control; the 20th switches debug on and opens the
  // SDK's debug panel. Builds without the panel keep the control inert.
  void tapDebug();
#endif

  bool entering_ = false;  // a level start is under way: further starts are ignored
};
