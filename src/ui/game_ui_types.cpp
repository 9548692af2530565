/*
 * Makes the UI components and their bindable fields known to templates by class name, and adds the
 * conversion that lets a bound text be null, which the entries of i18n_params need.
 */
#include "src/ui/game_ui_types.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/registry.h"
#include "src/ui/i18n_label.h"
#include "src/ui/i18n_sprite.h"
#include "src/ui/ipad_scaler.h"
#include "src/ui/tween_action.h"
#include "src/ui/ui_follow.h"

namespace eng {

// A text, or null for none.
bool bind_value(BindContext& ctx, const nlohmann::json& j, std::optional<std::string>& out) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  // Reads into a local first, so a value the string overload rejects leaves out as it was.
  std::string text;
  if (!bind_value(ctx, j, text)) return false;
  out = std::move(text);
  return true;
}

}  // namespace eng

void register_game_ui_types() {
  eng::register_type<G1_Tavoro_i18nLabel>("G1_Tavoro_i18nLabel")
      .field("i8n_string", &G1_Tavoro_i18nLabel::i8n_string)
      .field("i18n_params", &G1_Tavoro_i18nLabel::i18n_params);
  eng::register_type<G1_Tavoro_i18nSprite>("G1_Tavoro_i18nSprite")
      .field("i8n_string", &G1_Tavoro_i18nSprite::i8n_string);
  eng::register_type<G1_Tavoro_TweenAction>("G1_Tavoro_TweenAction")
      .field("actionType", &G1_Tavoro_TweenAction::actionType);
  // Nothing to bind: this component works out its scale from the screen when it starts.
  eng::register_type<G1_Tavoro_IpadScaler>("G1_Tavoro_IpadScaler");
  using Follow = G1_Tavoro_UIFollow;
  eng::register_type<Follow>("G1_Tavoro_UIFollow")
      .field("newParent", &Follow::newParent)
      .field("delay", &Follow::delay)
      .field("autoRun", &Follow::autoRun)
      .field("followFrame", &Follow::followFrame);
}
