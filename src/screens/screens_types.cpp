/*
 * Binds the names used by templates to the members of the screen components. The strings are the
 * link between template and code, so renaming one here means renaming it in the templates that use
 * it.
 */
#include "src/screens/screens_types.h"

#include "engine/core/registry.h"

#include "src/screens/celebration.h"
#include "src/screens/coin_fly_demo.h"
#include "src/screens/gameover.h"
#include "src/screens/gameover_chall.h"
#include "src/ui/dia_base.h"

void register_screens_types() {
  // isWin is declared in ResultDialog, so both result pages bind the same inherited member; the
  // other fields belong to the page itself.
  register_dia_type<G1_Tavoro_Gameover>("G1_Tavoro_Gameover")
      .field("isWin", &ResultDialog::isWin)
      .field("starNumLab", &G1_Tavoro_Gameover::starNumLab)
      .field("proLab", &G1_Tavoro_Gameover::proLab)
      .field("titleLab", &G1_Tavoro_Gameover::titleLab)
      .field("bar", &G1_Tavoro_Gameover::bar)
      .field("timeNd", &G1_Tavoro_Gameover::timeNd)
      .field("topMask", &G1_Tavoro_Gameover::topMask)
      .field("btn_xslb", &G1_Tavoro_Gameover::btn_xslb)
      .field("btn_fkjx", &G1_Tavoro_Gameover::btn_fkjx)
      .handler("btnCall", &G1_Tavoro_Gameover::btnCall);
  register_dia_type<G1_Tavoro_GameoverChall>("G1_Tavoro_GameoverChall")
      .field("isWin", &ResultDialog::isWin)
      .field("passLab", &G1_Tavoro_GameoverChall::passLab)
      .handler("btnCall", &G1_Tavoro_GameoverChall::btnCall);
  // Registered through the engine directly, not as a dialog, and with no fields or handlers.
  eng::register_type<CoinFlyDemo>("CoinFlyDemo");
  Celebration::register_type();
}
