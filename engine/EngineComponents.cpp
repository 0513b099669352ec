/*
 * Fills the caller's registry for the whole engine layer by passing it through each subsystem's
 * own registration function in turn, so a subsystem's component types get in through its call here
 * and a new subsystem needs a call added.
 */
#include "engine/EngineComponents.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/graphics/GraphicsComponents.h"
#include "engine/input/InputComponents.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/PlatformComponents.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registerPhysicsComponents(registry);
    registerNavigationComponents(registry);
    registerAnimationComponents(registry);
    registerGraphicsComponents(registry);
    registerUiComponents(registry);
    registerInputComponents(registry);
    registerAudioComponents(registry);
    registerPlatformComponents(registry);
}

} // namespace engine
