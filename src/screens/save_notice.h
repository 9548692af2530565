// SaveNotice: tells the player when the progress is not being kept. The store's problems
// (eng::Settings::Problem) become toasts in the player's language: a full disk or another
// failed write at most once a minute (every write fails then), a read-only data folder and
// a damaged store restored once, as the store met them at its opening.
//
//   SaveNotice::watch();   // at start-up, once the localised texts are loaded
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/services/settings.h"

class SaveNotice {
 public:
  // Seconds between two toasts of failed writes.
  static constexpr std::int64_t kToastEvery = 60;

  // Listens to the run's store from now on.
  static void watch();
  // The localised text's key of a problem.
  static std::string_view labelOf(eng::Settings::Problem problem);
};
