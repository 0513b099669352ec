/*
 * Makes Animator and LegacyAnimation known to a component registry, which must exist before the
 * call and receives both types.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/animation/LegacyAnimation.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerAnimationComponents(ComponentRegistry& registry) {
    registry.add<Animator>();
    registry.add<LegacyAnimation>();
}

} // namespace engine
