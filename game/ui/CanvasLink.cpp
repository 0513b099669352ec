/*
 * Forwards the calls of a screen's buttons to the canvas, looking the level up anew each time and
 * so holding no reference to it. CallManager and Select do nothing without a manager, while
 * ShowOnCanvas logs a warning.
 */
#include "game/ui/CanvasLink.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/Level.h"
#include "game/ui/UIManager.h"

namespace game {

UIManager* CanvasLink::manager() {
    Level* level = Level::of(*this);
    return level ? level->uiManager() : nullptr;
}

void CanvasLink::CallManager(std::string operation) {
    if (UIManager* ui = manager()) {
        ui->call(operation);
    }
}

void CanvasLink::ShowOnCanvas(std::string child) {
    Level* level = Level::of(*this);
    engine::Node* canvas = level ? level->canvas() : nullptr;
    // A missing level, canvas or child ends as null here, so one warning covers all three.
    if (engine::Node* shown = canvas ? canvas->findChild(child) : nullptr) {
        shown->setActive(true);
    } else {
        log().warning(node().path() + " shows " + child + ", which the game canvas lacks");
    }
}

void CanvasLink::Select(engine::Node& element) {
    if (UIManager* ui = manager()) {
        ui->SetActiveUIElement(element);
    }
}

} // namespace game
