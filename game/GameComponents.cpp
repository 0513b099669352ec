#include "game/GameComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& /*registry*/) {
    // Each subsystem adds its registration call here as its components arrive.
}

} // namespace game
