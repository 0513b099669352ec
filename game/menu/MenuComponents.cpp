/*
 * Enters the menu's component types into the registry it is given, one call for each type. The
 * class headers are included here because the registration and the schema it relies on need
 * complete types, not forward declarations.
 */
#include "game/menu/MenuComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/menu/CancelButton.h"
#include "game/menu/CharacterCreator.h"
#include "game/menu/LogoAnimSwitch.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuButtonPlay.h"
#include "game/menu/MenuScreens.h"
#include "game/menu/OpenScene.h"
#include "game/menu/SelectOnEnable.h"
#include "game/menu/StartingGear01.h"

namespace game {

void registerMenuComponents(engine::ComponentRegistry& registry) {
    registry.add<MainMenu>();
    registry.add<LogoAnimSwitch>();
    registry.add<MenuButtonPlay>();
    registry.add<OpenScene>();
    registry.add<CharacterCreator>();
    registry.add<MenuScreens>();
    registry.add<SelectOnEnable>();
    registry.add<CancelButton>();
    registry.add<StartingGear01>();
}

} // namespace game
