/*
 * Calls the registration of each folder in one fixed order, so that a type is known before those
 * that build on it.
 */
#include "src/screens/game_types.h"

#include "src/features/features_types.h"
#include "src/play/play_types.h"
#include "src/resources/award_types.h"
#include "src/resources/resources_types.h"
#include "src/resources/stamina_types.h"
#include "src/screens/home_types.h"
#include "src/screens/screens_types.h"
#include "src/sdk/platform/compliance_types.h"
#if TAVORO_DEBUG_PANEL
#include "src/sdk/debug/sdk_debug_types.h"
#endif
#include "src/sdk/ui/sdk_ui_types.h"
#include "src/ui/damaged_files_screen.h"
#include "src/ui/dialog_types.h"
#include "src/ui/game_ui_types.h"

void register_game_types() {
  // Installed before the registrations, none of which it waits for.
  DamagedFilesScreen::install();
  // Bottom-up, as the folders depend on each other.
  register_sdk_ui_types();
  register_compliance_types();
#if TAVORO_DEBUG_PANEL
  // Built in only when TAVORO_DEBUG_PANEL is nonzero, like its include above.
  register_sdk_debug_types();
#endif
  register_game_ui_types();
  register_dialog_types();
  register_resources_types();
  register_award_types();
  // Needs the UI and dialog types registered above, so keep it below them.
  register_stamina_types();
  register_features_types();
  register_play_types();
  register_screens_types();
  register_home_types();
}
