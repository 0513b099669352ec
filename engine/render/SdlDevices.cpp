/*
 * Turns SDL's events into calls on the engine's input, the user interface, the on-screen touch
 * controls and the renderer. pump() first applies the pointer lock the game asks for, then empties
 * the event queue through handle(), which sends each kind to its own method. Positions are
 * converted to drawable pixels counted from the lower left. Left clicks and fingers are offered to
 * the touch controls first, and what those do not take moves and presses the game's pointer.
 */
#include "engine/render/SdlDevices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/SdlMapping.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/TouchControls.h"
#include "engine/render/WindowRenderer.h"
#include "engine/ui/UiSystem.h"

#include <ctime>

namespace engine {

namespace {

// SDL's id of the mouse events it makes up from touches (we have it make none).
constexpr Uint32 kTouchMouse = 0xFFFFFFFFu;

} // namespace

// The Input service must exist, as it is dereferenced here; the user interface and the application
// may be null and are checked where they are used.
SdlDevices::SdlDevices(Engine& engine, SdlWindow& window, WindowRenderer& renderer)
    : engine_(engine), window_(window), renderer_(renderer), input_(*engine.service<Input>()),
      ui_(engine.service<UiSystem>()), application_(engine.service<Application>()) {
    // SDL sends SDL_TEXTINPUT only while text input is on.
    SDL_StartTextInput();
}

SdlDevices::~SdlDevices() {
    SDL_StopTextInput();
}

// Window units become pixels and y is turned over: in an 800 x 600 window with a 1600 x 1200
// drawable, (100, 50) becomes (200, 1100). The max keeps a window of size zero from dividing by
// zero.
vec2 SdlDevices::toScreen(float x, float y) const {
    const glm::ivec2 drawable = window_.drawableSize();
    const glm::ivec2 size = window_.windowSize();
    const vec2 scale = vec2(drawable) / glm::max(vec2(size), vec2(1));
    return {x * scale.x, static_cast<float>(drawable.y) - y * scale.y};
}

// The lock comes before the events because mouseMotion() and mouseButton() read relative_, which
// then holds for the whole batch. Returns false once closing was asked for; events queued behind
// the request are still handled.
bool SdlDevices::pump() {
    applyPointerLock();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handle(e);
    }
    return !closed_;
}

// Locked gives relative motion and a hidden cursor; Confined keeps the cursor within the window
// but leaves it visible if the application wants it so. Without an application the mouse is free
// and shown.
void SdlDevices::applyPointerLock() {
    const Application* app = application_;
    const PointerLock lock = app ? app->pointerLock() : PointerLock::None;
    relative_ = lock == PointerLock::Locked;
    window_.setRelativeMouse(relative_);
    SDL_SetWindowGrab(window_.handle(), lock == PointerLock::Confined ? SDL_TRUE : SDL_FALSE);
    window_.showCursor(!relative_ && (!app || app->pointerVisible()));
}

void SdlDevices::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        closed_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.windowID != window_.id()) {
            break;
        }
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            closed_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   e.window.event == SDL_WINDOWEVENT_RESIZED) {
            // Asked from the window, since the event carries window units, which differ from
            // pixels on high-density screens.
            const glm::ivec2 size = window_.drawableSize();
            renderer_.resized(size.x, size.y);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The release of a held control may never arrive once the window has lost focus, so
            // all are let go now.
            renderer_.touchControls().releaseAll();
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(e.key);
        break;
    case SDL_TEXTINPUT:
        if (UiSystem* ui = ui_) {
            ui->typeText(e.text.text);
        }
        break;
    case SDL_MOUSEMOTION:
        mouseMotion(e.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(e.button);
        break;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != kTouchMouse) {
            // With a flipped wheel SDL reports the opposite sign; -1 turns it back, so both
            // settings scroll the same way.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input_.scroll(vec2(e.wheel.preciseX, e.wheel.preciseY) * flip);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(e.tfinger);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, but in the removal event it is the instance id; the two
        // must not be mixed up.
        controllerAdded(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        controllerRemoved(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto b = SdlMapping::controllerButton(e.cbutton.button)) {
            input_.controllerButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (const auto axis = SdlMapping::controllerAxis(e.caxis.axis)) {
            input_.controllerAxis(*axis, SdlMapping::axisValue(*axis, e.caxis.value));
        }
        break;
    default:
        break;
    }
}

void SdlDevices::key(const SDL_KeyboardEvent& e) {
    const bool down = e.type == SDL_KEYDOWN;
    // Repeats end here, so a held key reaches Input as a single press and F3 or F12 acts once.
    if (e.repeat) {
        // A held Backspace keeps deleting in a text field, as it does everywhere else.
        if (down && e.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
            if (UiSystem* ui = ui_) {
                // SDL sends no text event for Backspace, so it is typed by hand. Only repeats pass
                // here; the first press goes on as a key.
                ui->typeText("\b");
            }
        }
        return;
    }
    // There is no return after these, so F3 and F12 still reach the game as keys if they are
    // mapped.
    if (down && e.keysym.scancode == SDL_SCANCODE_F3) {
        renderer_.toggleStats();
    } else if (down && e.keysym.scancode == SDL_SCANCODE_F12) {
        saveScreenshot();
    }
    if (const auto k = SdlMapping::key(e.keysym.scancode)) {
        if (down) {
            input_.pressKey(*k);
        } else {
            input_.releaseKey(*k);
        }
    }
}

void SdlDevices::saveScreenshot() {
    // Only a request; the time is that of the key press.
    renderer_.requestNewScreenshot(engine_.dirs().data / "screenshots", std::time(nullptr));
}

void SdlDevices::mouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == kTouchMouse) {
        return;
    }
    if (relative_) {
        const glm::ivec2 drawable = window_.drawableSize();
        const glm::ivec2 size = window_.windowSize();
        const vec2 scale = vec2(drawable) / glm::max(vec2(size), vec2(1));
        // Motion instead of a position: SDL's y grows downwards, hence the minus. At scale 2, a
        // move of (3, 4) becomes (6, -8). The touch controls are passed over, as there is no
        // visible pointer to hit them with.
        input_.moveMouse(vec2(static_cast<float>(e.xrel), -static_cast<float>(e.yrel)) * scale);
        return;
    }
    const vec2 at = toScreen(static_cast<float>(e.x), static_cast<float>(e.y));
    // A drag that began on a touch control belongs to it, and the game's pointer stays where it
    // was.
    if (!renderer_.touchControls().move(TouchControls::kMouse, at)) {
        input_.movePointer(at);
    }
}

void SdlDevices::mouseButton(const SDL_MouseButtonEvent& e) {
    if (e.which == kTouchMouse) {
        return;
    }
    const auto button = SdlMapping::mouseButton(e.button);
    if (!button) {
        return;
    }
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    TouchControls& touch = renderer_.touchControls();
    if (!relative_ && *button == MouseButton::Left) {
        const vec2 at = toScreen(static_cast<float>(e.x), static_cast<float>(e.y));
        // A press or release taken by the controls stops here, so the game does not see a click on
        // a button drawn over it.
        if (down ? touch.press(TouchControls::kMouse, at, ui_)
                 : touch.release(TouchControls::kMouse)) {
            return;
        }
        // The pointer moves before the button changes, so the click counts at the place where it
        // happened.
        input_.movePointer(at);
    }
    input_.pointerButton(*button, down);
}

void SdlDevices::finger(const SDL_TouchFingerEvent& e) {
    // SDL gives touches as fractions of the window from the top left: (0.25, 0.25) on 1600 x 1200
    // becomes (400, 900).
    const glm::ivec2 drawable = window_.drawableSize();
    const vec2 at{e.x * static_cast<float>(drawable.x),
                  (1.0f - e.y) * static_cast<float>(drawable.y)};
    TouchControls& touch = renderer_.touchControls();
    // Finger ids are only unique per touch device; the kit keeps the mouse at -1.
    const std::int64_t id = static_cast<std::int64_t>(e.fingerId & 0x7FFFFFFFFFFFFFFF);
    if (e.type == SDL_FINGERDOWN) {
        if (touch.press(id, at, ui_)) {
            return;
        }
        // One finger at a time plays the mouse. Others that miss the controls are ignored until it
        // lifts, so a second finger cannot make the pointer jump or release the button.
        if (!pointerFinger_) {
            pointerFinger_ = e.fingerId;
            input_.movePointer(at);
            input_.pointerButton(MouseButton::Left, true);
        }
    } else if (e.type == SDL_FINGERMOTION) {
        if (!touch.move(id, at) && pointerFinger_ == e.fingerId) {
            input_.movePointer(at);
        }
    } else {
        if (!touch.release(id) && pointerFinger_ == e.fingerId) {
            input_.movePointer(at);
            input_.pointerButton(MouseButton::Left, false);
            pointerFinger_.reset();
        }
    }
}

void SdlDevices::controllerAdded(int deviceIndex) {
    // Joysticks without a controller mapping are left alone.
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        engine_.log().warning(std::string("A game controller cannot be opened: ") + SDL_GetError());
        return;
    }
    // Stored by instance id, because that is what the removal event will name.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    const char* name = SDL_GameControllerName(c);
    engine_.log().info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
    controllers_[id].reset(c);
}

void SdlDevices::controllerRemoved(SDL_JoystickID id) {
    const auto it = controllers_.find(id);
    // Also reached for a device that controllerAdded() did not open.
    if (it == controllers_.end()) {
        return;
    }
    controllers_.erase(it);
    engine_.log().info("Game controller disconnected");
    // Input is not told which controller an event came from, so its state is cleared only with the
    // last one; clearing sooner could cut off what is held on another.
    if (controllers_.empty()) {
        // Nothing held stays held on a controller that is gone.
        for (int b = 0; b < kControllerButtonCount; ++b) {
            // Only what is held or off centre is reset, so the game gets no release for a button
            // that was not down.
            if (input_.getJoystickButton(b)) {
                input_.controllerButton(b, false);
            }
        }
        for (std::size_t a = 0; a < kControllerAxisCount; ++a) {
            const auto axis = static_cast<ControllerAxis>(a);
            if (input_.getControllerAxis(axis) != 0) {
                input_.controllerAxis(axis, 0);
            }
        }
    }
}

} // namespace engine
