/*
 * Translates SDL's numbers for keys, controller buttons, axes and mouse buttons into the game's
 * own, keeping no state between calls. A code without a counterpart comes back as nullopt, so a
 * caller must test the result before using it. Keys in unbroken runs are converted by arithmetic
 * and the rest are looked up in a table. An axis takes two steps: controllerAxis names it, then
 * axisValue uses that name to scale the raw reading and set its direction.
 */
#include "engine/render/SdlMapping.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {

std::optional<Key> SdlMapping::key(int scancode) {
    // The letters are consecutive scancodes, so the offset from A carries over: SDL_SCANCODE_C is
    // two past A and gives Key::A + 2. Key must keep A to Z consecutive too; an enumerator
    // inserted among them would shift the letters after it.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + scancode - SDL_SCANCODE_A);
    }
    // SDL counts the digits from 1 up to 0, the way the keyboard's row runs.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + scancode - SDL_SCANCODE_1);
    }
    // F13 and above lie outside this run and are not in the table below, so they give nullopt.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + scancode - SDL_SCANCODE_F1);
    }
    // The keypad also counts from 1 to 9 with 0 after them, so KP_0 is left to the table.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + scancode - SDL_SCANCODE_KP_1);
    }
    // These are paired one by one, so their order in Key does not matter. APPLICATION and MENU
    // both give Menu, and both backslash codes give Backslash, so the game cannot tell which of
    // the two was pressed.
    static constexpr std::pair<int, Key> kOthers[] = {
        {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_CAPSLOCK, Key::CapsLock},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_INSERT, Key::Insert},
        {SDL_SCANCODE_DELETE, Key::Delete},
        {SDL_SCANCODE_HOME, Key::Home},
        {SDL_SCANCODE_END, Key::End},
        {SDL_SCANCODE_PAGEUP, Key::PageUp},
        {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_LCTRL, Key::LeftControl},
        {SDL_SCANCODE_RCTRL, Key::RightControl},
        {SDL_SCANCODE_LALT, Key::LeftAlt},
        {SDL_SCANCODE_RALT, Key::RightAlt},
        {SDL_SCANCODE_LGUI, Key::LeftSuper},
        {SDL_SCANCODE_RGUI, Key::RightSuper},
        {SDL_SCANCODE_APPLICATION, Key::Menu},
        {SDL_SCANCODE_MENU, Key::Menu},
        {SDL_SCANCODE_MINUS, Key::Minus},
        {SDL_SCANCODE_EQUALS, Key::Equals},
        {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
        {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
        {SDL_SCANCODE_BACKSLASH, Key::Backslash},
        {SDL_SCANCODE_NONUSBACKSLASH, Key::Backslash},
        {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
        {SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
        {SDL_SCANCODE_GRAVE, Key::Grave},
        {SDL_SCANCODE_COMMA, Key::Comma},
        {SDL_SCANCODE_PERIOD, Key::Period},
        {SDL_SCANCODE_SLASH, Key::Slash},
        {SDL_SCANCODE_PRINTSCREEN, Key::PrintScreen},
        {SDL_SCANCODE_SCROLLLOCK, Key::ScrollLock},
        {SDL_SCANCODE_PAUSE, Key::Pause},
        {SDL_SCANCODE_NUMLOCKCLEAR, Key::NumLock},
        {SDL_SCANCODE_KP_0, Key::Keypad0},
        {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide},
        {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply},
        {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
        {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},
        {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
        {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod},
    };
    for (const auto& [code, key] : kOthers) {
        if (code == scancode) {
            return key;
        }
    }
    return std::nullopt;
}

// SDL numbers its buttons in another order, so a cast would not do: its left shoulder is 9 and
// becomes 4 here, while its Back is 4 and becomes 6.
std::optional<int> SdlMapping::controllerButton(int sdlButton) {
    // The game's numbering: 0 A, 1 B, 2 X, 3 Y, 4 LB, 5 RB, 6 Back, 7 Start, 8 LS, 9 RS,
    // 10 Guide, 11..14 the pad's directions, 15..19 the extra buttons.
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
        return 0;
    case SDL_CONTROLLER_BUTTON_B:
        return 1;
    case SDL_CONTROLLER_BUTTON_X:
        return 2;
    case SDL_CONTROLLER_BUTTON_Y:
        return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return 5;
    case SDL_CONTROLLER_BUTTON_BACK:
        return 6;
    case SDL_CONTROLLER_BUTTON_START:
        return 7;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return 8;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return 9;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return 10;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return 11;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return 12;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return 13;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return 14;
    case SDL_CONTROLLER_BUTTON_MISC1:
        return 15;
    case SDL_CONTROLLER_BUTTON_PADDLE1:
        return 16;
    case SDL_CONTROLLER_BUTTON_PADDLE2:
        return 17;
    case SDL_CONTROLLER_BUTTON_PADDLE3:
        return 18;
    case SDL_CONTROLLER_BUTTON_PADDLE4:
        return 19;
    default:
        return std::nullopt;
    }
}

// Gives the axis alone; the reading still has to go through axisValue, which needs this result to
// know a stick from a trigger.
std::optional<ControllerAxis> SdlMapping::controllerAxis(int sdlAxis) {
    switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return ControllerAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return ControllerAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return ControllerAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return ControllerAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return ControllerAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return ControllerAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

float SdlMapping::axisValue(ControllerAxis axis, int raw) {
    // The raw range reaches one step further below zero than above it: -32768 / 32767 is slightly
    // under -1, and the clamp brings it back. A raw 16384 gives about 0.5.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
    case ControllerAxis::LeftY:
    case ControllerAxis::RightY:
        // SDL's sticks read positive downwards; the game's read positive up.
        return -v;
    case ControllerAxis::LeftTrigger:
    case ControllerAxis::RightTrigger:
        return std::max(v, 0.0f);
    default:
        return v;
    }
}

// SDL counts the middle button as 2 and the right as 3, so buttons are matched by name and not by
// number.
std::optional<MouseButton> SdlMapping::mouseButton(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    case SDL_BUTTON_X1:
        return MouseButton::Back;
    case SDL_BUTTON_X2:
        return MouseButton::Forward;
    default:
        return std::nullopt;
    }
}

} // namespace engine
