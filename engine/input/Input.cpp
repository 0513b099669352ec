/*
 * Gathers what devices, scripts and bot steps report and turns it into the state that game code
 * reads for a frame. Events wait in pending_ until sampleInput, which saves the last snapshot,
 * adds the script's due events, drains the queue into the new snapshot and the named controls,
 * evaluates those controls and hands the interface events to the handlers. Device queries compare
 * the two snapshots, so their answers stay the same until the next sampling. Bindings and bot
 * steps have to be in place before playScript, which checks the script against them.
 */
#include "engine/input/Input.h"

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecorder.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

using Type = DeviceEvent::Type;

bool finite(vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

} // namespace

Input::Input(Engine& engine) : engine_(engine) {}

Input::~Input() = default;

// --- Setting up

std::vector<ContentError> Input::loadBindings(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code form reports trouble through error instead of throwing. A path that cannot be
    // examined is treated like a missing file, which is a warning and not a content error.
    if (!std::filesystem::exists(file, error)) {
        engine_.log().warning("No input bindings at " + shownPath(file) +
                              ": only the controller's own buttons are bound");
        return {};
    }
    std::vector<ContentError> errors;
    if (auto bindings = InputBindings::load(file, errors)) {
        controls_.bind(*bindings);
        engine_.log().info("Input bindings: " + shownPath(file) + " (" +
                           std::to_string(bindings->buttons.size()) + " buttons, " +
                           std::to_string(bindings->axes.size()) + " axes, " +
                           std::to_string(bindings->joysticks.size()) + " joysticks, " +
                           std::to_string(bindings->touchpads.size()) + " touch pads)");
    }
    return errors;
}

// Loads the file, then passes it to the overload below for the checks against bindings and bot
// steps. Errors come from whichever stage failed first.
std::vector<ContentError> Input::playScript(const std::filesystem::path& file) {
    std::vector<ContentError> errors;
    if (auto timeline = InputTimeline::load(file, errors)) {
        return playScript(std::move(*timeline));
    }
    return errors;
}

void Input::addBotStep(std::string name, std::unique_ptr<BotStep> step) {
    // Adding a step under a name already in use destroys the former one. running_ holds plain
    // pointers to these steps, so a step must not be replaced while it runs.
    botSteps_[std::move(name)] = std::move(step);
}

// Checks every entry before taking the script, so one call reports all faults together. If there
// is any fault, the script played until now stays in place.
std::vector<ContentError> Input::playScript(InputTimeline timeline) {
    std::vector<ContentError> errors;
    for (const InputTimeline::Entry& entry : timeline.entries()) {
        const std::string where = timeline.file() + ":" + std::to_string(entry.line);
        if (entry.bot) {
            const auto found = botSteps_.find(entry.bot->step);
            if (found == botSteps_.end()) {
                std::string known;
                for (const auto& [name, step] : botSteps_) {
                    known += (known.empty() ? "" : ", ") + name;
                }
                errors.push_back(
                    {where, "/control",
                     "no bot step named " + inQuotes(entry.bot->step) +
                         (known.empty() ? "; this game has none" : "; the steps are " + known)});
            } else if (!entry.bot->value.is_null()) {
                // A null value only stops the step, so there is nothing for the step to check.
                if (std::string fault = found->second->check(entry.bot->value); !fault.empty()) {
                    errors.push_back({where, "/value", std::move(fault)});
                }
            }
            continue;
        }
        const DeviceEvent& e = entry.event;
        // Only on-screen controls can be missing, since they exist by name in the bindings; keys,
        // mouse and controller inputs were settled when the timeline was parsed.
        const char* missing = nullptr;
        if (e.type == Type::TouchButton && !controls_.button(e.name)) {
            missing = "button";
        } else if (e.type == Type::TouchJoystick && !controls_.joystick(e.name)) {
            missing = "joystick";
        } else if (e.type == Type::TouchpadDrag && !controls_.touchpad(e.name)) {
            missing = "touch pad";
        }
        if (missing) {
            errors.push_back({where, "/control",
                              std::string("no ") + missing + " named " + inQuotes(e.name) +
                                  " in the input bindings"});
        }
    }
    if (errors.empty()) {
        engine_.log().info("Input script: " + timeline.file() + " (" +
                           std::to_string(timeline.entries().size()) + " events)");
        // The move comes last because the log line above still reads the timeline.
        script_ = std::move(timeline);
    }
    return errors;
}

bool Input::scriptFinished() const {
    // Having no script counts as finished, so a caller waiting for the end is not held up.
    return !script_ || script_->finished();
}

bool Input::startRecording(const std::filesystem::path& file, std::string& fault) {
    std::error_code error;
    // equivalent compares the files themselves, so another spelling of the same path is caught
    // too. If the recording does not exist yet, the call yields false and its error is ignored. A
    // script that has finished still blocks its own file.
    if (script_ && std::filesystem::equivalent(file, script_->file(), error)) {
        fault = shownPath(file) + ": is the input script being played";
        return false;
    }
    // The assignment drops an earlier recorder even when opening the new file fails, so after a
    // failure nothing is being recorded.
    recorder_ = InputRecorder::open(file, fault);
    if (recorder_) {
        engine_.log().info("Recording input to " + shownPath(file));
    }
    return recorder_ != nullptr;
}

void Input::stopRecording() {
    recorder_.reset();
}

// --- Named controls

void Input::warnUnknown(const char* what, std::string_view name) const {
    // The kind is part of the key, so a missing button and a missing axis of the same name each
    // get their warning.
    const std::string key = std::string(what) + ":" + std::string(name);
    // insert reports true only the first time, which keeps a control polled every frame from
    // filling the log.
    if (warned_.insert(key).second) {
        engine_.log().warning(std::string("Input: no ") + what + " named " + inQuotes(name) +
                              " is bound; it reads as at rest");
    }
}

// Shared by the button queries, so that they all warn about an unknown name in the same way and
// then read it as not held.
const NamedControls::Button* Input::findButton(std::string_view name) const {
    const NamedControls::Button* b = controls_.button(name);
    if (!b) {
        warnUnknown("button", name);
    }
    return b;
}

bool Input::isBoundTo(std::string_view name, MouseButton mouse) const {
    const NamedControls::Button* b = findButton(name);
    if (!b) {
        return false;
    }
    const InputSource wanted{InputSource::Device::MouseButton, static_cast<std::uint8_t>(mouse)};
    // Looks at the binding alone, not at whether the button is pressed. The whole source is
    // compared, so a key with the same index does not match.
    return std::find(b->sources.begin(), b->sources.end(), wanted) != b->sources.end();
}

bool Input::hasButton(std::string_view name) const {
    // Asks the controls directly instead of through findButton, because testing whether a name
    // exists should not log a warning.
    return controls_.button(name) != nullptr;
}

bool Input::hasAxis(std::string_view name) const {
    return controls_.axis(name) != nullptr;
}

bool Input::getButton(std::string_view name) const {
    const NamedControls::Button* b = findButton(name);
    // Named buttons carry their own held, down and up flags, unlike the device queries further
    // down, which compare snapshots.
    return b && b->held;
}

bool Input::getButtonDown(std::string_view name) const {
    const NamedControls::Button* b = findButton(name);
    return b && b->down;
}

bool Input::getButtonUp(std::string_view name) const {
    const NamedControls::Button* b = findButton(name);
    return b && b->up;
}

float Input::getAxis(std::string_view name) const {
    const NamedControls::Axis* a = controls_.axis(name);
    if (!a) {
        warnUnknown("axis", name);
    }
    // This is the smoothed value; getAxisRaw gives the one without smoothing. Both read 0 for an
    // unknown axis.
    return a ? a->smoothed : 0.0f;
}

float Input::getAxisRaw(std::string_view name) const {
    const NamedControls::Axis* a = controls_.axis(name);
    if (!a) {
        warnUnknown("axis", name);
    }
    return a ? a->raw : 0.0f;
}

JoystickState Input::joystick(std::string_view name) const {
    const NamedControls::Stick* s = controls_.joystick(name);
    if (!s) {
        warnUnknown("joystick", name);
    }
    return s ? s->state : JoystickState{};
}

TouchpadState Input::touchpad(std::string_view name) const {
    const NamedControls::Stick* s = controls_.touchpad(name);
    if (!s) {
        warnUnknown("touch pad", name);
    }
    // A touch pad is kept as a Stick like a joystick, but only its two directions are passed on.
    return s ? TouchpadState{s->state.horizontal, s->state.vertical} : TouchpadState{};
}

// --- Devices

namespace {

// Down and Up hold for one frame only, because sampleInput copies now_ over before_ each time it
// starts.
enum class Edge { Held, Down, Up };

// One button of a device's set, as held now, pressed this frame or let go this frame; an index
// outside the set reads as not held.
template <std::size_t N>
bool buttonState(const std::bitset<N>& now, const std::bitset<N>& before, long index, Edge edge) {
    // The bitset's operator[] does no range check, so a bad index has to be stopped here. The
    // caller's number comes as a signed long so that a negative one is still recognisable.
    if (index < 0 || static_cast<std::size_t>(index) >= N) {
        return false;
    }
    const auto i = static_cast<std::size_t>(index);
    switch (edge) {
    case Edge::Held:
        return now[i];
    case Edge::Down:
        // Held now but not at the sampling before. A key kept down for three frames is Down in the
        // first only, and Held in all three.
        return now[i] && !before[i];
    case Edge::Up:
        return !now[i] && before[i];
    }
    return false;
}

} // namespace

bool Input::getKey(Key key) const {
    return buttonState(now_.keys, before_.keys, static_cast<long>(key), Edge::Held);
}

bool Input::getKeyDown(Key key) const {
    return buttonState(now_.keys, before_.keys, static_cast<long>(key), Edge::Down);
}

bool Input::getKeyUp(Key key) const {
    return buttonState(now_.keys, before_.keys, static_cast<long>(key), Edge::Up);
}

bool Input::getJoystickButton(int button) const {
    return buttonState(now_.controllerButtons, before_.controllerButtons, button, Edge::Held);
}

bool Input::getJoystickButtonDown(int button) const {
    return buttonState(now_.controllerButtons, before_.controllerButtons, button, Edge::Down);
}

bool Input::getJoystickButtonUp(int button) const {
    return buttonState(now_.controllerButtons, before_.controllerButtons, button, Edge::Up);
}

float Input::getControllerAxis(ControllerAxis axis) const {
    const auto i = static_cast<std::size_t>(axis);
    return i < kControllerAxisCount ? now_.controllerAxes[i] : 0.0f;
}

bool Input::getMouseButton(MouseButton button) const {
    return buttonState(now_.mouseButtons, before_.mouseButtons, static_cast<long>(button),
                       Edge::Held);
}

bool Input::getMouseButtonDown(MouseButton button) const {
    return buttonState(now_.mouseButtons, before_.mouseButtons, static_cast<long>(button),
                       Edge::Down);
}

bool Input::getMouseButtonUp(MouseButton button) const {
    return buttonState(now_.mouseButtons, before_.mouseButtons, static_cast<long>(button),
                       Edge::Up);
}

// --- Device calls

void Input::pressKey(Key key) {
    // This only queues the press: getKey sees it after the next sampleInput. The other device
    // calls work the same way.
    deliver({Type::Key, static_cast<std::uint8_t>(key), true});
}

void Input::releaseKey(Key key) {
    deliver({Type::Key, static_cast<std::uint8_t>(key), false});
}

void Input::movePointer(vec2 position) {
    deliver({Type::PointerMove, 0, false, position});
}

void Input::moveMouse(vec2 delta) {
    deliver({Type::MouseMotion, 0, false, delta});
}

void Input::pointerButton(MouseButton button, bool down) {
    deliver({Type::MouseButton, static_cast<std::uint8_t>(button), down});
}

void Input::scroll(vec2 delta) {
    deliver({Type::Scroll, 0, false, delta});
}

void Input::controllerButton(int button, bool down) {
    // The range is checked before the narrowing to eight bits, where 256 would wrap to 0 and press
    // another button.
    if (button >= 0 && button < kControllerButtonCount) {
        deliver({Type::ControllerButton, static_cast<std::uint8_t>(button), down});
    }
}

void Input::controllerAxis(ControllerAxis axis, float value) {
    // The value goes in as reported; deliver clamps it to the range of the axis.
    deliver({Type::ControllerAxis, static_cast<std::uint8_t>(axis), false, vec2(value, 0)});
}

void Input::touchButton(std::string_view name, bool down) {
    deliver({Type::TouchButton, 0, down, vec2(0), std::string(name)});
}

void Input::touchJoystick(std::string_view name, vec2 position) {
    // Being held is told by the flag and not by the position, so a finger resting at the centre
    // still counts as a touch.
    deliver({Type::TouchJoystick, 0, true, position, std::string(name)});
}

void Input::releaseJoystick(std::string_view name) {
    deliver({Type::TouchJoystick, 0, false, vec2(0), std::string(name)});
}

void Input::dragTouchpad(std::string_view name, vec2 delta) {
    deliver({Type::TouchpadDrag, 0, false, delta, std::string(name)});
}

// The gate for events from device calls and bot steps. heldNow and apply index the snapshot
// without checking, so they rely on the limits enforced here.
void Input::deliver(DeviceEvent e) {
    // A backend's stray value must not poison the snapshot: out-of-range controls are dropped
    // and values are brought into range.
    if (!finite(e.value)) {
        // A NaN would pass through the clamps below and stay in the sums, so the event is dropped
        // whole.
        return;
    }
    switch (e.type) {
    case Type::Key:
        // Index 0 is refused along with those past the end, so no event can set the first key's
        // bit.
        if (e.index == 0 || e.index >= kKeyCount) {
            return;
        }
        break;
    case Type::MouseButton:
        if (e.index >= kMouseButtonCount) {
            return;
        }
        break;
    case Type::ControllerButton:
        if (e.index >= kControllerButtonCount) {
            return;
        }
        break;
    case Type::ControllerAxis: {
        if (e.index >= kControllerAxisCount) {
            return;
        }
        // The two triggers come last in ControllerAxis, so one comparison picks out both. A value
        // of -0.5 becomes 0 on a trigger and stays as it is on a stick; 1.5 becomes 1 on either.
        const bool trigger = e.index >= static_cast<std::uint8_t>(ControllerAxis::LeftTrigger);
        e.value = vec2(std::clamp(e.value.x, trigger ? 0.0f : -1.0f, 1.0f), 0);
        break;
    }
    case Type::TouchJoystick:
        e.value = glm::clamp(e.value, vec2(-1), vec2(1));
        // The joystick needs the name check of the other on-screen controls as well.
        [[fallthrough]];
    case Type::TouchButton:
    case Type::TouchpadDrag:
        if (e.name.empty()) {
            return;
        }
        break;
    default:
        break;
    }
    pending_.push_back(std::move(e));
}

// --- Sampling

void Input::sampleInput() {
    // This copy must precede every change to now_, or a press would appear in both snapshots and
    // never count as Down.
    before_ = now_;
    // Motion and scroll are sums over one frame and start again from zero. Keys, buttons, axes and
    // the pointer keep their state until an event changes it.
    now_.motion = vec2(0);
    now_.scroll = vec2(0);
    controls_.beginSampling();
    frameEvents_.clear();
    const Time& time = engine_.time();
    if (script_) {
        dueBotLines_.clear();
        // Everything before this index came from devices since the last sampling; what takeDue
        // appends after it belongs to the script.
        const std::size_t firstScripted = pending_.size();
        // The script learns the current scene before it is asked which entries are due.
        script_->sceneNow(engine_.scenes().activeSceneName(), time.frameCount());
        script_->takeDue(time.frameCount(), time.unscaledTime(), pending_, &dueBotLines_);
        // Running steps must be driven on every frame, even when no bot line is due.
        if (!dueBotLines_.empty() || !running_.empty()) {
            // The bot's hands move before the script's own events of the frame.
            std::vector<DeviceEvent> scripted(
                std::make_move_iterator(pending_.begin() + static_cast<long>(firstScripted)),
                std::make_move_iterator(pending_.end()));
            // Cuts off the script's events, now moved out, so that the steps' events are appended
            // in their place. The final order is devices, bot, script.
            pending_.resize(firstScripted);
            runBotSteps(dueBotLines_);
            for (DeviceEvent& e : scripted) {
                pending_.push_back(std::move(e));
            }
        }
    }
    drain();
    // The time step is capped, so a long stall counts as no more than maximumDeltaTime. This has
    // to follow drain, which brings in the touches and device states being evaluated.
    controls_.evaluate(now_, std::min(time.unscaledDeltaTime(), time.maximumDeltaTime()));

    // The frame's interface events end with a layout and a repaint, as every frame has them.
    InputEvent layout;
    layout.type = InputEvent::Type::Layout;
    // Taken after drain, so both closing events carry the pointer's last position of the frame.
    layout.position = now_.pointer;
    frameEvents_.push_back(layout);
    layout.type = InputEvent::Type::Repaint;
    frameEvents_.push_back(layout);
    handlers_.deliver(frameEvents_, current_, engine_.log());

    // A failed write ends the recording but not the game. The message comes before the reset
    // because it asks the recorder for its file.
    if (recorder_ && !recorder_->flush()) {
        engine_.log().error("Input recording to " + shownPath(recorder_->file()) +
                            " failed; recording stopped");
        recorder_.reset();
    }
}

// Handles the due lines first and then drives every running step, so a step started by a line
// already acts in the same sampling.
void Input::runBotSteps(const std::vector<const InputTimeline::Entry*>& lines) {
    std::vector<DeviceEvent> out;
    // Sends a step's events through the same checks as a device's and empties the list, so the
    // next step starts with a clean one.
    const auto deliverOut = [&] {
        for (DeviceEvent& e : out) {
            deliver(std::move(e));
        }
        out.clear();
    };
    for (const InputTimeline::Entry* entry : lines) {
        const InputTimeline::BotLine& bot = *entry->bot;
        const auto same = std::find_if(running_.begin(), running_.end(),
                                       [&](const RunningStep& r) { return r.name == bot.step; });
        // At most one run per step name exists. The old run lets go of its controls before a new
        // value takes over, and a null line ends here with nothing started.
        if (same != running_.end()) {
            same->step->stop(same->line, out);
            deliverOut();
            running_.erase(same);
        }
        const auto found = botSteps_.find(bot.step);
        if (!bot.value.is_null() && found != botSteps_.end()) {
            // The entry borrows the step from botSteps_, which stays its owner, and copies the
            // value and the line.
            running_.push_back({found->second.get(), bot.step, bot.value,
                                script_->file() + ":" + std::to_string(entry->line)});
        }
    }
    // The predicate does the driving as well as the choosing. A step that returns false is removed
    // without a call to stop, so it has to release its controls in that last drive.
    std::erase_if(running_, [&](RunningStep& r) {
        const bool goesOn = r.step->drive(r.value, r.line, out);
        deliverOut();
        return !goesOn;
    });
}

// Reads the state as it stands in the middle of drain, including the events applied so far in this
// sampling. On-screen controls are judged by their touch alone, so a key bound to the same button
// does not matter.
bool Input::heldNow(const DeviceEvent& e) const {
    switch (e.type) {
    case Type::Key:
        return now_.keys[e.index];
    case Type::MouseButton:
        return now_.mouseButtons[e.index];
    case Type::ControllerButton:
        return now_.controllerButtons[e.index];
    case Type::TouchButton: {
        const NamedControls::Button* b = controls_.button(e.name);
        return b && b->touched;
    }
    case Type::TouchJoystick: {
        const NamedControls::Stick* s = controls_.joystick(e.name);
        return s && s->touched;
    }
    default:
        return false;
    }
}

void Input::drain() {
    working_.clear();
    // The swap puts the events held over from the last sampling at the front and leaves deferred_
    // empty to collect this one's. New events follow them, which keeps the order on each control.
    working_.swap(deferred_);
    // Events before this index were recorded when they first arrived, so recording starts here and
    // none is written twice.
    const std::size_t firstNew = working_.size();
    working_.insert(working_.end(), std::make_move_iterator(pending_.begin()),
                    std::make_move_iterator(pending_.end()));
    pending_.clear();
    changedThisSampling_.clear();
    heldBack_.clear();
    const std::int64_t frame = engine_.time().frameCount();

    // The lists hold pointers into working_, which must therefore not grow or shrink during the
    // loop below.
    const auto among = [](const std::vector<const DeviceEvent*>& list, const DeviceEvent& e) {
        return std::any_of(list.begin(), list.end(),
                           [&](const DeviceEvent* p) { return p->sameControl(e); });
    };
    for (std::size_t i = 0; i < working_.size(); ++i) {
        const DeviceEvent& e = working_[i];
        if (recorder_ && i >= firstNew) {
            recorder_->record(frame, e);
        }
        if (e.isPressOrRelease()) {
            // A key or button changes at most once per sampling, so that every press and every
            // release is seen by a frame: a second change, and whatever follows on that
            // control, waits for the next sampling in order.
            if (among(heldBack_, e)) {
                deferred_.push_back(e);
                continue;
            }
            // Repeating the present state is no change and passes straight on: a held joystick can
            // move many times in one sampling, and a repeated key press still makes its interface
            // event.
            if (e.down != heldNow(e)) {
                // Take press, release, press on a free key within one frame. The press is applied,
                // the release is held back as a second change, and the last press waits behind it.
                // The next sampling applies the release and the third the press.
                if (among(changedThisSampling_, e)) {
                    heldBack_.push_back(&e);
                    deferred_.push_back(e);
                    continue;
                }
                changedThisSampling_.push_back(&e);
            }
        }
        apply(e);
    }
}

void Input::apply(const DeviceEvent& e) {
    InputEvent ui;
    // Each interface event carries the pointer's place at its turn in the queue, so a click after
    // a move in the same frame lands at the new position.
    ui.position = now_.pointer;
    switch (e.type) {
    case Type::Key:
        now_.keys[e.index] = e.down;
        ui.type = e.down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        ui.key = static_cast<Key>(e.index);
        frameEvents_.push_back(ui);
        break;
    case Type::MouseButton:
        now_.mouseButtons[e.index] = e.down;
        ui.type = e.down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
        ui.button = static_cast<MouseButton>(e.index);
        frameEvents_.push_back(ui);
        break;
    case Type::PointerMove:
        // The difference needs the old pointer, so it is taken before the pointer is overwritten:
        // from (100, 50) to (110, 45) it is (10, -5).
        ui.delta = e.value - now_.pointer;
        if (pointerMoveIsMotion()) {
            now_.motion += ui.delta;
        }
        now_.pointer = e.value;
        ui.type = InputEvent::Type::MouseMove;
        ui.position = e.value;
        frameEvents_.push_back(ui);
        break;
    case Type::MouseMotion:
        // The motion adds up while the pointer stays, so the interface event has a delta but an
        // unchanged position.
        now_.motion += e.value;
        ui.type = InputEvent::Type::MouseMove;
        ui.delta = e.value;
        frameEvents_.push_back(ui);
        break;
    case Type::Scroll:
        now_.scroll += e.value;
        ui.type = InputEvent::Type::ScrollWheel;
        ui.delta = e.value;
        frameEvents_.push_back(ui);
        break;
    case Type::ControllerButton:
        // From here on the cases change state only; controller and on-screen controls make no
        // interface event.
        now_.controllerButtons[e.index] = e.down;
        break;
    case Type::ControllerAxis:
        now_.controllerAxes[e.index] = e.value.x;
        break;
    case Type::TouchButton:
        controls_.buttonNamed(e.name).touched = e.down;
        break;
    case Type::TouchJoystick: {
        NamedControls::Stick& stick = controls_.joystickNamed(e.name);
        stick.touched = e.down;
        // Letting go returns the stick to the centre, whatever value the event carries.
        stick.touch = e.down ? e.value : vec2(0);
        break;
    }
    case Type::TouchpadDrag:
        // Several drags in one sampling add up, where a joystick keeps only its latest position.
        controls_.touchpadNamed(e.name).drag += e.value;
        break;
    }
}

// Pointer moves count as motion when there is no Application, as nothing else may report it, or
// when the pointer is locked in some way. With a free pointer in a window, motion grows only from
// MouseMotion events, so the same movement is not added twice.
bool Input::pointerMoveIsMotion() const {
    const Application* app = engine_.service<Application>();
    return !app || app->pointerLock() != PointerLock::None;
}

} // namespace engine
