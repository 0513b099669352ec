#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PlayerBindings.h"
#include "engine/reflect/Schema.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Input;
class Slider;
class Text;
class Toggle;
} // namespace engine

namespace game {

class ControlRow;

// The controls screen: how fast the mouse and the right stick turn the view and whether each is
// inverted (kept in the stored settings, read by both views at once), and a list of every named
// control with its keyboard-and-mouse and its controller binding. Pressing a row's button takes
// the next key or button for it (Escape cancels); one that another control uses already shows
// the conflict, naming the other control and marking both rows, until the player keeps both or
// swaps. "Reset to defaults" brings back the shipped bindings. The player's bindings are the
// input service's, written to the data directory at each change.
class ControlsMenu final : public engine::Component {
public:
    engine::Ref<engine::Slider> mouseSensitivity;
    engine::Ref<engine::Text> mouseSensitivityValue;
    engine::Ref<engine::Slider> stickSensitivity;
    engine::Ref<engine::Text> stickSensitivityValue;
    engine::Ref<engine::Toggle> mouseInvert;
    engine::Ref<engine::Toggle> stickInvert;
    // The row copied for each control (a ControlRow), and the scroll view's content they go in,
    // `rowHeight` canvas units apart from its top.
    engine::Ref<engine::Node> rowTemplate;
    engine::Ref<engine::Node> rows;
    float rowHeight = 52;
    engine::Ref<engine::Node> conflictNotice;
    engine::Ref<engine::Text> conflictText;
    engine::Ref<engine::Button> keepBothButton;
    engine::Ref<engine::Button> swapButton;
    engine::Ref<engine::Button> resetButton;
    engine::Ref<engine::Button> backButton;

    // Opens and closes the screen; closing drops a capture or a conflict in progress.
    void Show();
    void Back();
    // The sliders' and toggles' changes: stored at once, and the look reads them again.
    void SetMouseSensitivity(float degrees);
    void SetStickSensitivity(float degrees);
    void SetMouseInvert(int on);
    void SetStickInvert(int on);
    // Takes the next key or mouse button, or controller button, for row `row`.
    void CaptureKeyboard(int row);
    void CaptureController(int row);
    // Settles the conflict shown.
    void KeepBoth();
    void Swap();
    void ResetToDefaults();

    // The row taking a key now, or -1; the conflict's message, empty when none is shown.
    int capturingRow() const { return capturing_; }
    std::string conflictMessage() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void describe(engine::Schema<ControlsMenu>& s);

private:
    struct Pending {
        int row = -1;
        engine::InputSource source;
        std::vector<engine::BindingSlot> others;
    };
    void buildRows();
    void showSettings();
    void showRows();
    void capture(int row, engine::BindingDevice device);
    void captureEnded();
    void settle(engine::PlayerBindings::OnConflict choice);
    void bindOrAsk(int row, const engine::InputSource& source);
    void lookSettingsChanged();
    void select(engine::Node* node);
    engine::Node* rowButton(int row, engine::BindingDevice device) const;

    engine::Input* input_ = nullptr;
    std::vector<engine::BindingSlot> slots_;
    std::vector<engine::Ref<ControlRow>> rowWidgets_;
    int capturing_ = -1;
    engine::BindingDevice captureDevice_ = engine::BindingDevice::KeyboardMouse;
    std::optional<Pending> pending_;
    engine::Ref<engine::Node> openedFrom_;
};

} // namespace game
