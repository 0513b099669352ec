#include "game/menu/MenuComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace game {

void registerMenuComponents(engine::ComponentRegistry&) {}

} // namespace game
