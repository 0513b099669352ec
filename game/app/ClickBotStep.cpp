/*
 * Plays one mouse click on a widget over two calls of drive: the first that finds the widget shown
 * moves the pointer and presses, the next releases and ends the step. pressed_ carries the line
 * from one to the other, and stop uses it to release a button when the step is cut short between
 * them.
 */
#include "game/app/ClickBotStep.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/MouseButton.h"
#include "engine/ui/RectTransform.h"
#include "game/app/BotTarget.h"

namespace game {

namespace {

engine::DeviceEvent leftButton(bool down) {
    return engine::DeviceEvent::mouseButton(engine::MouseButton::Left, down);
}

} // namespace

std::string ClickBotStep::check(const nlohmann::json& value) const {
    return value.is_string() ? BotTarget::check(value, {})
                             : "expected the widget's path, got " + value.dump();
}

bool ClickBotStep::drive(const nlohmann::json& value, const std::string& line,
                         std::vector<engine::DeviceEvent>& out) {
    // Tested before the widget is looked up, so the release goes out even if the press has closed
    // the window or removed the widget.
    if (pressed_.erase(line) > 0) {
        out.push_back(leftButton(false));
        return false;
    }
    const std::string path = value.get<std::string>();
    const engine::Node* widget = engine_.scene().find(path);
    const auto* rect = widget ? widget->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        engine_.log().warning(line + ": bot:click " + engine::inQuotes(path) +
                              (widget ? ": not a widget" : ": no such node in the scene") +
                              "; the step ends");
        return false;
    }
    // A hidden widget keeps the step waiting, with no events and no log line.
    if (!widget->activeInHierarchy()) {
        return true;
    }
    const engine::Rect at = rect->screenRect();
    // The move goes before the press, so that the press falls on the widget: x 100 and width 40
    // give 120.
    out.push_back(engine::DeviceEvent::pointerMove({at.x + at.width / 2, at.y + at.height / 2}));
    out.push_back(leftButton(true));
    pressed_[line] = true;
    return true;
}

void ClickBotStep::stop(const std::string& line, std::vector<engine::DeviceEvent>& out) {
    if (pressed_.erase(line) > 0) {
        out.push_back(leftButton(false));
    }
}

} // namespace game
