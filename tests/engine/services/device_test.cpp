/*
 * Checks how Device turns locale text into a language name, which environment variable or override
 * it listens to, where vibration goes, and that a new run forgets earlier settings. The language
 * and vibration tests use a Device of their own, while the last test goes through the shared
 * Device::instance() within two eng::Run scopes. Pulses without a handler are written to the log,
 * where LogCapture picks them up for comparison.
 */
#include "engine/services/device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/run.h"
#include "log_capture.h"

namespace eng {
namespace {

TEST(DeviceLanguageTest, LocalesAndNamesMapToLanguageNames) {
  // For Chinese the script outweighs the region: zh-Hans-HK is simplified although zh_HK is
  // traditional, and zh-Hant-CN is the reverse. The last two rows are language names instead of
  // locales, and their case does not matter.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh_Hans", "ChineseSimplified"},
      {"zh-Hans-HK", "ChineseSimplified"},
      {"zh", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"zh_MO", "ChineseTraditional"},
      {"zh_Hant", "ChineseTraditional"},
      {"zh-Hant-CN", "ChineseTraditional"},
      {"en_US.UTF-8", "English"},
      {"en", "English"},
      {"ja_JP.eucJP", "Japanese"},
      {"fr_CA@euro", "French"},
      {"pt-BR", "Portuguese"},
      {"sr_RS@latin", "SerboCroatian"},
      {"C", "Unknown"},
      {"POSIX", "Unknown"},
      {"C.UTF-8", "Unknown"},
      {"", "Unknown"},
      {"xx_YY", "Unknown"},
      {"English", "English"},
      {"chinesetraditional", "ChineseTraditional"},
  };
  for (auto [locale, name] : cases) EXPECT_EQ(Device::language_name(locale), name) << locale;
}

// Sets the locale variables for one test and restores them after.
class DeviceEnvironmentTest : public ::testing::Test {
 protected:
  // In order of precedence, the strongest first.
  static constexpr std::array<const char*, 4> kVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                            "LANG"};
  void SetUp() override {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      // The value is copied before unsetenv, which may make the pointer from getenv invalid.
      if (const char* value = getenv(kVariables[i])) saved_[i] = value;
      unsetenv(kVariables[i]);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        // A variable that was not set before is removed again, or the test's value would leak into
        // later tests of this process.
        unsetenv(kVariables[i]);
      }
    }
  }

  Device device;

 private:
  // Empty means the variable was not set, which differs from being set to an empty string.
  std::array<std::optional<std::string>, 4> saved_;
};

// Sets the variables from the weakest to the strongest, so each new one has to win over those
// already there.
TEST_F(DeviceEnvironmentTest, FirstSetVariableDecidesAndTheOverrideWins) {
  EXPECT_EQ(device.language(), "Unknown");
  setenv("LANG", "en_US.UTF-8", 1);
  EXPECT_EQ(device.language(), "English");
  setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  EXPECT_EQ(device.language(), "Japanese");
  setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_EQ(device.language(), "ChineseSimplified");
  setenv("LANGUAGE", "", 1);  // empty counts as unset
  EXPECT_EQ(device.language(), "ChineseSimplified");
  // Of a list separated by colons, the first locale decides.
  setenv("LANGUAGE", "zh_TW:en_US", 1);
  EXPECT_EQ(device.language(), "ChineseTraditional");

  device.set_language_override("English");
  EXPECT_EQ(device.language(), "English");
  // The override goes through the same mapping, so it may be a locale as well as a name.
  device.set_language_override("zh_HK");
  EXPECT_EQ(device.language(), "ChineseTraditional");
}

TEST(DeviceVibrationTest, DesktopLogsEachPulseUntilAHandlerTakesOver) {
  Device device;
  {
    // The inner scope ends this capture before the next one starts. Its destructor clears the
    // sink, which would otherwise silence the later capture.
    test::LogCapture log;
    for (Vibration kind :
         {Vibration::Light, Vibration::Medium, Vibration::Heavy, Vibration::Standard}) {
      device.vibrate(kind);
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"vibrate: light", "vibrate: medium",
                                                     "vibrate: heavy", "vibrate: standard"}));
  }

  std::vector<Vibration> felt;
  device.set_vibration_handler([&](Vibration kind) { felt.push_back(kind); });
  test::LogCapture log;
  device.vibrate(Vibration::Heavy);
  EXPECT_EQ(felt, std::vector<Vibration>{Vibration::Heavy});
  EXPECT_TRUE(log.lines().empty());

  // Null brings the logging back, and the old handler feels nothing more.
  device.set_vibration_handler(nullptr);
  device.vibrate(Vibration::Light);
  EXPECT_EQ(felt.size(), 1u);
  EXPECT_TRUE(log.contains("vibrate: light"));
}

TEST(DeviceInstanceTest, ANewRunStartsFromEveryDefault) {
  // Lives outside both runs, so a handler left over from the first could still count here.
  int pulses = 0;
  {
    eng::Run run;
    Device& device = Device::instance();
    device.set_language_override("English");
    device.set_screen_size({1080, 2340});
    device.set_graphics_memory_mb(512);
    device.set_platform(Platform::Android);
    device.request_quit();
    device.set_vibration_handler([&](Vibration) { ++pulses; });
  }
  eng::Run run;
  Device& device = Device::instance();
  // The language depends on the environment of the machine, so it is compared with an untouched
  // Device and not with a fixed name.
  Device fresh;
  EXPECT_EQ(device.language(), fresh.language());
  EXPECT_EQ(device.screen_size(), Device::kDefaultScreenSize);
  EXPECT_EQ(device.graphics_memory_mb(), Device::kDefaultGraphicsMemoryMb);
  EXPECT_EQ(device.platform(), Platform::Desktop);
  EXPECT_FALSE(device.quit_requested());
  test::LogCapture log;
  device.vibrate(Vibration::Light);
  EXPECT_EQ(pulses, 0);
}

}  // namespace
}  // namespace eng
