#pragma once

#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"

#include <functional>
#include <vector>

namespace engine {

class Component;
class Log;

// The components listening to user-interface events, each handler held through a reference to
// its owner so that it goes when the owner is destroyed.
class InputEventHandlers {
public:
    void add(Component& owner, std::function<void(const InputEvent&)> handler);
    void remove(const Component& owner);
    // Calls every handler whose owner is active and enabled for each event in turn, with
    // `current` pointing at the event being delivered. A handler that throws is logged; the
    // others still run. Handlers added meanwhile start with the next delivery.
    void deliver(const std::vector<InputEvent>& events, const InputEvent*& current, Log& log);

private:
    struct Handler {
        Ref<Component> owner;
        std::function<void(const InputEvent&)> call;
        bool removed = false;
    };
    std::vector<Handler> handlers_;
    std::vector<Handler> added_;
    bool delivering_ = false;
};

} // namespace engine
