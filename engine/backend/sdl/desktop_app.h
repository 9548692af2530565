// DesktopApp: the desktop runtime. It boots the engine the way game code expects it
// (resource store, world, mixer, UI system, scene manager, settings store, device, log
// file, random seed, the engine's component types and then the game's), opens the SDL
// window, sound and input (or the null backend when headless), loads the start scene and
// runs frames until the window closes, the game asks to quit or the frame count is reached,
// then logs how evenly the frames came (FramePacing).
// Between frames it waits for input, so that a tap is stepped and drawn at once (the frames
// after it stay on the limiter's schedule). In the background (or minimised) it runs no
// frames and the sound pauses until it returns. The device reports the graphics memory of
// the build setting "device.graphicsMemoryMb" (default Device::kDefaultGraphicsMemoryMb).
// Closing saves nothing extra: every setting is written when it is set; the store is closed
// on the way out.
// Threads: main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/resource_store.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/mixer.h"
#include "engine/backend/sdl/desktop_options.h"
#include "engine/backend/sdl/frame_limiter.h"
#include "engine/backend/sdl/frame_pacing.h"
#include "engine/core/world.h"
#include "engine/runtime/runtime.h"
#include "engine/services/folder_lock.h"

namespace eng {

class NullAudio;
class Renderer;
class SdlAudio;
class SdlInput;
class SdlRenderer;
class SdlWindow;

// What the program brings to the runtime besides the command line.
struct AppSetup {
  std::string assets_dir;                     // used when the options name none
  std::string config_dir;                     // build and run settings (config/*.json); empty: none
  std::vector<std::string> start_scenes;      // without --scene: the first that exists
  std::function<void()> register_game_types;  // after the engine's types
  std::string name = "app";  // the program: its data folder, log file and log lines
  std::string title = "";    // the window's title; empty: the name
};

class DesktopApp {
 public:
  static constexpr float kHeadlessFrame = 1.0f / 60;
  static constexpr float kLongestFrame = 0.1f;  // a stall must not become one huge step
  // The exit code when another copy of the program runs on the same data folder.
  static constexpr int kFolderInUse = 4;

  DesktopApp(DesktopOptions options, AppSetup setup);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Opens the backend and loads the start scene; false (logged) when either fails and
  // nothing is left to show (a scene's failure handler may show a screen of its own).
  bool start();
  // Runs one frame; false once the app should stop.
  bool frame();
  // start(), then frames until the end, then the world hears that the app quits; the
  // process exit code: 1 when it could not start, kFolderInUse at once when another copy
  // holds the data folder, else Device::exit_code().
  int run();

  World& world() { return runtime_.world(); }
  Runtime& runtime() { return runtime_; }
  // The window, or nullptr when headless.
  SdlWindow* window() const { return window_.get(); }
  // The SDL renderer, or nullptr when headless.
  SdlRenderer* sdl_renderer() const;

 private:
  void boot_services();
  bool open_backend();
  bool load_start_scene();
  // Follows the window's pixel size (resizes, high-DPI) in the canvas and the device.
  void sync_screen();
  void request_screenshots(long frame);
  // Drops caches on low memory, makes again what a lost graphics context held; sleeps while
  // the app is in the background or minimised.
  void follow_lifecycle();

  DesktopOptions options_;
  AppSetup setup_;
  Runtime runtime_;
  std::optional<FolderLock> folder_lock_;  // none: another copy holds the folder
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SdlAudio> sdl_audio_;
  std::unique_ptr<NullAudio> null_audio_;
  std::unique_ptr<SdlInput> input_;
  FrameLimiter limiter_{true};
  FramePacing pacing_;  // logged when the run ends
  Vec2 screen_;
  float next_dt_ = kHeadlessFrame;
};

}  // namespace eng
