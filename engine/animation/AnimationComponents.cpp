#include "engine/animation/AnimationComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerAnimationComponents(ComponentRegistry& /*registry*/) {}

} // namespace engine
