/*
 * Converts between Key values and their names through one table indexed by the numeric value of
 * Key, so the table must list its names in the enum's order. keyName reads the table directly;
 * keyFromName walks it with a loose comparison and then tries two aliases. A new key needs its
 * name at the matching position, or the names after it shift.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Tab", "CapsLock", "Space", "Enter", "Backspace",
    "Insert", "Delete", "Home", "End", "PageUp", "PageDown",
    "Up", "Down", "Left", "Right",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "LeftSuper", "RightSuper",
    "Menu",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Apostrophe",
    "Grave", "Comma", "Period", "Slash",
    "PrintScreen", "ScrollLock", "Pause", "NumLock",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7",
    "Keypad8", "Keypad9",
    "KeypadDivide", "KeypadMultiply", "KeypadMinus", "KeypadPlus", "KeypadEnter", "KeypadPeriod",
};
// clang-format on

bool ignored(char c) {
    return c == ' ' || c == '-' || c == '_';
}

// Equal after dropping the ignored characters of `given` and folding case.
bool sameName(std::string_view given, std::string_view name) {
    // j counts the characters of `name` matched so far. Nothing is skipped in `name` itself, so a
    // table entry holding a space, hyphen or underscore could never match.
    std::size_t j = 0;
    for (char c : given) {
        if (ignored(c)) {
            continue;
        }
        // std::tolower is undefined for negative char values, hence the casts.
        if (j == name.size() || std::tolower(static_cast<unsigned char>(c)) !=
                                    std::tolower(static_cast<unsigned char>(name[j]))) {
            return false;
        }
        ++j;
    }
    // Rejects a mere prefix: "Left" ends at j = 4, short of the 9 characters of "LeftShift".
    return j == name.size();
}

} // namespace

std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCount ? kNames[i] : std::string_view("None");
}

std::optional<Key> keyFromName(std::string_view name) {
    // Starts past None, so "none" gives nullopt.
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        if (sameName(name, kNames[i])) {
            return static_cast<Key>(i);
        }
    }
    if (sameName(name, "Esc")) {
        return Key::Escape;
    }
    if (sameName(name, "Return")) {
        return Key::Enter;
    }
    return std::nullopt;
}

} // namespace engine
