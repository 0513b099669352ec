/*
 * Turns fingers on the screen into button, joystick and touchpad input. Call layout first, as it
 * places the controls from the input bindings and the screen size. press then decides which
 * control a finger owns and records it in fingers_; move and release look the finger up there, so
 * a finger keeps its control until it lifts, wherever it slides. The three return whether the
 * finger was taken, and positions are in pixels from the lower-left corner.
 */
#include "engine/render/TouchControls.h"

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

// A fixed place for a button, found by matching the binding's name exactly.
struct Place {
    const char* name;
    const char* label;
    // From the lower-right corner, in units of a 720-pixel-high screen.
    vec2 fromCorner;
    // In the same units as fromCorner.
    float radius;
};

// The usual thumbs' reach: attack biggest and nearest, the shield above it, jump beside it;
// pause out of the way at the top.
constexpr Place kPlaces[] = {
    {"fireBtn", "Attack", {135, 150}, 78},
    {"jumpBtn", "Shield", {140, 330}, 58},
    {"pushBtn", "Jump", {300, 105}, 58},
};

} // namespace

TouchControls::TouchControls(Input& input) : input_(input) {}

// An absent file gives nullopt and leaves fault untouched; a bad one gives nullopt and fills
// fault, so pass in an empty string to tell them apart. An object without the key reads as false.
std::optional<bool> TouchControls::readSwitch(const std::filesystem::path& file,
                                              std::string& fault) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return std::nullopt;
    }
    std::ifstream in(file);
    // With exceptions off, a parse error comes back as a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        fault = file.string() + ": not a JSON object";
        return std::nullopt;
    }
    for (const auto& [key, value] : j.items()) {
        if (key != "touchControls") {
            fault = file.string() + ": /" + key + ": unknown key (expected touchControls)";
            return std::nullopt;
        }
        if (!value.is_boolean()) {
            fault = file.string() + ": /touchControls: expected true or false";
            return std::nullopt;
        }
    }
    return j.value("touchControls", false);
}

void TouchControls::setEnabled(bool enabled) {
    // Held controls are let go first; otherwise the input would go on seeing them pressed.
    if (!enabled && enabled_) {
        releaseAll();
    }
    enabled_ = enabled;
}

void TouchControls::layout(const vec2& screenSize) {
    // Bindings are read again only when the size changes or there are no buttons yet.
    if (screenSize == screen_ && !buttons_.empty()) {
        return;
    }
    screen_ = screenSize;
    // The shorter side sets the scale: 1920 by 1080 gives s = 1.5, which puts fireBtn at (1717.5,
    // 225) with radius 117.
    const float s = std::max(std::min(screenSize.x, screenSize.y), 1.0f) / 720.0f;
    const InputBindings& b = input_.bindings();
    joystick_ = b.joysticks.empty() ? std::string() : b.joysticks.front().name;
    touchpad_ = b.touchpads.empty() ? std::string() : b.touchpads.front().name;
    stickRadius_ = 110 * s;
    stickCentre_ = vec2(stickRadius_ + 70 * s, stickRadius_ + 70 * s);

    std::vector<Button> previous = std::move(buttons_);
    buttons_.clear();
    std::vector<std::string> others;
    for (const ButtonBinding& button : b.buttons) {
        const std::string& n = button.name;
        // Only names ending in "Btn" get a button on the screen.
        if (n.size() < 3 || n.compare(n.size() - 3, 3, "Btn") != 0) {
            continue;
        }
        Button out;
        out.name = n;
        const auto known = std::find_if(std::begin(kPlaces), std::end(kPlaces),
                                        [&](const Place& p) { return n == p.name; });
        if (known != std::end(kPlaces)) {
            out.label = known->label;
            out.centre = vec2(screenSize.x - known->fromCorner.x * s, known->fromCorner.y * s);
            out.radius = known->radius * s;
        } else if (n == "pauseBtn") {
            out.label = "II";
            out.radius = 36 * s;
            out.centre = vec2(screenSize.x - 64 * s, screenSize.y - 64 * s);
        } else {
            // Any other on-screen button: in a column left of the shield, upwards.
            out.label = n.substr(0, n.size() - 3);
            out.radius = 48 * s;
            // Rows stand 110 units apart, at heights 250, 360, 470 and so on before scaling.
            const float row = static_cast<float>(others.size());
            out.centre = vec2(screenSize.x - 310 * s, (250 + row * 110) * s);
            others.push_back(n);
        }
        // A button held during a resize stays held. Fingers refer to buttons by index, so the
        // order of the bindings matters here too.
        for (const Button& p : previous) {
            if (p.name == n) {
                out.held = p.held;
            }
        }
        buttons_.push_back(std::move(out));
    }
}

bool TouchControls::joystickHeld() const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [](const auto& f) { return f.second.kind == Kind::Joystick; });
}

void TouchControls::stick(const vec2& at) {
    // The offset from the centre in stick radii, cut to length 1: twice the radius to the right
    // gives (1, 0), half of it (0.5, 0).
    vec2 p = (at - stickCentre_) / std::max(stickRadius_, 1.0f);
    const float len = glm::length(p);
    if (len > 1) {
        p /= len;
    }
    stickAt_ = p;
    input_.touchJoystick(joystick_, p);
}

bool TouchControls::press(std::int64_t finger, const vec2& at, const UiSystem* ui) {
    // A finger already down cannot take a second control.
    if (!enabled_ || fingers_.count(finger)) {
        return false;
    }
    // Controls are tried in order: buttons, then the joystick if no other finger has it, then the
    // touchpad. The touchpad covers the right half of the screen, so it comes last and gives way
    // to UI under the finger; a null ui counts as none there.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        Button& b = buttons_[i];
        if (glm::length(at - b.centre) <= b.radius) {
            b.held = true;
            input_.touchButton(b.name, true);
            fingers_[finger] = {Kind::Button, i, at};
            return true;
        }
    }
    // The joystick answers a little beyond its ring, as thumbs land loosely.
    if (!joystick_.empty() && !joystickHeld() &&
        glm::length(at - stickCentre_) <= stickRadius_ * 1.3f) {
        fingers_[finger] = {Kind::Joystick, 0, at};
        stick(at);
        return true;
    }
    if (!touchpad_.empty() && at.x >= screen_.x * 0.5f && !(ui && ui->raycast(at))) {
        fingers_[finger] = {Kind::Touchpad, 0, at};
        return true;
    }
    return false;
}

bool TouchControls::move(std::int64_t finger, const vec2& at) {
    const auto it = fingers_.find(finger);
    if (it == fingers_.end()) {
        return false;
    }
    Finger& f = it->second;
    if (f.kind == Kind::Joystick) {
        stick(at);
    } else if (f.kind == Kind::Touchpad) {
        input_.dragTouchpad(touchpad_, (at - f.last) * kPadPerPixel);
    }
    // Updated after the drag is sent, so each move reports only the distance since the one before.
    f.last = at;
    return true;
}

bool TouchControls::release(std::int64_t finger) {
    const auto it = fingers_.find(finger);
    if (it == fingers_.end()) {
        return false;
    }
    // Copied because erasing the entry would leave a reference dangling.
    const Finger f = it->second;
    fingers_.erase(it);
    if (f.kind == Kind::Joystick) {
        stickAt_ = vec2(0);
        input_.releaseJoystick(joystick_);
    } else if (f.kind == Kind::Button && f.button < buttons_.size()) {
        buttons_[f.button].held = false;
        input_.touchButton(buttons_[f.button].name, false);
    }
    return true;
}

void TouchControls::releaseAll() {
    // release erases the finger it is given, so the loop ends; taking begin() afresh avoids an
    // iterator that the erase has invalidated.
    while (!fingers_.empty()) {
        release(fingers_.begin()->first);
    }
}

} // namespace engine
