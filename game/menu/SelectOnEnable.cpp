/*
 * Fetches the UI system once on awake and consults it at every enable; without that service
 * nothing is selected.
 */
#include "game/menu/SelectOnEnable.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/UiSystem.h"

namespace game {

void SelectOnEnable::awake() {
    ui_ = engine().service<engine::UiSystem>();
}

void SelectOnEnable::onEnable() {
    engine::UiSystem* ui = ui_;
    if (!ui) {
        return;
    }
    const engine::Node* selected = ui->selected();
    // A selected node under a hidden parent counts as gone.
    if (!selected || !selected->activeInHierarchy()) {
        ui->setSelected(&node());
    }
}

} // namespace game
