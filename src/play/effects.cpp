/*
 * Chains opacity tweens into an endless pulse, and starts the particles and the clip of an effect
 * node.
 */
#include "src/play/effects.h"

#include "engine/core/node.h"
#include "engine/motion/animator.h"
#include "engine/motion/particle_emitter.h"
#include "engine/motion/tweens.h"
#include "engine/ui/alpha_group.h"

void fadeThenPulse(eng::AlphaGroup* group, Fade in, Fade first, Fade second) {
  int id = group->instance_id();
  eng::tween::fade(group, in.alpha, in.seconds)
      .id(id)
      .on_complete([group = eng::Ref<eng::AlphaGroup>(group), id, first, second] {
        // The group may be gone when the first fade ends; no pulse is started then.
        if (!group) return;
        auto pulse = eng::tween::sequence();
        pulse.append(eng::tween::fade(group.get(), first.alpha, first.seconds))
            .append(eng::tween::fade(group.get(), second.alpha, second.seconds))
            .loops(-1)
            .id(id);
      });
}

void playEffectNode(eng::Node* effect) {
  for (auto* particles : effect->get_components_in_children<eng::ParticleEmitter>())
    particles->play();
  // An effect without an Animator still gets its particles.
  if (auto* anima = effect->get_component<eng::Animator>()) anima->play("animation", false);
}
