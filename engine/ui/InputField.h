#pragma once

#include "engine/ui/BoundOperation.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Graphic;
class Text;

// A one-line text the player types into. Typing goes into the field while it is the selected
// element (selecting it starts the editing); Backspace removes the last character; Return,
// Escape or selecting something else ends the editing. Every change of the text calls
// onValueChanged and the end of the editing onEndEdit; an operation there that takes an
// argument and has none bound gets the text.
class InputField final : public Selectable {
public:
    // The most characters the text may hold; 0 for no limit.
    int characterLimit = 0;
    // The text widget that shows the text, and what shows instead while it is empty.
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    std::vector<BoundOperation> onValueChanged;
    std::vector<BoundOperation> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit.
    void setText(const std::string& text) { set(text, true); }
    void setTextWithoutNotify(const std::string& text) { set(text, false); }
    // Being edited: selected since it was last selected, and interactable.
    bool isFocused() const { return focused_ && isInteractable(); }
    bool capturesKeys() const override { return isFocused(); }

    // Typed text (UTF-8) from the service while the field is selected: characters go at the
    // end, '\b' removes the last one, a line break ends the editing, other control
    // characters are dropped.
    void type(std::string_view typed);

    void awake() override;
    void onSelect() override;
    void onDeselect() override;
    bool onKey(UiKey key) override;

    static void describe(Schema<InputField>& s);

private:
    void set(std::string_view text, bool notify);
    void show();
    void endEdit();

    std::string text_;
    bool focused_ = false;
};

} // namespace engine
