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

    // Interactable, enabled and on an active node.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    // This widget's node is the selected element.
    bool isSelected() const;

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
        s.template field<&Selectable::interactable>();
    }

private:
    UiSystem* ui_ = nullptr;
};

} // namespace engine
