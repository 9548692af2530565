// DamagedFilesScreen: what the player sees when a file the game cannot run without is
// missing or damaged (a scene, a table a scene reads, a board piece). The scene gives way
// to one plain screen in the player's language ("The game's files are damaged. Please
// reinstall.") with a button that quits, and the run ends in failure: on the desktop the
// process exits with kExitCode however it is closed. The file and the reason go to the
// log. The screen is built in code from the engine's plain pieces (coloured rectangles,
// texts, a button), so that it shows whatever else is damaged: it needs no template,
// picture or text table.
//
//   DamagedFilesScreen::install();                       // every scene that cannot load
//   DamagedFilesScreen::show("G1_Tavoro/prefab/item/linkItem.prefab", "does not load");
//
// Main thread only.
#pragma once

#include <string_view>

class DamagedFilesScreen {
 public:
  static constexpr int kExitCode = 3;
  static constexpr std::string_view kRootName = "damagedFiles";
  // Drawn over every other canvas, and the first to take taps.
  static constexpr int kSortOrder = 1'000'000;

  // Hands every scene that cannot load (by the current scene manager) to show().
  static void install();
  // Logs the file and the reason and, the first time in a run, puts the screen in place of
  // the scene.
  static void show(std::string_view file, std::string_view reason);
};
