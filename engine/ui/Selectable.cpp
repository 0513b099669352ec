/*
 * Looks up the user-interface service on waking; without one, the widget never counts as selected.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Selectable::awake() {
    ui_ = engine().service<UiSystem>();
}

bool Selectable::isSelected() const {
    const UiSystem* system = ui();
    return system && system->selected() == &node();
}

} // namespace engine
