#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/animation/LegacyAnimation.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerAnimationComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator");
    registry.add<LegacyAnimation>("LegacyAnimation");
}

} // namespace engine
