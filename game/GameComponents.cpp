#include "game/GameComponents.h"

#include "engine/core/EngineComponents.h"
#include "engine/reflect/ComponentRegistry.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);
    // Each subsystem of the game adds its registration call here as its components arrive.
}

} // namespace game
