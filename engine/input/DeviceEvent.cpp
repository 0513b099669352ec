/*
 * Translates between a timeline's control and value and a DeviceEvent, in both directions.
 * fromTimeline first matches the pointer, mouse movement and on-screen controls by their text,
 * then leaves keys, buttons and controller axes to InputSource. The helpers check the JSON value
 * and word the fault. control and valueText write the form that fromTimeline accepts, so a new
 * event type has to be added on both sides.
 */
#include "engine/input/DeviceEvent.h"

#include "engine/content/ContentError.h"
#include "engine/input/Controller.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"
#include "engine/reflect/ContentJson.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

using T = DeviceEvent::Type;

// Accepts true and false besides 1 and 0. Numbers are compared as doubles, so 1.0 is a press too,
// while 0.5 is a fault; down is left alone on a fault.
bool pressValue(const Json& v, bool& down, std::string& fault) {
    if (v.is_boolean()) {
        down = v.get<bool>();
        return true;
    }
    if (v.is_number() && (v.get<double>() == 0 || v.get<double>() == 1)) {
        down = v.get<double>() == 1;
        return true;
    }
    // A wrong number is quoted as written, but any other value is named only by its kind, which
    // keeps a large object out of the message.
    fault = "expected 1 (pressed) or 0 (released), got " +
            (v.is_number() ? v.dump() : detail::jsonKind(v));
    return false;
}

// Reads exactly two numbers, each within limit on either side of zero. The check is made on the
// doubles, before they are narrowed to float, and out is written only when both pass.
bool pairValue(const Json& v, vec2& out, float limit, std::string& fault) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        fault = "expected [x, y], got " + (v.is_array() ? v.dump() : detail::jsonKind(v));
        return false;
    }
    const double x = v[0].get<double>();
    const double y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > limit || std::fabs(y) > limit) {
        // The joystick passes a limit of 1 and gets the plain -1..1 wording; pixel controls get
        // their large limit after a plus-minus sign.
        fault = v.dump() + " is out of range: expected numbers within " +
                (limit < 2 ? std::string("-1..1") : "±" + Json(limit).dump());
        return false;
    }
    out = vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// to_chars without a precision writes the shortest text that reads back as the same float,
// whatever the locale: 0.1f becomes 0.1.
std::string floatText(float f) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, f);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Pixel positions and motions of any real screen fit well inside this.
constexpr float kPixelLimit = 1e7f;

} // namespace

std::optional<DeviceEvent> DeviceEvent::fromTimeline(std::string_view control, const Json& value,
                                                     std::string& fault, bool& valueFault) {
    DeviceEvent e;
    valueFault = false;
    // Ends the branches whose control is already recognised, so that a failure here is blamed on
    // the value. It returns a copy of e as filled in by then, which is why the value has to be
    // read in the argument.
    const auto onValue = [&](bool ok) -> std::optional<DeviceEvent> {
        if (!ok) {
            valueFault = true;
            return std::nullopt;
        }
        return e;
    };
    // Takes the name after the prefix: "button:Fire" gives Fire. An empty name is a fault of the
    // control, so valueFault stays false and the callers return without going through onValue.
    const auto named = [&](std::string_view prefix, Type kind) {
        e.type = kind;
        e.name = std::string(control.substr(prefix.size()));
        if (e.name.empty()) {
            fault = "an on-screen control needs a name after " + inQuotes(prefix);
            return false;
        }
        return true;
    };

    if (control == "pointer") {
        e.type = T::PointerMove;
        return onValue(pairValue(value, e.value, kPixelLimit, fault));
    }
    if (control == "mouse:motion") {
        e.type = T::MouseMotion;
        return onValue(pairValue(value, e.value, kPixelLimit, fault));
    }
    if (control == "mouse:scroll") {
        e.type = T::Scroll;
        if (value.is_number() && std::isfinite(value.get<double>()) &&
            std::fabs(value.get<double>()) <= kPixelLimit) {
            // A lone number is a vertical scroll: 2 becomes (0, 2). A number out of range falls
            // through to pairValue, which words the fault.
            e.value = vec2(0, value.get<float>());
            return e;
        }
        return onValue(pairValue(value, e.value, kPixelLimit, fault));
    }
    if (control.starts_with("button:")) {
        if (!named("button:", T::TouchButton)) {
            return std::nullopt;
        }
        return onValue(pressValue(value, e.down, fault));
    }
    if (control.starts_with("joystick:")) {
        if (!named("joystick:", T::TouchJoystick)) {
            return std::nullopt;
        }
        // Null lets go of the joystick and leaves the value at zero. Any other value means a
        // finger holds it, even at [0, 0], and must be a valid pair.
        e.down = !value.is_null();
        return onValue(value.is_null() || pairValue(value, e.value, 1, fault));
    }
    if (control.starts_with("touchpad:")) {
        if (!named("touchpad:", T::TouchpadDrag)) {
            return std::nullopt;
        }
        return onValue(pairValue(value, e.value, kPixelLimit, fault));
    }

    std::string sourceFault;
    const std::optional<InputSource> source = InputSource::parse(control, sourceFault);
    // A relative source is refused here because mouse movement and scroll have their own pair
    // forms above.
    if (!source || source->isRelative()) {
        fault = "unknown control " + inQuotes(control) +
                "; expected key:NAME, mouse:BUTTON, mouse:motion, mouse:scroll, pointer, "
                "pad:BUTTON, pad:AXIS, button:NAME, joystick:NAME or touchpad:NAME";
        // When the prefix was right but the rest was not, the parser's own fault says more than
        // the list of all forms.
        if (!source && !sourceFault.empty() &&
            (control.starts_with("key:") || control.starts_with("pad:") ||
             control.starts_with("mouse:"))) {
            fault = sourceFault;
        }
        return std::nullopt;
    }
    // InputSource and DeviceEvent number keys, buttons and axes alike, so the index carries over
    // unchanged.
    e.index = source->index;
    switch (source->device) {
    case InputSource::Device::Key:
        e.type = T::Key;
        return onValue(pressValue(value, e.down, fault));
    case InputSource::Device::MouseButton:
        e.type = T::MouseButton;
        return onValue(pressValue(value, e.down, fault));
    case InputSource::Device::ControllerButton:
        e.type = T::ControllerButton;
        return onValue(pressValue(value, e.down, fault));
    default:
        break;
    }
    // Keys and buttons have returned by now, so the rest is handled as a controller axis, whose
    // value travels in x with y at zero.
    e.type = T::ControllerAxis;
    const bool trigger = source->index == static_cast<std::uint8_t>(ControllerAxis::LeftTrigger) ||
                         source->index == static_cast<std::uint8_t>(ControllerAxis::RightTrigger);
    // Triggers rest at 0 and have no negative side: -0.5 is fine for leftX but a fault for
    // leftTrigger.
    const double low = trigger ? 0 : -1;
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < low ||
        value.get<double>() > 1) {
        fault = "expected a number within " + std::string(trigger ? "0..1" : "-1..1") + ", got " +
                (value.is_number() ? value.dump() : detail::jsonKind(value));
        valueFault = true;
        return std::nullopt;
    }
    e.value = vec2(value.get<float>(), 0);
    return e;
}

// Device controls take their name from InputSource, the same type that parses them in
// fromTimeline; on-screen ones get back the prefix that was cut off there.
std::string DeviceEvent::control() const {
    switch (type) {
    case T::Key:
        return InputSource{InputSource::Device::Key, index}.name();
    case T::MouseButton:
        return InputSource{InputSource::Device::MouseButton, index}.name();
    case T::ControllerButton:
        return InputSource{InputSource::Device::ControllerButton, index}.name();
    case T::ControllerAxis:
        return InputSource{InputSource::Device::ControllerAxis, index}.name();
    case T::PointerMove:
        return "pointer";
    case T::MouseMotion:
        return "mouse:motion";
    case T::Scroll:
        return "mouse:scroll";
    case T::TouchButton:
        return "button:" + name;
    case T::TouchJoystick:
        return "joystick:" + name;
    case T::TouchpadDrag:
        return "touchpad:" + name;
    }
    return {};
}

std::string DeviceEvent::valueText() const {
    switch (type) {
    case T::Key:
    case T::MouseButton:
    case T::ControllerButton:
    case T::TouchButton:
        return down ? "1" : "0";
    case T::ControllerAxis:
        return floatText(value.x);
    case T::TouchJoystick:
        // A released joystick must be written as null, since [0, 0] would read back as held at the
        // centre.
        if (!down) {
            return "null";
        }
        break;
    default:
        break;
    }
    // Pointer, motion, scroll, touch pad and a held joystick all end here as a pair. Scroll is
    // written as a pair even if the timeline gave one number.
    return "[" + floatText(value.x) + ", " + floatText(value.y) + "]";
}

} // namespace engine
