/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle.
 * Presses, drags and arrow keys all end in set, which constrains the value, updates the display
 * and then notifies. The stored number is constrained again on every read, because the range is
 * public and may change after the value was stored.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The bounds may be given in either order, and a NaN becomes the lower one.
float Slider::constrain(float value) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (std::isnan(value)) {
        value = lo;
    }
    value = std::clamp(value, lo, hi);
    // Rounding may step past a bound that is not whole itself; a range with no whole number
    // in it keeps the value as it is.
    if (wholeNumbers && std::ceil(lo) <= std::floor(hi)) {
        // In 0.5 to 3.5, a value of 3.5 rounds to 4 and is brought back to 3. A range of 0.2 to
        // 0.8 holds no whole number and skips this.
        value = std::clamp(std::round(value), std::ceil(lo), std::floor(hi));
    }
    return value;
}

void Slider::set(float value, bool notify) {
    // Compares constrained values: a stored 5 in a range of 0 to 1 already reads as 1, so setting
    // 1 notifies nobody.
    const float before = this->value();
    value_ = constrain(value);
    showValue();
    if (notify && value_ != before) {
        BoundOperation::invokeAll(onValueChanged, *this, "onValueChanged", value_);
    }
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    return range == 0 ? 0.0f : std::clamp((value() - minValue) / range, 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) {
    setValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

bool Slider::horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

// Only the anchors along the slider's axis change. At a quarter of the range, the fill spans 0 to
// 0.25 from left to right, and 0.75 to 1 from right to left.
void Slider::showValue() {
    const int axis = horizontal() ? 0 : 1;
    const float n = normalizedValue();
    const float at = reversed() ? 1.0f - n : n;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[axis] = reversed() ? at : 0.0f;
        fill->anchorMax[axis] = reversed() ? 1.0f : at;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::setFromPointer(const vec2& position) {
    const auto placement = UiLayout::placementOf(node());
    vec2 local;
    if (!placement || !placement->toLocalPoint(position, local)) {
        return;
    }
    const Rect& r = placement->rect;
    const int axis = horizontal() ? 0 : 1;
    const float length = r.size()[axis];
    if (length == 0) {
        return;
    }
    // A drag past either end gives a fraction outside 0 to 1, which setNormalizedValue clamps.
    const float along = (local[axis] - r.min()[axis]) / length;
    setNormalizedValue(reversed() ? 1.0f - along : along);
}

void Slider::onEnable() {
    showValue();
}

void Slider::onPointerDown(const PointerEvent& event) {
    setFromPointer(event.position);
}

void Slider::onDrag(const vec2& position) {
    setFromPointer(position);
}

bool Slider::onKey(UiKey key) {
    const bool alongH = key == UiKey::Left || key == UiKey::Right;
    const bool alongV = key == UiKey::Up || key == UiKey::Down;
    if (!(horizontal() ? alongH : alongV)) {
        return false;
    }
    const float step = keyStep > 0 ? keyStep : wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    // From right to left, the Left key raises the value. The key counts as used even at the end of
    // the range, so the selection stays here.
    const bool towardsMax = (key == UiKey::Right || key == UiKey::Up) != reversed();
    setValue(value() + (towardsMax ? step : -step));
    return true;
}

void Slider::describe(Schema<Slider>& s) {
    describeSelectable(s);
    s.field<&Slider::minValue>()
        .field<&Slider::maxValue>()
        .field<&Slider::wholeNumbers>()
        .field<&Slider::keyStep>()
        .field("value", &Slider::value_)
        .field<&Slider::direction>()
        .field<&Slider::fillRect>()
        .field<&Slider::handleRect>()
        .field<&Slider::onValueChanged>()
        .op("SetValue", &Slider::setValue);
}

} // namespace engine
