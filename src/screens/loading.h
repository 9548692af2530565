// G1_Tavoro_Loading: the component of the first scene, on its "Canvas". When it starts it
// measures the screen into the board size and UI scale of the global state, applies the
// build's settings and module switches, starts the localisation, the global state, the
// audio table and the SDK, runs the one-time data migrations, and loads the next scene
// behind its progress bar: the home screen, or the game scene for a player still on
// level 1. The loaded scene is held back until the bar is full.
//
// Build settings read here (config/*.json, all optional):
//   loading.editionLogos  [["<app id part>", "<logo>"], ...]: Chinese edition logos, the
//                         first row whose id part is in the SDK's app id wins
//   loading.channelLogo   the logo of the channels "g233" and "mintegral"
//
// Main thread only. Sections: scene | layout | render resolution | start-up
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/services/device.h"
#include "engine/ui/image.h"
#include "src/sdk/assets/scenes_mgr.h"
#include "src/sdk/audio/audio_mgr.h"

class G1_Tavoro_Loading : public eng::Component {
 public:
  using LoadHandle = CorvaneSDK_ScenesMgr::LoadHandle;

  static constexpr std::string_view kHomeScene = "G1_Tavoro_Home";
  static constexpr std::string_view kGameScene = "G1_Tavoro_Game";
  static constexpr std::int64_t kNewPlayerUnlimitSeconds = 86400;

  // --- scene ---
  eng::Ref<eng::Image> bar;  // the progress bar (filled)
  bool isPreLoadSceneOver = false;
  std::string jumpScene{kHomeScene};
  bool entered = false;  // the bar's own creeping has stopped

  // --- layout ---
  struct StageLayout {
    float UIScale = 1;
    float linkScale = 0.8f;
    std::int32_t stageN = 8;   // tile columns
    std::int32_t stageM = 12;  // tile rows
  };
  // The board size and scales that fit a canvas of w x h units above a banner of bannerH.
  static StageLayout stageLayout(float w, float h, std::int32_t bannerH);
  // Measures the scene's "Canvas" into the global screen rectangle and stage layout.
  static void measureScreen();

  // --- render resolution ---
  struct RenderResolution {
    eng::ScreenSize size;
    std::int32_t masterTextureLimit = 0;  // mip levels skipped when textures load
  };
  // The resolution for the graphics memory of a device with this screen after both
  // start-up passes; none when the memory needs no lower resolution.
  static std::optional<RenderResolution> renderResolution(std::int32_t graphicsMemoryMb,
                                                          eng::ScreenSize screen);
  // What start-up chose for this device; the UI is drawn at its size.
  std::optional<RenderResolution> chosenResolution;

  // --- start-up ---
  // The clip table of the game: the looping music "BGM" and the sound effects.
  static CorvaneSDK_AudioMgr::AudioTable soundInfo();
  // Starts the SDK with the clip table and plays the music.
  void AudioInit();
  // Picks the next scene and starts loading it, held back.
  void init();
  // Once the next scene is loaded: reads the cloud data, fills the bar, brings the run's
  // state up to date and lets the scene in.
  void JumpScene(LoadHandle ao);

 protected:
  void start() override;
  void update(float dt) override;

 private:
  // Logs the resolution and has the UI drawn at its size.
  void applyResolution(const RenderResolution& chosen);
  void applyBuildFlavour();
  // Keeps the layout measured for the screen in every later scene, as it changes size.
  static void followScreen();
  void showLogo();
  static void migrateStoredData();
  // After the bar is full: stamina, the album switch, the ad-free period, the challenge.
  void enterScene(const LoadHandle& ao);
  static void applyAdFreePeriod();
};
