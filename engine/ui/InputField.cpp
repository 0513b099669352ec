/*
 * Keeps the text, the widgets showing it and the two events in step. Typing and Backspace go
 * through type, which hands the edited text to set; set cuts it, stores it, updates the widgets
 * and then calls onValueChanged. Editing starts in onSelect and ends in onDeselect, which endEdit
 * reaches by clearing the selection.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::set(std::string_view text, bool notify) {
    if (characterLimit > 0) {
        text = Utf8::prefix(text, static_cast<std::size_t>(characterLimit));
    }
    // Compared after the cut: with a limit of 3, setting "abcd" over "abc" changes nothing and
    // calls nothing.
    if (text == text_) {
        return;
    }
    text_ = std::string(text); // the view may look into text_ itself
    show();
    if (notify) {
        BoundOperation::invokeAll(onValueChanged, *this, "onValueChanged", text_);
    }
}

void InputField::show() {
    if (Text* shown = textComponent.get()) {
        shown->text = text_;
    }
    if (Graphic* instead = placeholder.get()) {
        instead->setEnabled(text_.empty());
    }
}

void InputField::type(std::string_view typed) {
    if (!isFocused()) {
        return;
    }
    // Edits gather in a copy, so one batch gives at most one onValueChanged: "ab\b" typed into an
    // empty field reports just "a".
    std::string edited = text_;
    bool ended = false;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t n = Utf8::characterLength(typed, i);
        const std::string_view character = typed.substr(i, n);
        i += n;
        const auto first = static_cast<unsigned char>(character[0]);
        if (first == '\b') {
            Utf8::popBack(edited);
        } else if (first == '\n' || first == '\r') {
            ended = true;
            break;
        } else if (first < 0x20 || first == 0x7F) {
            continue;
        } else if (characterLimit <= 0 ||
                   Utf8::length(edited) < static_cast<std::size_t>(characterLimit)) {
            // At the limit a character is dropped but the loop goes on, so a later '\b' still
            // counts.
            edited += character;
        }
    }
    setText(edited);
    if (ended) {
        endEdit();
    }
}

void InputField::endEdit() {
    if (UiSystem* system = ui(); system && isSelected()) {
        system->setSelected(nullptr); // onDeselect ends the editing
    } else {
        // With no selection to clear, the editing is ended directly.
        onDeselect();
    }
}

void InputField::awake() {
    Selectable::awake();
    if (characterLimit > 0) {
        // Text from content went into text_ without passing set, so the limit is applied here,
        // without notifying.
        text_.resize(Utf8::prefix(text_, static_cast<std::size_t>(characterLimit)).size());
    }
    show();
}

void InputField::onSelect() {
    focused_ = isInteractable();
}

void InputField::onDeselect() {
    if (!focused_) {
        return;
    }
    // Cleared before the calls, so that an operation leading back here does not call onEndEdit
    // twice.
    focused_ = false;
    BoundOperation::invokeAll(onEndEdit, *this, "onEndEdit", text_);
}

bool InputField::onKey(UiKey key) {
    if (!isFocused()) {
        return false;
    }
    switch (key) {
    case UiKey::Backspace:
        type("\b");
        return true;
    case UiKey::Submit:
    case UiKey::Cancel:
        endEdit();
        return true;
    default:
        // Up and down leave the field for the widget above or below; left and right stay.
        return key == UiKey::Left || key == UiKey::Right;
    }
}

void InputField::describe(Schema<InputField>& s) {
    describeSelectable(s);
    s.field("text", &InputField::text_)
        .field<&InputField::characterLimit>()
        .field<&InputField::textComponent>()
        .field<&InputField::placeholder>()
        .field<&InputField::onValueChanged>()
        .field<&InputField::onEndEdit>()
        .op("SetText", &InputField::setText);
}

} // namespace engine
