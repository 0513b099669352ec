#pragma once

#include "engine/content/ContentError.h"
#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/input/BotStep.h"
#include "engine/input/Controller.h"
#include "engine/input/DeviceEvent.h"
#include "engine/input/DeviceState.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputEventHandlers.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"
#include "engine/input/NamedControls.h"
#include "engine/input/PlayerBindings.h"
#include "engine/input/TouchControls.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Engine;
class InputRecorder;

// The player's input, sampled once at the start of each frame so that the whole frame reads one
// consistent snapshot.
//
// Devices report through the device calls below (the window backend, the on-screen touch layer
// and an input timeline all use them); what they report takes effect at the next sampling. A
// key or button changes at most once per sampling, so a tap shorter than a frame still holds it
// for one frame: the release waits for the next sampling.
//
// The game reads named controls: buttons (held, went down, went up this frame), axes, and the
// touch-controls kit (the joystick, touch pads, on-screen buttons, which are named buttons too).
// content/input/bindings.json maps the desktop's keyboard, mouse and controller onto them;
// controller buttons are also the buttons "joystick button 0" to "joystick button 19".
class Input final : public EngineService {
public:
    static constexpr const char* kServiceName = "input";

    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- Setting up

    // The shipped bindings; any the player made are dropped.
    void setBindings(const InputBindings& bindings);
    const InputBindings& bindings() const { return controls_.bindings(); }
    // Reads a bindings file as the shipped bindings. A missing file leaves only the controller's
    // own button names (the log says so); a broken one is refused with its faults and changes
    // nothing.
    std::vector<ContentError> loadBindings(const std::filesystem::path& file);

    // --- The player's bindings, over the shipped ones

    // Reads the player's file (see PlayerBindings) over the shipped bindings and keeps `file`
    // for the changes to come. A missing file is no change; a broken one is moved aside with a
    // warning naming the fault and where it went, and the shipped bindings hold.
    void loadPlayerBindings(const std::filesystem::path& file);
    const PlayerBindings& playerBindings() const { return player_; }
    // Rebinds one slot (see PlayerBindings::rebind) and writes the player's file at once; a
    // file that cannot be written is a warning, and the change holds for this run.
    bool rebind(const BindingSlot& slot, const InputSource& source,
                PlayerBindings::OnConflict onConflict);
    // The shipped bindings again; the player's file is removed.
    void resetBindings();

    // --- Taking the next key or button for a rebind

    enum class CaptureState : std::uint8_t { Idle, Waiting, Captured, Cancelled };
    // From the next sampling on, the first key or mouse button (KeyboardMouse), or controller
    // button or trigger (Controller), that goes down is taken: captured(). Escape cancels
    // either, and the pad's B a keyboard one. While waiting, and at the sampling that ends it, no
    // named button goes down, so the press reaches nothing else in the game.
    void beginCapture(BindingDevice device);
    // Back to idle, whatever the state; a result not read is dropped.
    void endCapture();
    CaptureState captureState() const { return capture_; }
    // Waiting, or ended at this frame's sampling: the keys of this frame belong to the capture.
    bool capturesThisFrame() const {
        return capture_ == CaptureState::Waiting || captureEndedFrame_ == sampledFrame_;
    }
    std::optional<InputSource> captured() const {
        return capture_ == CaptureState::Captured ? std::optional(captured_) : std::nullopt;
    }

    // A step that timelines may run as "bot:NAME" (see BotStep); add the steps before the
    // timeline that uses them.
    void addBotStep(std::string name, std::unique_ptr<BotStep> step);
    // Plays a timeline from the next frame on. Its on-screen controls must be known names, and
    // its bot steps known steps with values they take.
    std::vector<ContentError> playScript(const std::filesystem::path& file);
    std::vector<ContentError> playScript(InputTimeline timeline);
    bool scriptFinished() const;
    // Writes every device event from the next frame on to `file` as a timeline.
    bool startRecording(const std::filesystem::path& file, std::string& fault);
    void stopRecording();

    // --- Named controls

    bool hasButton(std::string_view name) const;
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    // Whether the named button is bound to that mouse button. A click on a widget completes
    // when the mouse button comes up, frames after it went down, so a widget that acts on
    // "the button went down" also takes a click made with a mouse button bound to it.
    bool isBoundTo(std::string_view name, MouseButton mouse) const;
    bool hasAxis(std::string_view name) const;
    // The smoothed reading (keys ease in and out), and the raw one.
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const;
    JoystickState joystick(std::string_view name) const;
    TouchpadState touchpad(std::string_view name) const;

    // --- Devices as read this frame

    bool getKey(Key key) const;
    bool getKeyDown(Key key) const;
    bool getKeyUp(Key key) const;
    // Controller buttons 0 to 19; any other number reads as released.
    bool getJoystickButton(int button) const;
    bool getJoystickButtonDown(int button) const;
    bool getJoystickButtonUp(int button) const;
    bool anyJoystickButton() const { return now_.controllerButtons.any(); }
    float getControllerAxis(ControllerAxis axis) const;
    // The pointer in pixels from the bottom left; its motion and the wheel's scroll this frame.
    // Moves of a pointer the application leaves free are no motion (see pointerMoveIsMotion).
    vec2 pointerPosition() const { return now_.pointer; }
    vec2 pointerDelta() const { return now_.motion; }
    vec2 scrollDelta() const { return now_.scroll; }
    bool getMouseButton(MouseButton button = MouseButton::Left) const;
    bool getMouseButtonDown(MouseButton button = MouseButton::Left) const;
    bool getMouseButtonUp(MouseButton button = MouseButton::Left) const;

    // --- User-interface events

    // Calls `handler` for every event delivered while `owner` is active and enabled (see
    // InputEvent for what a frame delivers). The handler goes with its owner.
    void onInputEvent(Component& owner, std::function<void(const InputEvent&)> handler) {
        handlers_.add(owner, std::move(handler));
    }
    void removeInputEventHandlers(const Component& owner) { handlers_.remove(owner); }
    // The event being delivered; outside a delivery, an event of type None (kind Other).
    const InputEvent& currentEvent() const { return *current_; }
    // This frame's events in the order they were delivered.
    const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

    // --- Device calls: effective from the next sampling

    void pressKey(Key key);
    void releaseKey(Key key);
    void movePointer(vec2 position);
    // Relative motion, as a locked pointer reports it: the position stays.
    void moveMouse(vec2 delta);
    void pointerButton(MouseButton button, bool down);
    void scroll(vec2 delta);
    void controllerButton(int button, bool down);
    void controllerAxis(ControllerAxis axis, float value);
    void touchButton(std::string_view name, bool down);
    // A finger on the on-screen joystick at `position` (-1..1 each), and lifted.
    void touchJoystick(std::string_view name, vec2 position);
    void releaseJoystick(std::string_view name);
    void dragTouchpad(std::string_view name, vec2 delta);
    // Any of the above as an event; out-of-range indices are ignored.
    void deliver(DeviceEvent event);

    void sampleInput() override;

private:
    void warnUnknown(const char* what, std::string_view name) const;
    // A pointer the application leaves free (in a menu, or before play locks it) only points:
    // its moves are no motion, so they do not turn the view. Locked, or with no application to
    // say, they are.
    bool pointerMoveIsMotion() const;
    const NamedControls::Button* findButton(std::string_view name) const;
    bool heldNow(const DeviceEvent& event) const;
    void drain();
    void runBotSteps(const std::vector<const InputTimeline::Entry*>& lines);
    void apply(const DeviceEvent& event);
    void bindPlayers();
    void savePlayers();
    void takeCapture();

    Engine& engine_;
    PlayerBindings player_;
    std::filesystem::path playerFile_;
    CaptureState capture_ = CaptureState::Idle;
    BindingDevice captureDevice_ = BindingDevice::KeyboardMouse;
    InputSource captured_;
    std::int64_t captureEndedFrame_ = -2; // never the sampled frame until a capture ends
    std::int64_t sampledFrame_ = -1;
    NamedControls controls_;
    DeviceState now_;
    DeviceState before_;

    std::vector<DeviceEvent> pending_;
    std::vector<DeviceEvent> deferred_;
    std::vector<DeviceEvent> working_;
    std::vector<const DeviceEvent*> changedThisSampling_;
    std::vector<const DeviceEvent*> heldBack_;

    InputEventHandlers handlers_;
    std::vector<InputEvent> frameEvents_;
    InputEvent none_;
    const InputEvent* current_ = &none_;

    std::optional<InputTimeline> script_;
    // A bot step as it runs: what it was given and the line that gave it.
    struct RunningStep {
        BotStep* step;
        std::string name;
        nlohmann::json value;
        std::string line;
    };
    std::map<std::string, std::unique_ptr<BotStep>, std::less<>> botSteps_;
    std::vector<RunningStep> running_;
    std::vector<const InputTimeline::Entry*> dueBotLines_;
    std::unique_ptr<InputRecorder> recorder_;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace engine
