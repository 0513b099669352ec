#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace game {

class UIManager;

// The way to the game canvas's manager for the buttons of a screen kept in a file of its own,
// which cannot name the canvas it will be part of: calls one of the manager's operations by
// name, shows another screen of the canvas, or makes an element the selected one.
class CanvasLink final : public engine::Component {
public:
    void CallManager(std::string operation);
    // Shows the canvas's child of that name.
    void ShowOnCanvas(std::string child);
    void Select(engine::Node& element);

    static void describe(engine::Schema<CanvasLink>& s) {
        s.op("CallManager", &CanvasLink::CallManager)
            .op("ShowOnCanvas", &CanvasLink::ShowOnCanvas)
            .op("Select", &CanvasLink::Select);
    }

private:
    UIManager* manager();
};

} // namespace game
