#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The main menu, character creation and the starting gear of each level.
void registerMenuComponents(engine::ComponentRegistry& registry);

} // namespace game
