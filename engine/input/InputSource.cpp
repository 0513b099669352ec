/*
 * Converts between the text form of a control, such as "pad:leftX", and the device and index pair
 * that bindings use. Parsing splits the text at the first colon, picks the device, then looks the
 * control up in that device's name tables. Writing the name goes the other way, from the pair back
 * to the text.
 */
#include "engine/input/InputSource.h"

#include "engine/content/ContentError.h"
#include "engine/input/Controller.h"
#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"

namespace engine {

std::optional<InputSource> InputSource::parse(std::string_view text, std::string& fault) {
    using D = Device;
    // "mouse:left" gives "mouse" and "left". Without a colon the whole text is the device and the
    // control is empty, so a bare "key" is looked up as a key without a name.
    const std::size_t colon = text.find(':');
    const std::string_view device = text.substr(0, colon);
    const std::string_view control =
        colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    if (device == "key") {
        if (const auto key = keyFromName(control)) {
            return InputSource{D::Key, static_cast<std::uint8_t>(*key)};
        }
        fault = "no key is named " + inQuotes(control);
        return std::nullopt;
    }
    if (device == "mouse") {
        if (const auto button = mouseButtonFromName(control)) {
            return InputSource{D::MouseButton, static_cast<std::uint8_t>(*button)};
        }
        // Motion and scroll have no entry in the button table, so they are matched here after the
        // button lookup finds nothing.
        if (control == "motionX" || control == "motionY" || control == "scrollX" ||
            control == "scrollY") {
            const D d = control == "motionX"   ? D::MouseMotionX
                        : control == "motionY" ? D::MouseMotionY
                        : control == "scrollX" ? D::ScrollX
                                               : D::ScrollY;
            // These devices have a single control each. The index stays 0 so that two parses of
            // the same name compare equal.
            return InputSource{d, 0};
        }
        fault = "the mouse has no control " + inQuotes(control) +
                " (left, right, middle, back, forward, motionX, motionY, scrollX, scrollY)";
        return std::nullopt;
    }
    if (device == "pad") {
        // Buttons are tried before axes: "leftX" is no button, so it falls through to the axis
        // lookup.
        if (const auto button = controllerButtonFromName(control)) {
            return InputSource{D::ControllerButton, static_cast<std::uint8_t>(*button)};
        }
        if (const auto axis = controllerAxisFromName(control)) {
            return InputSource{D::ControllerAxis, static_cast<std::uint8_t>(*axis)};
        }
        fault = "the controller has no control " + inQuotes(control) +
                " (buttons 0 to 19 or A, B, X, Y, LB, RB, Back, Start, LS, RS, Guide, DpadUp, "
                "DpadDown, DpadLeft, DpadRight; axes leftX, leftY, rightX, rightY, leftTrigger, "
                "rightTrigger)";
        return std::nullopt;
    }
    fault = "expected \"key:NAME\", \"mouse:CONTROL\" or \"pad:CONTROL\", got " + inQuotes(text);
    return std::nullopt;
}

std::string InputSource::name() const {
    // The index means something different per device, so each case casts it to its own enum or
    // passes it on as a number.
    switch (device) {
    case Device::Key:
        return "key:" + std::string(keyName(static_cast<Key>(index)));
    case Device::MouseButton:
        return "mouse:" + std::string(mouseButtonName(static_cast<MouseButton>(index)));
    case Device::MouseMotionX:
        return "mouse:motionX";
    case Device::MouseMotionY:
        return "mouse:motionY";
    case Device::ScrollX:
        return "mouse:scrollX";
    case Device::ScrollY:
        return "mouse:scrollY";
    case Device::ControllerButton:
        return "pad:" + controllerButtonName(index);
    case Device::ControllerAxis:
        return "pad:" + std::string(controllerAxisName(static_cast<ControllerAxis>(index)));
    }
    // Every Device value returns above; this is reached only by a value outside the enum.
    return {};
}

} // namespace engine
