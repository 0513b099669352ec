/*
 * Hands user-interface events to the listening components while keeping the handler list stable.
 * During a delivery, additions wait in a second list and removals only set a flag, because growing
 * or erasing the walked vector would invalidate the loop's references. Once the walk is over,
 * flagged handlers it met are erased and the waiting ones join the main list.
 */
#include "engine/input/InputEventHandlers.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/reflect/ComponentType.h"

#include <exception>

namespace engine {

void InputEventHandlers::add(Component& owner, std::function<void(const InputEvent&)> handler) {
    // The list being walked must not move under a delivery.
    (delivering_ ? added_ : handlers_).push_back({Ref<Component>(owner), std::move(handler)});
}

// Flags the owner's handlers in both lists, so one that is added and removed within the same
// delivery is never called.
void InputEventHandlers::remove(const Component& owner) {
    for (auto* list : {&handlers_, &added_}) {
        for (Handler& h : *list) {
            if (h.owner.get() == &owner) {
                h.removed = true;
            }
        }
    }
    if (!delivering_) {
        std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    }
}

void InputEventHandlers::deliver(const std::vector<InputEvent>& events, const InputEvent*& current,
                                 Log& log) {
    // Put back after the walk, so that `current` does not keep pointing into the caller's event
    // list.
    const InputEvent* const outside = current;
    bool anyRemoved = false;
    delivering_ = true;
    for (const InputEvent& event : events) {
        current = &event;
        for (Handler& h : handlers_) {
            Component* owner = h.owner.get();
            if (!owner) {
                h.removed = true;
            }
            if (h.removed) {
                anyRemoved = true;
                continue;
            }
            // Checked anew for each event: a disabled owner misses this event but keeps its
            // handler for later ones.
            if (!owner->isActiveAndEnabled()) {
                continue;
            }
            try {
                h.call(event);
            } catch (const std::exception& e) {
                log.error("onInputEvent of " + owner->type().name() + " on " +
                          owner->node().path() + " failed: " + e.what());
            }
        }
    }
    current = outside;
    delivering_ = false;
    if (anyRemoved) {
        std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    }
    for (Handler& h : added_) {
        if (!h.removed) {
            handlers_.push_back(std::move(h));
        }
    }
    added_.clear();
}

} // namespace engine
