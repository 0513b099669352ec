#pragma once

#include "engine/ui/BoundOperation.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

class Graphic;

// An on/off switch: a click, or a confirm while it is selected, flips it. The graphic (a check
// mark) shows while it is on. Every change calls onValueChanged; an operation there that takes
// an argument and has none bound gets 1 for on and 0 for off.
class Toggle final : public Selectable {
public:
    Ref<Graphic> graphic;
    std::vector<BoundOperation> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    // For code that shows a stored choice without acting on it as the player's change.
    void setIsOnWithoutNotify(bool on) { set(on, false); }
    void flip() { setIsOn(!isOn_); }

    void onEnable() override;
    void onPointerClick(const PointerEvent& event) override;

    static void describe(Schema<Toggle>& s);

private:
    void set(bool on, bool notify);
    void show();

    bool isOn_ = false;
};

} // namespace engine
