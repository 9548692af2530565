// Device: what the game may ask of the phone or desktop it runs on: the system language,
// the screen size, the graphics memory, the platform, vibration and the quit request.
//
// A backend fills in what it knows (screen size, graphics memory from the config, a
// vibration handler on Android); everything else has a desktop default.
// Threads: main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class Platform { Desktop, Android };

// Light, medium and heavy haptic pulses, and the phone's standard vibration.
enum class Vibration { Light, Medium, Heavy, Standard };

struct ScreenSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const ScreenSize&) const = default;
};

class Device {
 public:
  // Graphics memory reported until the app sets the configured value.
  static constexpr int kDefaultGraphicsMemoryMb = 4096;
  // Screen size reported until the backend sets the real one (the reference portrait canvas).
  static constexpr ScreenSize kDefaultScreenSize{720, 1280};

  using VibrationHandler = std::function<void(Vibration)>;

  // The run's device (eng::Run).
  static Device& instance();

  // The language name for a locale ("zh_TW.UTF-8" -> "ChineseTraditional") or a language
  // name given as is ("english" -> "English"); "Unknown" for anything else.
  static std::string language_name(std::string_view locale);

  // The system language name: the override, else the first set of LANGUAGE, LC_ALL,
  // LC_MESSAGES and LANG.
  std::string language() const;
  // Makes language() answer this locale or language name (the --lang option).
  void set_language_override(std::string locale);

  // The screen size in pixels.
  ScreenSize screen_size() const { return screen_size_; }
  // Sets the screen size (the backend, when the window opens or changes).
  void set_screen_size(ScreenSize size) { screen_size_ = size; }

  // The graphics memory in MB.
  int graphics_memory_mb() const { return graphics_memory_mb_; }
  // Sets the reported graphics memory (from the config on desktop).
  void set_graphics_memory_mb(int mb) { graphics_memory_mb_ = mb; }

  // The platform the game runs on.
  Platform platform() const { return platform_; }
  // Pretends another platform (tests of platform-dependent code).
  void set_platform(Platform platform) { platform_ = platform; }

  // Gives one haptic pulse or the standard vibration.
  void vibrate(Vibration kind) const;
  // Replaces what vibrate() does; an empty handler restores the default (one log line).
  void set_vibration_handler(VibrationHandler handler);

  // Asks the app to quit after the current frame.
  void request_quit() { quit_requested_ = true; }
  // True once a quit was requested.
  bool quit_requested() const { return quit_requested_; }
  // The code the process exits with when the app ends (0 unless the game set one: a run
  // that could not go on ends in failure however it is closed).
  void set_exit_code(int code) { exit_code_ = code; }
  int exit_code() const { return exit_code_; }

 private:
  std::optional<std::string> language_override_;
  ScreenSize screen_size_ = kDefaultScreenSize;
  int graphics_memory_mb_ = kDefaultGraphicsMemoryMb;
#ifdef __ANDROID__
  Platform platform_ = Platform::Android;
#else
  Platform platform_ = Platform::Desktop;
#endif
  VibrationHandler vibration_handler_;
  bool quit_requested_ = false;
  int exit_code_ = 0;
};

}  // namespace eng
