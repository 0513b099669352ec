#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"
#include "engine/ui/UiKey.h"

namespace engine {

class UiSystem;

// A widget the player works: it can be the selected element (where keys go, and where
// controller navigation starts), and it takes the clicks on its node and on the decorations
// below it (a button's label, a slider's handle). The user-interface service calls the hooks.
class Selectable : public Component {
public:
    bool interactable = true;
    // The tint the window draws the widget's images with while it is the selected element and
    // interactable, so a player on the keyboard or a controller sees where they are.
    Color selectedColor{1.0f, 0.78f, 0.3f, 1.0f};

    // Interactable, enabled and on an active node.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // This widget's node is the selected element.
    bool isSelected() const;
    // Drawn as the selected element (selected and interactable): what the window tints.
    bool highlighted() const { return isSelected() && isInteractable(); }
    // The widget takes every key for now (an input field being edited, a key being captured),
    // so that "back" closes nothing behind it.
    virtual bool capturesKeys() const { return false; }

    // The selected element became this widget, or stopped being it.
    virtual void onSelect() {}
    virtual void onDeselect() {}
    // A key while this widget is selected; true when the widget used it, false to let the
    // service move the selection.
    virtual bool onKey(UiKey /*key*/) { return false; }
    // The primary pointer went down on the widget, and moved while held down. Only a widget
    // that takes drags hears them; from any other the drag goes to the scroll view it is in.
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual bool takesDrags() const { return false; }
    virtual void onDrag(const vec2& /*position*/) {}

    void awake() override;

protected:
    // The user-interface service found when the widget woke; nullptr without one. A widget
    // with its own awake calls this one first.
    UiSystem* ui() const { return ui_; }
    template <class T> static void describeSelectable(Schema<T>& s) {
        s.template field<&Selectable::interactable>()
            .template field<&Selectable::selectedColor>()
            .property("highlighted", &Selectable::highlighted)
            .runtime();
    }

private:
    UiSystem* ui_ = nullptr;
};

} // namespace engine
