/*
 * Moves the heart and then hands control back to the caller through su. The steps run in a fixed
 * order: a flight of 0.37 s, land with its sound and particles, a pause of 0.73 s, then su, 1.1 s
 * in all. Without a flight su runs before fly returns.
 */
#include "src/resources/stamina_fly.h"

#include <utility>

#include "engine/motion/particle_emitter.h"
#include "engine/motion/tweens.h"
#include "src/resources/stamina.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/state/global.h"

void G1_Tavoro_StaminaFly::fly(std::function<void()> su) {
  bool flies = G1_Tavoro_Global::module_lifes && !G1_Tavoro_Stamina::isUnlimited && flyItem &&
               formNd && toNd;
  if (!flies) {
    if (su) su();
    return;
  }
  node()->set_active(true);
  flyItem->set_active(true);
  flyItem->set_local_position(MO_Tool::relativeOtherPo(*formNd, *flyItem, {0, 0}));
  if (partic) partic->set_local_position(MO_Tool::relativeOtherPo(*toNd, *partic, {0, 0}));
  // The landing point is worked out once, before the flight; a toNd that moves later does not
  // change it.
  eng::Vec2 landing = MO_Tool::relativeOtherPo(*toNd, *flyItem, {0, 0});
  eng::Ref<G1_Tavoro_StaminaFly> self = this;
  eng::tween::sequence()
      .append(eng::tween::move_local(flyItem.get(), landing, kFlySeconds).ease(eng::Ease::InSine))
      .append_callback([self] {
        if (self) self->land();
      })
      .append_interval(kLandedSeconds)
      .append_callback([su = std::move(su)] {
        if (su) su();
      })
      .target(node());
}

void G1_Tavoro_StaminaFly::land() {
  MO_Tool::playEffect("flyheart");
  if (partic)
    for (eng::ParticleEmitter* emitter :
         partic->get_components_in_children<eng::ParticleEmitter>(true))
      emitter->play();
  if (flyItem) flyItem->set_active(false);
}
