#include "game/ui/UiComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/ui/ScreenToggle.h"
#include "game/ui/ShowMessage.h"
#include "game/ui/UIManager.h"

namespace game {

void registerUiComponents(engine::ComponentRegistry& registry) {
    registry.add<UIManager>("UIManager");
    registry.add<ShowMessage>("ShowMessage");
    registry.add<ScreenToggle>("ScreenToggle");
}

} // namespace game
