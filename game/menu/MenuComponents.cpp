#include "game/menu/MenuComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/menu/StartingGear01.h"

namespace game {

void registerMenuComponents(engine::ComponentRegistry& registry) {
    registry.add<StartingGear01>();
}

} // namespace game
