#pragma once

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"
#include "engine/reflect/EnumNames.h"

#include <cstdint>

namespace engine {

// What kind of device a user-interface event came from; layout and repaint are Other.
enum class EventKind : std::uint8_t { Keyboard, Mouse, Other };

constexpr auto enumNames(EventKind) {
    return enumNameTable<EventKind>({{"Keyboard", EventKind::Keyboard},
                                     {"Mouse", EventKind::Mouse},
                                     {"Other", EventKind::Other}});
}

// One user-interface event as the engine delivers it to the components that listen. Every frame
// delivers the frame's key and mouse events in the order they happened, then one Layout and one
// Repaint event, so a listener also runs in frames without any device event.
struct InputEvent {
    enum class Type : std::uint8_t {
        None, // outside any delivery
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        ScrollWheel,
        Layout,
        Repaint
    };

    Type type = Type::None;
    Key key = Key::None;                    // KeyDown, KeyUp
    MouseButton button = MouseButton::Left; // MouseDown, MouseUp
    vec2 position{0};                       // the pointer, pixels from the bottom left
    vec2 delta{0};                          // MouseMove: the motion; ScrollWheel: the scroll

    EventKind kind() const {
        switch (type) {
        case Type::KeyDown:
        case Type::KeyUp:
            return EventKind::Keyboard;
        case Type::MouseDown:
        case Type::MouseUp:
        case Type::MouseMove:
        case Type::ScrollWheel:
            return EventKind::Mouse;
        default:
            return EventKind::Other;
        }
    }
    bool isKey() const { return kind() == EventKind::Keyboard; }
    bool isMouse() const { return kind() == EventKind::Mouse; }
};

} // namespace engine
