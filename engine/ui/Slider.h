#pragma once

#include "engine/reflect/EnumNames.h"
#include "engine/ui/BoundOperation.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine {

class RectTransform;

// A value between minValue and maxValue that the player sets by pressing or dragging along
// the widget, or with the arrow keys while it is selected. Every change of the value calls
// onValueChanged; an operation there that takes an argument and has none bound gets the new
// value as a float. The fill and the handle, when given, are moved to show the value.
class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    friend constexpr auto enumNames(Direction) {
        return enumNameTable<Direction>({{"LeftToRight", Direction::LeftToRight},
                                         {"RightToLeft", Direction::RightToLeft},
                                         {"BottomToTop", Direction::BottomToTop},
                                         {"TopToBottom", Direction::TopToBottom}});
    }

    float minValue = 0;
    float maxValue = 1;
    // Values are rounded to whole numbers.
    bool wholeNumbers = false;
    // How far an arrow key (or the d-pad) moves the value; 0 for a tenth of the range, or 1
    // with whole numbers.
    float keyStep = 0;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<BoundOperation> onValueChanged;

    // Always within the range (and whole with wholeNumbers), whatever was set or loaded.
    float value() const { return constrain(value_); }
    void setValue(float value) { set(value, true); }
    // For code that shows a stored value without acting on it as the player's change.
    void setValueWithoutNotify(float value) { set(value, false); }
    // The value as a fraction of the range, 0 to 1.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void onEnable() override;
    void onPointerDown(const PointerEvent& event) override;
    bool takesDrags() const override { return true; }
    void onDrag(const vec2& position) override;
    bool onKey(UiKey key) override;

    static void describe(Schema<Slider>& s);

private:
    float constrain(float value) const;
    void set(float value, bool notify);
    void setFromPointer(const vec2& position);
    void showValue();
    bool horizontal() const;
    bool reversed() const;

    float value_ = 0;
};

} // namespace engine
