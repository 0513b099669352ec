/*
 * Adds the UI component types to the ComponentRegistry passed in by the caller, one add call per
 * type. It creates no component and keeps no state, so the registry is the one thing it changes.
 * The header only forward-declares ComponentRegistry; the full definition and those of the
 * component types come from the includes here.
 */
#include "game/ui/UiComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/ui/BackButton.h"
#include "game/ui/BlackscreenAnimator.h"
#include "game/ui/CanvasLink.h"
#include "game/ui/ControlRow.h"
#include "game/ui/ControlsMenu.h"
#include "game/ui/CountdownWarning.h"
#include "game/ui/FadeDisabler.h"
#include "game/ui/FadeOutOnStart.h"
#include "game/ui/HealthTextDisable.h"
#include "game/ui/LoadingProgress.h"
#include "game/ui/PauseMenuFunctions.h"
#include "game/ui/ScaleUIdistance.h"
#include "game/ui/ScreenToggle.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/ShowMessage.h"
#include "game/ui/SliderValueToText.h"
#include "game/ui/TutorialUI.h"
#include "game/ui/UICrosshairChanger.h"
#include "game/ui/UIManager.h"
#include "game/ui/WarningFunctions.h"
#include "game/ui/uGUIHandleCanvas.h"

namespace game {

// A new UI component needs its header included above as well as an add line here; the template
// argument is the type itself, not a name in a string.
void registerUiComponents(engine::ComponentRegistry& registry) {
    registry.add<UIManager>();
    registry.add<ShowMessage>();
    registry.add<ScreenToggle>();
    registry.add<ScaleUIdistance>();
    registry.add<UICrosshairChanger>();
    registry.add<BlackscreenAnimator>();
    registry.add<FadeOutOnStart>();
    registry.add<FadeDisabler>();
    registry.add<PauseMenuFunctions>();
    registry.add<WarningFunctions>();
    registry.add<SettingsMenu>();
    registry.add<SliderValueToText>();
    registry.add<BackButton>();
    registry.add<CanvasLink>();
    registry.add<CountdownWarning>();
    registry.add<ControlsMenu>();
    registry.add<ControlRow>();
    registry.add<LoadingProgress>();
    registry.add<HealthTextDisable>();
    registry.add<uGUIHandleCanvas>();
    registry.add<TutorialUI>();
}

} // namespace game
