#include "game/ui/UiComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/ui/LoadingProgress.h"
#include "game/ui/ScaleUIdistance.h"
#include "game/ui/ScreenToggle.h"
#include "game/ui/ShowMessage.h"
#include "game/ui/UIManager.h"

namespace game {

void registerUiComponents(engine::ComponentRegistry& registry) {
    registry.add<UIManager>();
    registry.add<ShowMessage>();
    registry.add<ScreenToggle>();
    registry.add<ScaleUIdistance>();
    registry.add<LoadingProgress>();
}

} // namespace game
