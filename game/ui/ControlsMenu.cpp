/*
 * Drives the controls screen: it stores the look settings and lets the player rebind each control
 * on either device. awake wires the widgets and copies one row per binding slot; a row and its
 * slot share an index, which the row's buttons pass as their argument. A rebind goes from capture,
 * through update's polling, to bindOrAsk, which binds at once or leaves a pending conflict for
 * settle. showRows draws from the bindings, capturing_ and pending_, so it has to follow a change
 * to them while the screen is open.
 */
#include "game/ui/ControlsMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/input/MouseButton.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Level.h"
#include "game/core/StoredKeys.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/player/LookSensitivity.h"
#include "game/player/TP_PlayerScript.h"
#include "game/ui/ControlRow.h"

#include <cmath>

namespace game {
namespace {

using engine::BindingDevice;
using engine::InputSource;

constexpr const char* kWaitingForKey = "Press a key";
constexpr const char* kWaitingForButton = "Press a button";
constexpr const char* kUnbound = "none";

// A source as the player reads it on the screen.
std::string shown(const InputSource& source) {
    using D = InputSource::Device;
    // The index counts within its own device, so each case must cast it to that device's type
    // before asking for a name.
    switch (source.device) {
    case D::Key:
        return std::string(engine::keyName(static_cast<engine::Key>(source.index)));
    case D::MouseButton:
        return "Mouse " +
               std::string(engine::mouseButtonName(static_cast<engine::MouseButton>(source.index)));
    case D::ControllerButton:
        return "Pad " + engine::controllerButtonName(source.index);
    case D::ControllerAxis:
        return "Pad " + std::string(engine::controllerAxisName(
                            static_cast<engine::ControllerAxis>(source.index)));
    default:
        return source.name();
    }
}

void setText(engine::Text* text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}

// Adds to the button's list and replaces nothing, so a second call for the same button would run
// the operation twice a click. A null button is passed over.
void bindClick(engine::Button* button, engine::Component& target, const char* operation,
               const engine::OpArgument& argument = {}) {
    if (button) {
        button->onClick.push_back(engine::BoundOperation::to(target, operation, argument));
    }
}

// Rounds to the nearest whole degree, halves away from zero: 2.5 reads as 3. Only the text is
// rounded; the stored setting keeps its fraction.
std::string degreesText(float degrees) {
    return std::to_string(static_cast<int>(std::lround(degrees)));
}

} // namespace

// The listeners are added here and not in onEnable, so that opening the screen again does not add
// them a second time.
void ControlsMenu::awake() {
    input_ = engine().service<engine::Input>();
    if (engine::Slider* s = mouseSensitivity.get()) {
        s->onValueChanged.push_back(engine::BoundOperation::to(*this, "SetMouseSensitivity"));
    }
    if (engine::Slider* s = stickSensitivity.get()) {
        s->onValueChanged.push_back(engine::BoundOperation::to(*this, "SetStickSensitivity"));
    }
    if (engine::Toggle* t = mouseInvert.get()) {
        t->onValueChanged.push_back(engine::BoundOperation::to(*this, "SetMouseInvert"));
    }
    if (engine::Toggle* t = stickInvert.get()) {
        t->onValueChanged.push_back(engine::BoundOperation::to(*this, "SetStickInvert"));
    }
    bindClick(keepBothButton.get(), *this, "KeepBoth");
    bindClick(swapButton.get(), *this, "Swap");
    bindClick(resetButton.get(), *this, "ResetToDefaults");
    bindClick(backButton.get(), *this, "Back");
    buildRows();
}

// Without the input, the template or the parent, both lists stay empty, and the later loops and
// range checks then find no row to work on.
void ControlsMenu::buildRows() {
    const engine::Node* made = rowTemplate.get();
    engine::Node* into = rows.get();
    if (!input_ || !made || !into) {
        return;
    }
    slots_ = input_->playerBindings().slots();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        engine::Node& copy = scene().instantiate(*made, into);
        copy.setName("Row" + std::to_string(i));
        ControlRow* row = copy.getComponent<ControlRow>();
        if (!row) {
            log().warning("The controls screen's row template " + made->name() +
                          " has no ControlRow");
            // Each row is a copy of the same template, so the first failure settles it for all.
            // Clearing the slots makes capture refuse any row number.
            copy.destroy();
            slots_.clear();
            return;
        }
        if (auto* place = copy.getComponent<engine::RectTransform>()) {
            // Rows go downwards from the top: with a height of 40, row 0 sits at 0 and row 2 at
            // -80.
            place->setAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        }
        setText(row->label.get(), slots_[i].label());
        const int index = static_cast<int>(i);
        bindClick(row->keyboardButton.get(), *this, "CaptureKeyboard", index);
        bindClick(row->controllerButton.get(), *this, "CaptureController", index);
        rowWidgets_.emplace_back(row);
    }
    // The parent is made as tall as its rows together, so 12 rows of 40 give 480.
    if (auto* content = into->getComponent<engine::RectTransform>()) {
        content->sizeDelta.y = rowHeight * static_cast<float>(slots_.size());
    }
}

// Fills the screen on each opening, since settings and bindings may have changed while it was
// closed. The selected element is remembered before the focus moves to the first slider; the other
// way round, onDisable would send the focus back into this screen.
void ControlsMenu::onEnable() {
    showSettings();
    showRows();
    const engine::UiSystem* ui = engine().service<engine::UiSystem>();
    openedFrom_ = ui ? ui->selected() : nullptr;
    if (engine::Slider* first = mouseSensitivity.get()) {
        select(&first->node());
    }
}

// Closed, the focus goes back to what opened the screen (the settings' button), so a player on
// the keys or the pad goes on from there.
void ControlsMenu::onDisable() {
    // update no longer polls once the screen is closed, so a capture still waiting has to be ended
    // here.
    if (capturing_ >= 0 && input_) {
        input_->endCapture();
    }
    capturing_ = -1;
    // An unanswered conflict is dropped with nothing bound, so the row keeps its earlier binding.
    pending_.reset();
    engine::Node* back = openedFrom_.get();
    openedFrom_.reset();
    // The opener may have been hidden together with this screen; the focus is then left alone.
    if (back && back->activeInHierarchy()) {
        select(back);
    }
}

void ControlsMenu::Show() {
    node().setActive(true);
}

// Hiding the node is enough, as onDisable does the tidying: it ends a capture, drops a conflict
// and returns the focus.
void ControlsMenu::Back() {
    node().setActive(false);
}

// The values are set without notifying, or filling the screen would call the Set operations and
// write the settings straight back. For the same reason the two figures beside the sliders are set
// by hand.
void ControlsMenu::showSettings() {
    const LookSensitivity look = LookSensitivity::stored(settings());
    if (engine::Slider* s = mouseSensitivity.get()) {
        s->setValueWithoutNotify(look.mouseDegrees);
    }
    if (engine::Slider* s = stickSensitivity.get()) {
        s->setValueWithoutNotify(look.stickDegrees);
    }
    setText(mouseSensitivityValue.get(), degreesText(look.mouseDegrees));
    setText(stickSensitivityValue.get(), degreesText(look.stickDegrees));
    if (engine::Toggle* t = mouseInvert.get()) {
        t->setIsOnWithoutNotify(look.mouseInvert);
    }
    if (engine::Toggle* t = stickInvert.get()) {
        t->setIsOnWithoutNotify(look.stickInvert);
    }
}

void ControlsMenu::showRows() {
    if (!input_) {
        return;
    }
    const engine::PlayerBindings& bindings = input_->playerBindings();
    // Bounded by both lists, because a row is only meaningful with the slot of the same index.
    for (std::size_t i = 0; i < rowWidgets_.size() && i < slots_.size(); ++i) {
        ControlRow* row = rowWidgets_[i].get();
        if (!row) {
            continue;
        }
        const int index = static_cast<int>(i);
        for (const BindingDevice device :
             {BindingDevice::KeyboardMouse, BindingDevice::Controller}) {
            const auto bound = bindings.primary(slots_[i], device);
            std::string text = bound ? shown(*bound) : kUnbound;
            // Only the button being captured shows the prompt; the row's other device keeps
            // showing its binding.
            if (capturing_ == index && captureDevice_ == device) {
                text = device == BindingDevice::KeyboardMouse ? kWaitingForKey : kWaitingForButton;
            }
            setText(device == BindingDevice::KeyboardMouse ? row->keyboardText.get()
                                                           : row->controllerText.get(),
                    text);
        }
        // Marks the row that asked and each row that already holds the source: if row 2 takes a
        // key that row 5 has, both are marked. With nothing pending, the marks are cleared.
        bool marked = pending_ && pending_->row == index;
        if (pending_) {
            for (const engine::BindingSlot& other : pending_->others) {
                marked = marked || other == slots_[i];
            }
        }
        row->setMarked(marked);
    }
    if (engine::Node* notice = conflictNotice.get()) {
        notice->setActive(pending_.has_value());
    }
    setText(conflictText.get(), conflictMessage());
}

// Joins the names as a sentence would: one gives "A", two give "A and B", three give "A, B and C".
// Empty when nothing is pending, which also blanks the notice's text.
std::string ControlsMenu::conflictMessage() const {
    if (!pending_) {
        return {};
    }
    std::string others;
    for (std::size_t i = 0; i < pending_->others.size(); ++i) {
        others += (i == 0                             ? ""
                   : i + 1 == pending_->others.size() ? " and "
                                                      : ", ") +
                  pending_->others[i].label();
    }
    return shown(pending_->source) + " is also bound to " + others + ". Keep both, or swap?";
}

// The value is stored before lookSettingsChanged, because the running views read it back from the
// settings.
void ControlsMenu::SetMouseSensitivity(float degrees) {
    settings().setFloat(keys::kMouseSensitivity, degrees);
    setText(mouseSensitivityValue.get(), degreesText(degrees));
    lookSettingsChanged();
}

void ControlsMenu::SetStickSensitivity(float degrees) {
    settings().setFloat(keys::kStickSensitivity, degrees);
    setText(stickSensitivityValue.get(), degreesText(degrees));
    lookSettingsChanged();
}

// Any value but 0 is stored as 1, so the setting holds only 0 or 1.
void ControlsMenu::SetMouseInvert(int on) {
    settings().setInt(keys::kMouseInvert, on != 0 ? 1 : 0);
    lookSettingsChanged();
}

void ControlsMenu::SetStickInvert(int on) {
    settings().setInt(keys::kStickInvert, on != 0 ? 1 : 0);
    lookSettingsChanged();
}

// Both views read the settings when they start; a change made while they run reaches them here.
void ControlsMenu::lookSettingsChanged() {
    Level* level = Level::of(*this);
    if (!level) {
        return;
    }
    // The two views are asked separately, so a player with either one, or both, is brought up to
    // date.
    if (auto* look = level->onPlayer<FirstPersonCameraLook>()) {
        look->readLookSettings();
    }
    if (auto* view = level->onPlayer<TP_PlayerScript>()) {
        view->readLookSettings();
    }
}

void ControlsMenu::CaptureKeyboard(int row) {
    capture(row, BindingDevice::KeyboardMouse);
}

void ControlsMenu::CaptureController(int row) {
    capture(row, BindingDevice::Controller);
}

// An out-of-range row or a missing input changes nothing. A new capture drops a conflict still
// waiting for its answer, and the capture's row and device are set before showRows, which draws
// the prompt from them.
void ControlsMenu::capture(int row, BindingDevice device) {
    if (!input_ || row < 0 || static_cast<std::size_t>(row) >= slots_.size()) {
        return;
    }
    pending_.reset();
    capturing_ = row;
    captureDevice_ = device;
    input_->beginCapture(device);
    showRows();
}

// The input is polled for the end of the capture; capturing_ at -1 means that none is under way.
void ControlsMenu::update() {
    if (capturing_ >= 0 && input_ &&
        input_->captureState() != engine::Input::CaptureState::Waiting) {
        captureEnded();
    }
}

// The row is saved before capturing_ is cleared, and the source is read while the capture is still
// open. A capture that ended without a source changes no binding and only puts the row's old text
// back.
void ControlsMenu::captureEnded() {
    const int row = capturing_;
    const std::optional<InputSource> source = input_->captured();
    input_->endCapture();
    capturing_ = -1;
    if (source) {
        bindOrAsk(row, *source);
    }
    showRows();
    // The focus goes to the answer when there is a question, otherwise back to the button that
    // began the capture. A null node leaves it where it was.
    select(pending_ ? (keepBothButton ? &keepBothButton->node() : nullptr)
                    : rowButton(row, captureDevice_));
}

// Relies on capture having checked the row and on update having checked the input.
void ControlsMenu::bindOrAsk(int row, const InputSource& source) {
    const engine::BindingSlot& slot = slots_[static_cast<std::size_t>(row)];
    std::vector<engine::BindingSlot> others = input_->playerBindings().conflicts(slot, source);
    if (others.empty()) {
        input_->rebind(slot, source, engine::PlayerBindings::OnConflict::KeepBoth);
        return;
    }
    // Nothing is bound yet: the row keeps its old binding until settle runs, and loses the new one
    // if the screen closes or another capture starts first.
    pending_ = Pending{row, source, std::move(others)};
}

// Does nothing without a pending conflict, so a repeated click on an answer has no further effect.
void ControlsMenu::settle(engine::PlayerBindings::OnConflict choice) {
    if (!pending_ || !input_) {
        return;
    }
    // Copied because the row and source are still needed once pending_ is empty, and it must be
    // empty before showRows for the marks and the notice to go.
    const Pending settled = *pending_;
    pending_.reset();
    input_->rebind(slots_[static_cast<std::size_t>(settled.row)], settled.source, choice);
    showRows();
    // The device comes from the source itself, so a captured key leads back to the row's keyboard
    // button.
    select(rowButton(settled.row, engine::bindingDeviceOf(settled.source)));
}

void ControlsMenu::KeepBoth() {
    settle(engine::PlayerBindings::OnConflict::KeepBoth);
}

void ControlsMenu::Swap() {
    settle(engine::PlayerBindings::OnConflict::Swap);
}

// A running capture and an open conflict are dropped first, since either could still bind over the
// restored defaults. The look settings are not touched.
void ControlsMenu::ResetToDefaults() {
    if (!input_) {
        return;
    }
    if (capturing_ >= 0) {
        input_->endCapture();
        capturing_ = -1;
    }
    pending_.reset();
    input_->resetBindings();
    showRows();
}

// Null for an unknown row, a row that has gone or a row without that button; select accepts null,
// so callers need no check.
engine::Node* ControlsMenu::rowButton(int row, BindingDevice device) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rowWidgets_.size()) {
        return nullptr;
    }
    const ControlRow* widgets = rowWidgets_[static_cast<std::size_t>(row)].get();
    if (!widgets) {
        return nullptr;
    }
    engine::Button* button = device == BindingDevice::KeyboardMouse
                                 ? widgets->keyboardButton.get()
                                 : widgets->controllerButton.get();
    return button ? &button->node() : nullptr;
}

void ControlsMenu::select(engine::Node* node) {
    if (node) {
        if (auto* ui = engine().service<engine::UiSystem>()) {
            ui->setSelected(node);
        }
    }
}

// awake and buildRows bind these operations by their text names, so a name changed here must be
// changed there as well.
void ControlsMenu::describe(engine::Schema<ControlsMenu>& s) {
    s.field<&ControlsMenu::mouseSensitivity>()
        .field<&ControlsMenu::mouseSensitivityValue>()
        .field<&ControlsMenu::stickSensitivity>()
        .field<&ControlsMenu::stickSensitivityValue>()
        .field<&ControlsMenu::mouseInvert>()
        .field<&ControlsMenu::stickInvert>()
        .field<&ControlsMenu::rowTemplate>()
        .field<&ControlsMenu::rows>()
        .field<&ControlsMenu::rowHeight>()
        .field<&ControlsMenu::conflictNotice>()
        .field<&ControlsMenu::conflictText>()
        .field<&ControlsMenu::keepBothButton>()
        .field<&ControlsMenu::swapButton>()
        .field<&ControlsMenu::resetButton>()
        .field<&ControlsMenu::backButton>()
        .property("capturingRow", &ControlsMenu::capturingRow)
        .runtime()
        .property("conflictMessage", &ControlsMenu::conflictMessage)
        .runtime()
        .op("Show", &ControlsMenu::Show)
        .op("Back", &ControlsMenu::Back)
        .op("SetMouseSensitivity", &ControlsMenu::SetMouseSensitivity)
        .op("SetStickSensitivity", &ControlsMenu::SetStickSensitivity)
        .op("SetMouseInvert", &ControlsMenu::SetMouseInvert)
        .op("SetStickInvert", &ControlsMenu::SetStickInvert)
        .op("CaptureKeyboard", &ControlsMenu::CaptureKeyboard)
        .op("CaptureController", &ControlsMenu::CaptureController)
        .op("KeepBoth", &ControlsMenu::KeepBoth)
        .op("Swap", &ControlsMenu::Swap)
        .op("ResetToDefaults", &ControlsMenu::ResetToDefaults);
}

} // namespace game
